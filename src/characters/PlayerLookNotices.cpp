// The local player's notices that change a name or a look, or reach another part's table or window:
// new names (1/35), transformation looks (5/20), the stall licence (23/79), the event-buff table
// and its blessings (23/142, 23/143), the online treasure (23/144) and the battle talk (92/30).
#include <algorithm>
#include <string>

#include "characters/CharacterSeams.h"
#include "characters/FollowNpc.h"
#include "characters/HumManage.h"
#include "characters/NoticeSeams.h"
#include "characters/Player.h"
#include "characters/PlayerStateNotices.h"
#include "characters/WHumManage.h"
#include "characters/WorldPayload.h"
#include "characters/WorldPlayer.h"
#include "characters/WorldPlayerSeams.h"
#include "runtime/Big5Text.h"
#include "runtime/MemoLines.h"
#include "runtime/RunTime.h"
#include "runtime/ShortString.h"
#include "widgets/CY_MsgFlash.h"

namespace cs = character_seams;

namespace {

// Upper limit on the table bytes that OnEventBuffTable passes on.
constexpr size_t kEventBuffBytes = 24582;
constexpr uint16_t kShadowlessForm = 35671;
constexpr uint8_t kBlessingChannel = 18;

// Looks at the local player first, then among the figures of HumManage. Null means that nobody
// with this id is at hand, and callers have to allow for it.
TBasePlayer* KnownPlayer(int32_t Id) {
  if (Player && Player->Id == Id) return Player.get();
  return HumManage ? HumManage->PlayerById(Id) : nullptr;
}

// The look a player had before its transformation, from its world record.
void RestoreWorldLook(TBasePlayer& P) {
  const TWorldPlayer* e = nullptr;
  // The local player's world record is entry 0, while others are found by id. With no record the
  // present look is left alone.
  if (WHumManage) e = &P == Player.get() ? WHumManage->Entry(0) : WHumManage->WorldPlayerById(P.Id);
  if (!e) return;
  P.BodySet = e->BodySet;
  P.BodyId = e->BodyId;
  std::copy(e->DyeDigits.begin(), e->DyeDigits.end(), std::begin(P.DyeDigits));
}

}  // namespace

namespace player_notices {

void OnPlayerNameChanged(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const int32_t id = p.I32(2);
  if (p.Short("1/35")) return;
  // The name has no length byte: it is whatever follows the id, cut to kNameBytes.
  const std::string name = CutShortString(p.From(6), kNameBytes);
  cs::Call(cs::NoticeHooks.HideRenameWindow);
  if (Player && id == Player->Id) {
    // The folder hook runs while Player->Name still holds the old name; the new one reaches it as
    // the argument. Assigning the name first would hide the old one from the handler.
    cs::Call(cs::NoticeHooks.MovePlayerFolder, name);
    cs::Call(cs::HudHooks.MessageBox, B5("改名成功"), 2000u);
    Player->Name = name;
    cs::Call(cs::NoticeHooks.RenameArmyMember, id, name);
    return;
  }
  // The figure nearby and the world record hold separate copies of the name, and either may be
  // absent. The friend, army and couple lists are told in both cases.
  if (TBasePlayer* other = HumManage ? HumManage->PlayerById(id) : nullptr) other->Name = name;
  if (TWorldPlayer* e = WHumManage ? WHumManage->WorldPlayerById(id) : nullptr) e->Name = name;
  cs::Call(cs::NoticeHooks.RenameFriend, id, name);
  cs::Call(cs::NoticeHooks.RenameArmyMember, id, name);
  cs::Call(cs::NoticeHooks.RenameCouple, id, name);
}

void OnTransformLooks(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  bool own = false;
  // Entries are six bytes, a four-byte id and a two-byte form, starting at 2, 8, 14 and so on. An
  // incomplete entry at the end is not read.
  for (size_t at = 2; p.Has(at, 6); at += 6) {
    TBasePlayer* who = KnownPlayer(p.I32(at));
    const uint16_t form = p.U16(at + 4);
    if (!who) continue;
    if (form != 0) {
      // The form's look is loaded into a temporary figure, so that just the body, dyes and shadow
      // style are taken over and the player's other fields stay untouched.
      THuman look(-2);
      look.LoadNpcLook(form);
      who->BodySet = 0;
      who->TransformId = form;
      who->BodyId = look.BodyId;
      std::copy(std::begin(look.DyeDigits), std::end(look.DyeDigits), std::begin(who->DyeDigits));
      who->ShadowStyle = look.ShadowStyle;
      who->ShowShadow = form == kShadowlessForm ? 0 : 1;
    } else {
      // Form 0 ends the transformation. The zones are rechecked after TransformId is back to 0, so
      // a handler that reads it sees the normal state.
      RestoreWorldLook(*who);
      who->TransformId = 0;
      who->ShadowStyle = 0;
      if (who == Player.get()) cs::Call(cs::NoticeHooks.RecheckZones);
    }
    // An idle figure has its action set again after the change of body. StandRow is copied
    // afterwards, so it takes the row that holds once SetAction is done.
    if (who->Idle) {
      who->SetAction(8);
      who->StandRow = who->SpriteRow;
    }
    // The local player may stand anywhere among the entries. The flag delays the window work until
    // the loop is over, so it is done once.
    own = own || who == Player.get();
  }
  if (!own) return;
  cs::Call(cs::HudHooks.RefreshOwnPortraits);
  cs::Call(cs::NoticeHooks.ShowOwnWindowsAgain);
}

void RevStallLicence(TPlayer& Self, std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const double until = p.Date(2);
  const uint8_t count = p.U8(10);
  if (p.Short("23/79")) return;
  // The box announces the licence's end: with no readable date there is none to announce, and the
  // licence held so far stays.
  if (until == 0) return void(Memo1.Add("23/79: no end date"));
  Self.StallLicenceUntil = until;
  Self.StallPlaceCount = count;
  // Whole groups of four: 10 places give 2 groups, and fewer than 4 give none.
  Self.StallPlaceGroups = count / 4;
  cs::Call(cs::HudHooks.MessageBox,
           B5("已取得擺攤許可，到期日:") + rtl::FormatDateTime("yyyy/mm/dd hh:nn", until), 2000u);
}

void OnEventBuffTable(TPlayer&, std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const int32_t value = p.I32(2);
  if (p.Short("23/142")) return;
  // A shorter table is passed as it is, since substr stops at the end of the data. The view points
  // into the message, so a handler that wants to keep the bytes must copy them.
  const std::string_view data = p.From(6).substr(0, kEventBuffBytes);
  cs::Call(cs::NoticeHooks.FillEventBuffs, value, data);
}

// Kind 1 recalculates the effects and kind 2 announces a blessing by name; other kinds are
// ignored. The group and entry are read only for kind 2, which is why the length is tested a
// second time: a kind 1 message may end after its kind byte.
void OnEventBlessing(TPlayer& Self, std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint8_t kind = p.U8(2);
  if (p.Short("23/143")) return;
  if (kind == 1) {
    Self.RecalcBuffEffects();
    // Slot 0 stands for no fighting general, and a slot without a general is passed over as well.
    if (TFollowNpc* g = Self.FightingGeneralSlot ? Self.General(Self.FightingGeneralSlot) : nullptr)
      g->RecalcGeneralBonusAttrs();
    return;
  }
  if (kind != 2) return;
  const uint8_t group = p.U8(3);
  const uint16_t entry = p.U16(4);
  if (p.Short("23/143")) return;
  std::string name;
  // The fallback answer is false, so nothing is announced when no handler supplies a name for this
  // entry.
  if (!cs::Ask(cs::NoticeHooks.EventBuffName, false, group, entry, name)) return;
  const std::string text = rtl::Format(B5("恭喜得到 %s 的祝福"), name.c_str());
  if (MsgFlash) MsgFlash->AddMessage(text, 24, 0xFFF551, 0);
  cs::Call(cs::WorldPlayerHooks.AddChatLine, Self.Id, text, kBlessingChannel);
}

void OnOnlineTreasure(TPlayer& Self, std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint8_t a = p.U8(2), stage = p.U8(3);
  const uint16_t value = p.U16(4);
  if (p.Short("23/144")) return;
  // All three values are stored before the hook runs, so a window that reads the player finds the
  // new state.
  Self.TreasureA = a;
  Self.TreasureStage = stage;
  Self.TreasureValue = value;
  cs::Call(cs::NoticeHooks.SyncTreasureWindow, stage);
}

// Mode 1 hides the talk and carries nothing more; mode 0 shows it and needs the id and both
// numbers, hence the second length test. Other modes do nothing.
void OnBattleTalk(TPlayer& Self, std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint8_t mode = p.U8(2);
  if (p.Short("92/30")) return;
  if (mode == 1) {
    cs::Call(cs::NoticeHooks.HideBattleTalk);
    return;
  }
  if (mode != 0) return;
  const int32_t id = p.I32(3);
  const uint16_t first = p.U16(7), second = p.U16(9);
  if (p.Short("92/30")) return;
  // The window is told whether the id is the local player's, not the id itself.
  cs::Call(cs::NoticeHooks.ShowBattleTalk, first, second, id == Self.Id);
}

}  // namespace player_notices
