/*
 * Decodes server messages about generals and writes the result into the TFollowNpc slots of the
 * local player and of other players on the map. A handler typically reads its fields through
 * TWorldPayload, lets Short stop a message that ended early, looks up the player or general,
 * stores the values, and then recalculates and refreshes whichever windows show them. Offsets
 * given to TWorldPayload run one ahead of the raw Payload bytes, so the data after the sub-code
 * starts at 2. Full records serve the local player, while other players get a shorter record
 * shared by two messages. Windows are reached through hooks or null-checked globals.
 */
#include "characters/FNpcManage.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "characters/CharacterSeams.h"
#include "characters/FigureCanvas.h"
#include "characters/FollowNpc.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "characters/PurseSeams.h"
#include "characters/RosterSeams.h"
#include "characters/TeamSeams.h"
#include "characters/WorldPayload.h"
#include "characters/WorldPlayerSeams.h"
#include "hud/CL_FNpcUpGradeForm.h"
#include "items/SM_EquipForm.h"
#include "items/ThingManage.h"
#include "minigames/CL_FNpcExtExpForm.h"
#include "runtime/Big5Text.h"
#include "runtime/MemoLines.h"
#include "tables/Calculator.h"
#include "tables/FNpc.h"
#include "text/DrawFont.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/LH_Prompt.h"
#include "widgets/VenderItem.h"

namespace cs = character_seams;

namespace {

// RevInitFNpc steps by this: 54 bytes before the items, 13 items of 40 bytes (520) and a 31-byte
// tail make 605. Changing a field's width means changing this and the offsets after it.
constexpr size_t kFullRecord = 605;  // plus the name
// Counts the bytes before the name length; ShortRecord adds one more for the length byte itself.
constexpr size_t kShortRecord = 10;  // plus the name
constexpr size_t kWireItem = 40;
// Applies to names from short records only; the full record and 15/9 hand the name over uncut.
constexpr size_t kNameMax = 17;

void Notice(const std::string& Text) {
  if (MsgFlash) MsgFlash->AddMessage(Text, 16, 0xFFFFFF, 0);
}
// The null test matters before login: without it a null P would equal an empty Player and pass as
// local, and callers dereference Player on a true result.
bool IsLocal(const TBasePlayer* P) {
  return P && P == Player.get();
}
// The local player or the other player with that id; null when unknown.
TBasePlayer* PlayerWithId(int32_t Id) {
  // Id 0 matches nobody, even if the local player's own Id is still 0.
  if (Player && Id == Player->Id && Id != 0) return Player.get();
  return HumManage && Id != 0 ? HumManage->PlayerById(Id) : nullptr;
}
// Another player on the map (never the local player).
TBasePlayer* OtherPlayer(int32_t Id) {
  // Slot 0 stands for not found, so the range test below covers both a failed search and an index
  // outside the player table.
  const int32_t slot = HumManage && Id != 0 ? HumManage->FindHumanSlot(Id) : 0;
  return slot >= 1 && slot <= THumManage::kPlayers ? HumManage->Players[size_t(slot)].get() : nullptr;
}
std::string NpcName(uint16_t NpcNo) {
  return FNpc ? FNpc->Records.ShortString(FNpc->RecordIndex(NpcNo), 0, 20) : std::string();
}
// The eight bytes are copied as raw bits, which works at any alignment. Fewer than eight bytes
// leave the bits at 0, so a caller that must not store that value checks the length first, as
// GeneralDateChanged does.
double Date(std::string_view Bytes) {
  uint64_t bits = 0;
  if (Bytes.size() >= sizeof bits) std::memcpy(&bits, Bytes.data(), sizeof bits);
  return rtl::DateTimeFromBits(bits);
}
// A general kept at an inn goes by its NPC number, as a carried one does.
rInnGeneral* InnGeneral(uint16_t GeneralId) {
  // Player must exist here; both callers test it first. The search covers inns 1 to 3 with places
  // 1 to 4, and the first match wins.
  for (int inn = 1; inn <= 3; ++inn)
    for (int place = 1; place <= 4; ++place) {
      // Returned by reference so that the caller's writes land in the player's own inn table. The
      // id test keeps a request for 0 from matching a place whose NpcNo is 0.
      rInnGeneral& g = Player->InnGenerals[size_t(inn)].Place(place);
      if (GeneralId != 0 && g.NpcNo == GeneralId) return &g;
    }
  return nullptr;
}
// The upgrade window's preview and the equipment window's figure show a general's aura and star.
// The open kill-count window follows the player's generals; a hidden one would only complain that
// there are none.
void ReselectKillCountGeneral() {
  if (CL_FNpcExtExpForm && CL_FNpcExtExpForm->Visible)
    CL_FNpcExtExpForm->SelectGeneral(CL_FNpcExtExpForm->GeneralOrder);
}

void RefreshGeneralLook() {
  if (CL_FNpcUpGradeForm) CL_FNpcUpGradeForm->RefreshPreview();
  if (SM_EquipForm) SM_EquipForm->RefreshPreview();
}

}  // namespace

// Word picks the finder that compares low words, for messages that carry only 16 bits of the id.
// Slot 0 means no match and becomes null, so callers need one null test for both a missing player
// and a missing general.
TFollowNpc* TFNpcManage::LocalGeneral(int32_t GeneralId, bool Word) {
  if (!Player) return nullptr;
  const int32_t slot = Word ? Player->FindGeneralByWordId(GeneralId) : Player->FindGeneralById(GeneralId);
  return slot ? Player->General(slot) : nullptr;
}

// A talent beyond the table falls back to entry 0, so 4 gives the last name and 5 the first entry.
// The returned reference comes from B5, not from a local string.
const std::string& TFNpcManage::TalentName(uint8_t Talent) {
  static const std::array<const char*, 5> kNames{"", "上品", "中品", "下品", "極品"};
  return B5(kNames[Talent < kNames.size() ? Talent : 0]);
}

// Zero stars draw nothing at all. If the picture is not found the index is -1, which PictureBand
// skips when no drawing hook is set, but the number is still written.
void TFNpcManage::DrawStarBadge(uint8_t Stars, int32_t X, int32_t Y) {
  if (Stars == 0) return;
  figure_canvas::Picture(cs::Ask(cs::PictureHooks.Find, -1, std::string("icon_Star_1")), X, Y);
  if (DrawFont) DrawFont->TextOut12(X + 12, Y + 12, std::to_string(Stars), 0x2C1BFF, 0x1E2F40, 1, false);
}

// Run this before filling a slot from a message: it zeroes Attr37 and Attr38, which RevInitFNpc
// then sets from the record. In the other order the received values would be lost. Attr24 comes
// from the general's table record, or is 0 without a table.
void TFNpcManage::ResetGeneralExtras(int32_t Slot) {
  TFollowNpc* g = Player ? Player->General(Slot) : nullptr;
  if (!g) return;
  g->Attr24 = FNpc ? FNpc->Records.Byte(FNpc->RecordIndex(static_cast<uint16_t>(g->Id)), 81) : 0;
  g->Attr37 = 0;
  g->Attr38 = 0;
  g->BonusBlock() = {};
  g->Attr50 = {};
  g->Attr62 = 0;
  g->Attr63 = 0;
}

// Expects the slot to hold the general's Id already, because the profession is looked up by it.
void TFNpcManage::InitNewGeneral(int32_t Slot) {
  TFollowNpc* g = Player ? Player->General(Slot) : nullptr;
  if (!g) return;
  g->Level = 1;
  g->Experience = Calculator ? Calculator->LevelExp(1) : 0;
  g->Profession = FNpc ? FNpc->Records.Byte(FNpc->RecordIndex(static_cast<uint16_t>(g->Id)), 119) : 0;
  g->Attr48 = 4;
  g->GeneralByteA = 0;
  g->Loyalty = 60;
  // Equipment counts from 1. Just the first two bytes of each record are cleared; the other bytes
  // keep their content.
  for (int k = 1; k <= 4; ++k) g->Equip[size_t(k)].Record[0] = g->Equip[size_t(k)].Record[1] = 0;
}

// The null test comes first because the later conditions read g. StrengthenLevel must be below 5,
// so a general at 4 can still qualify and one at 5 cannot.
bool TFNpcManage::CanStrengthenGeneral(int32_t GeneralId) {
  const TFollowNpc* g = LocalGeneral(GeneralId, false);
  const auto id = static_cast<uint16_t>(GeneralId);
  return g && cs::Ask(cs::RosterHooks.StrengthenWindowAccepts, false, id) && g->GeneralState == 1 &&
         g->StrengthenLevel < 5 && cs::Ask(cs::RosterHooks.HasItemForGeneral, false, id);
}

// ---- Joining and leaving ----

void TFNpcManage::GeneralJoined(std::string_view Payload) {
  TWorldPayload m(Payload, false);
  const int32_t id = m.I32(2);
  const uint8_t slot = m.U8(6);
  const int32_t general = m.I32(7);
  const uint8_t state = m.U8(11);
  const uint8_t talent = m.U8(12);
  if (m.Short("15/1")) return;
  if (slot > 4) return Memo1.Add("15/1: general slot " + std::to_string(slot) + " dropped");
  TBasePlayer* p = PlayerWithId(id);
  // Done before the null test on p, which is fine because IsLocal rejects null. The counter is
  // fixed at one of one and prints as "  1 / 1  ".
  if (IsLocal(p) && Player->GoalCountFor(static_cast<uint16_t>(general), 1) != 0) {
    char counts[32];
    std::snprintf(counts, sizeof counts, "%3d / %-3d", 1, 1);
    Notice(B5("捕捉 ") + NpcName(static_cast<uint16_t>(general)) + counts + B5(" 完成"));
  }
  if (!p) return;
  // The slot must take the general before its fields are written, since the lines below fill the
  // figure that belongs to this slot.
  p->SetGeneral(slot, general);
  TFollowNpc& g = *p->General(slot);
  g.GeneralState = state;
  g.UpgradeStar = 0;
  // Talents 0 to 4 are kept and anything higher becomes 0, before UpdateTalentLight runs on the
  // stored value.
  g.Talent = talent < 5 ? talent : 0;
  g.UpdateTalentLight();
  if (!IsLocal(p)) return;
  cs::Call(cs::PlayerHooks.RefreshPartyWindow);
  ReselectKillCountGeneral();
}

void TFNpcManage::GeneralLeft(std::string_view Payload) {
  TWorldPayload m(Payload, false);
  const int32_t id = m.I32(2);
  const uint8_t slot = m.U8(6);
  if (m.Short("15/2")) return;
  if (slot > 4) return Memo1.Add("15/2: general slot " + std::to_string(slot) + " dropped");
  TBasePlayer* p = PlayerWithId(id);
  if (!p) return;
  const bool local = IsLocal(p);
  // Copied before RemoveGeneral, because the chat line further down still needs the name once the
  // slot has been emptied.
  const std::string name = local ? p->General(slot)->Name : std::string();
  // The strengthen window is hidden while the general still exists; the party and general windows
  // are refreshed only after the removal, so they work from the new list.
  if (local) cs::Call(cs::RosterHooks.HideStrengthenWindow);
  p->RemoveGeneral(slot);
  if (!local) return;
  cs::Call(cs::PlayerHooks.RefreshPartyWindow);
  cs::Call(cs::RosterHooks.ReselectGeneralWindows);
  ReselectKillCountGeneral();
  // The desertion line is added only during a fight and only if the general had a name; outside a
  // fight the general goes without a chat line.
  if (!name.empty() && Player->InFight)
    cs::Call(cs::WorldPlayerHooks.AddChatLine, 0, name + B5("叛逃了"), uint8_t{0});
}

// ---- Full records of the local player's generals ----

void TFNpcManage::RevInitFNpc(std::string_view Payload) {
  if (!Player) return;
  TWorldPayload m(Payload, false);
  bool countdownSeen = false;
  size_t at = 2;
  while (at < m.Size()) {
    // The name length sits at a fixed place but shifts everything behind it, so it is read first
    // and the whole record is checked before any of it is stored. A cut record ends the loop;
    // records already applied stay.
    const uint8_t nameLength = m.U8(at + 34);
    if (m.Failed() || !m.Has(at, kFullRecord + nameLength)) {
      Memo1.Add("15/8: a record cut short In <procedure TFNpcManage.RevInitFNpc>");
      break;
    }
    const size_t n = nameLength;
    const uint8_t slot = m.U8(at);
    const uint16_t id = m.U16(at + 1);
    // Fixed before the slot is judged, so a refused record is stepped over by its full length and
    // the next one is still read correctly.
    const size_t next = at + kFullRecord + n;
    // A record is written only into a slot that took the general or already holds it.
    const bool held = slot <= 4 && Player->General(slot)->Present && Player->General(slot)->Id == id;
    // The slot test guards General(slot). The held result was taken before SetGeneral ran, so a
    // repeat record for a general already in place is accepted even if SetGeneral returns false.
    const bool accepted = slot <= 4 && (Player->SetGeneral(slot, id) || held);
    if (!accepted) {
      Memo1.Add("15/8: record of general " + std::to_string(id) + " for slot " + std::to_string(slot) +
                " skipped");
      at = next;
      continue;
    }
    ResetGeneralExtras(slot);
    TFollowNpc& g = *Player->General(slot);
    g.Experience = static_cast<int64_t>(m.U64(at + 3));
    g.Level = m.U16(at + 11);
    g.HP = m.U16(at + 13);
    g.SP = m.U16(at + 15);
    for (size_t k = 0; k < 6; ++k) g.SixAttrs[k] = m.U16(at + 17 + 2 * k);
    g.GeneralByteA = m.U8(at + 29);
    g.Loyalty = m.U8(at + 30);
    g.GeneralState = m.U8(at + 31);
    g.Attr37 = m.U16(at + 32);
    Player->SetGeneralName(slot, std::string(m.From(at + 35).substr(0, n)));
    g.StrengthenLevel = m.U8(at + 35 + n);
    for (size_t k = 0; k < 6; ++k) g.GeneralBytes[k] = m.U8(at + 36 + n + k);
    for (size_t k = 1; k <= 4; ++k) {
      g.GeneralSkills[k].Id = m.U16(at + 42 + n + 3 * (k - 1));
      g.GeneralSkills[k].Level = m.U8(at + 44 + n + 3 * (k - 1));
    }
    for (size_t k = 1; k <= 13; ++k) {
      TItemBytes item{};
      // Computed afresh for each item, so it does not depend on where ReadWireItem left it. With a
      // 6-byte name, item 1 starts at record offset 60 and item 13 at 540.
      size_t cursor = at + 54 + n + kWireItem * (k - 1) - 1;  // the payload starts at the sub-code
      TThingManage::ReadWireItem(item, Payload, cursor);
      g.SetEquipGraphic(item, false, 1);
    }
    // Follows the 13 items: 54 + 520 = 574. With a 6-byte name the tail is at 580, its date at
    // 603, and eight more bytes reach 611, exactly the next record.
    const size_t tail = at + 574 + n;
    g.MaxVitality = m.U16(tail);
    g.Vitality = m.U16(tail + 2);
    for (size_t k = 1; k <= 3; ++k) g.SkillSlotFlags[k] = m.Bool(tail + 3 + k);
    g.UpgradeStar = m.U8(tail + 7);
    g.SetAura(m.U8(tail + 8));
    g.Talent = m.U8(tail + 9);
    // The message gives time left, so the current ticks are added to get an end point. At tick
    // 10000 a value of 3000 ends at 13000.
    g.GeneralTimerEnd = cs::Ticks() + m.U32(tail + 10);
    g.Retired = m.Bool(tail + 14);
    g.BindState = m.U8(tail + 15);
    const uint32_t countdown = m.U32(tail + 16);
    // Zero is kept as the mark for no countdown instead of becoming the current tick. The sum is
    // made in double, so it cannot wrap as a 32-bit one would.
    g.UnbindAt = countdown ? double(cs::Ticks()) + countdown : 0;
    countdownSeen = countdownSeen || countdown != 0;
    g.Attr38 = m.U16(tail + 20);
    g.GeneralByteB = m.U8(tail + 22);
    g.GeneralDate = Date(m.From(tail + 23));
    // Recalculated only now, after attributes, skills, skill slot flags, equipment and bind state
    // are all in place; an earlier call would work on a half-filled general.
    g.RecalcGeneralBonusAttrs();
    GeneralChanged(slot);
    g.RecalcStats();
    g.UpdateTalentLight();
    at = next;
  }
  // Warned once after the loop, however many generals have a countdown. Skipped records do not
  // count, and a message cut short still warns for the records applied before the cut.
  if (!countdownSeen) return;
  if (PromptWindow) PromptWindow->ShowTablePrompt(0, 2);
  cs::Call(cs::WorldPlayerHooks.AddChatLine, 0, B5("您的武將即將在倒數時間到達時解除綁定"), uint8_t{0});
}

// ---- Other players' general lists ----

namespace {

// One short record at At for the player (null: passed over); At moves past it. False when the
// message ends inside it.
bool ShortRecord(TWorldPayload& m, size_t& At, TBasePlayer* P) {
  const uint8_t slot = m.U8(At);
  const int32_t id = m.I32(At + 1);
  const uint8_t mount = m.U8(At + 5);
  const uint8_t state = m.U8(At + 6);
  const uint8_t star = m.U8(At + 7);
  const uint8_t aura = m.U8(At + 8);
  const uint8_t talent = m.U8(At + 9);
  const uint8_t n = m.U8(At + 10);
  // Checked before At moves or anything is stored. An empty name needs no bytes after its length,
  // so the last record may end right there.
  if (m.Failed() || (n > 0 && !m.Has(At + 11, n))) return false;
  const std::string name(m.From(At + 11).substr(0, n));
  // Moved before the player and slot are judged, so records for an unknown player or a bad slot
  // are still consumed. A 6-byte name advances At by 17.
  At += kShortRecord + 1 + n;
  if (!P || slot > 4) return true;
  P->SetGeneral(slot, id);
  // Comes after SetGeneral, so the general is already in its slot when the player mounts it. Other
  // values of the byte leave the mount state as it is.
  if (mount == 1) P->Mount(static_cast<uint16_t>(id));
  TFollowNpc& g = *P->General(slot);
  g.GeneralState = state;
  g.UpgradeStar = star;
  g.Talent = talent;
  g.UpdateTalentLight();
  g.SetAura(aura);
  // An empty name leaves whatever name the slot has after SetGeneral.
  if (!name.empty()) P->SetGeneralName(slot, CutBig5(name, kNameMax));
  return true;
}

// Call this after the records are applied, because it turns the slot into the Id stored there. A
// slot outside 1 to 4, or an empty one, leaves the current fighting general unchanged; it does not
// clear it.
void TakeFightingSlot(TBasePlayer* P, uint8_t Slot) {
  if (P && Slot >= 1 && Slot <= 4 && P->General(Slot)->Present) P->SetFightingGeneral(P->General(Slot)->Id);
}

}  // namespace

void TFNpcManage::ApplyGeneralLists(std::string_view Payload) {
  TWorldPayload m(Payload, false);
  size_t at = 2;
  while (at < m.Size()) {
    // May be null for a player not on the map. The loop still goes through that player's records,
    // or the next player's header would be read from the wrong place.
    TBasePlayer* p = OtherPlayer(m.I32(at));
    const uint8_t count = m.U8(at + 4);
    const uint8_t fighting = m.U8(at + 5);
    at += 6;
    for (int k = 0; k < count; ++k)
      if (!ShortRecord(m, at, p)) return Memo1.Add("15/4: a general record cut short");
    TakeFightingSlot(p, fighting);
  }
}

void TFNpcManage::PlayerGeneralsChanged(std::string_view Payload) {
  TWorldPayload m(Payload, false);
  TBasePlayer* p = OtherPlayer(m.I32(2));
  const uint8_t fighting = m.U8(6);
  if (m.Short("15/7") || !p) return;
  size_t at = 7;
  // There is no record count here, unlike 15/4: records simply run to the end of the message. An
  // unknown player could therefore be dropped above without reading them.
  while (at < m.Size())
    if (!ShortRecord(m, at, p)) return Memo1.Add("15/7: a general record cut short");
  TakeFightingSlot(p, fighting);
}

// ---- Mounts ----

void TFNpcManage::PlayersMounted(std::string_view Payload) {
  TWorldPayload m(Payload, false);
  const int32_t count = m.I32(2);
  // Short is tested first so that Size() - 6 is not taken on a message too small for it. Eight
  // bytes is the smallest record, so 16 bytes of records allow a count of at most 2.
  if (m.Short("15/5") || count < 0 || size_t(count) > (m.Size() - 6) / 8) {
    Memo1.Add("15/5: " + std::to_string(count) + " records do not fit the message");
    return;
  }
  size_t at = 6;
  for (int32_t k = 0; k < count; ++k) {
    const int32_t id = m.I32(at);
    at += 4;
    TBasePlayer* p = PlayerWithId(id);
    // The local player's record carries one extra byte between id and mount, making it 9 bytes
    // instead of 8. The count test above does not allow for it, which is why Short is asked again
    // for each record.
    if (IsLocal(p)) Player->RidingState = m.U8(at++);
    const int32_t mount = m.I32(at);
    at += 4;
    if (m.Short("15/5")) return;
    if (!p) continue;
    if (IsLocal(p)) Player->RecalcStats();
    p->SetAction(8);
    p->Mount(static_cast<uint16_t>(mount));
  }
}

void TFNpcManage::PlayerDismounted(std::string_view Payload) {
  TWorldPayload m(Payload, false);
  TBasePlayer* p = PlayerWithId(m.I32(2));
  if (m.Short("15/6") || !p) return;
  // The local player's stats are recalculated after this, so they reflect the dismounted state.
  p->Dismount();
  if (IsLocal(p)) Player->RecalcStats();
}

// ---- Small updates ----

void TFNpcManage::GeneralVitalityChanged(std::string_view Payload) {
  TWorldPayload m(Payload, false);
  const uint8_t kind = m.U8(2);
  TFollowNpc* g = LocalGeneral(m.U16(3), false);
  const uint16_t value = m.U16(5);
  if (m.Short("15/3") || !g) return;
  g->Vitality = value;
  // Kind 1 raises or lowers the maximum together with the current value; for other kinds only the
  // current value moves.
  if (kind == 1) g->MaxVitality = value;
}

void TFNpcManage::GeneralNameChanged(std::string_view Payload) {
  TWorldPayload m(Payload, false);
  TBasePlayer* p = PlayerWithId(m.I32(2));
  const uint8_t slot = m.U8(6);
  if (m.Short("15/9") || !p) return;
  if (slot > 4) return Memo1.Add("15/9: general slot " + std::to_string(slot) + " dropped");
  // The name has no length byte; it is everything from offset 7 to the end of the message.
  p->SetGeneralName(slot, std::string(m.From(7)));
}

void TFNpcManage::GeneralSkillSlotsChanged(std::string_view Payload) {
  TWorldPayload m(Payload, false);
  const uint8_t slot = m.U8(2);
  const std::array<bool, 3> flags{m.Bool(3), m.Bool(4), m.Bool(5)};
  if (m.Short("15/20") || !Player) return;
  if (slot > 4) return Memo1.Add("15/20: general slot " + std::to_string(slot) + " dropped");
  TFollowNpc& g = *Player->General(slot);
  // The wire flags count from 0 and the stored ones from 1, so flag 0 goes to slot 1. The bonus
  // attributes are recalculated after all three are set.
  for (size_t k = 1; k <= 3; ++k) g.SkillSlotFlags[k] = flags[k - 1];
  g.RecalcGeneralBonusAttrs();
  cs::Call(cs::HudHooks.RefreshSkillWindows);
}

void TFNpcManage::GeneralAuraChanged(std::string_view Payload) {
  TWorldPayload m(Payload, false);
  const int32_t id = m.I32(2);
  const uint16_t general = m.U16(6);
  const uint8_t aura = m.U8(8);
  // A short message is turned into a null player, which leads to slot 0 and the single return
  // below.
  TBasePlayer* p = m.Short("15/21") ? nullptr : PlayerWithId(id);
  const int32_t slot = p ? p->FindGeneralByWordId(general) : 0;
  if (!slot) return;
  TFollowNpc& g = *p->General(slot);
  g.SetAura(aura);
  cs::Call(cs::RosterHooks.FighterAura, id, general, aura);
  if (IsLocal(p)) RefreshGeneralLook();
  cs::Call(cs::WorldPlayerHooks.RefreshPartyMember, id);
}

void TFNpcManage::GeneralAttrsChanged(std::string_view Payload) {
  TWorldPayload m(Payload, false);
  const uint16_t general = m.U16(2);
  std::array<uint16_t, 6> six{};
  // Collected in local arrays first, so a message that ends early changes nothing on the general.
  for (size_t k = 0; k < 6; ++k) six[k] = m.U16(4 + 2 * k);
  const uint16_t vitality = m.U16(16);
  std::array<uint8_t, 6> bytes{};
  for (size_t k = 0; k < 6; ++k) bytes[k] = m.U8(18 + k);
  TFollowNpc* g = m.Short("15/22") ? nullptr : LocalGeneral(general, false);
  if (!g) return;
  g->SixAttrs = six;
  // One value on the wire sets both, so the general ends up at full vitality.
  g->Vitality = g->MaxVitality = vitality;
  g->Talent = bytes[0];
  g->Loyalty = bytes[1];
  g->UpgradeStar = bytes[2];
  g->BindState = bytes[3];
  g->StrengthenLevel = bytes[4];
  g->GeneralByteB = bytes[5];
  g->UpdateTalentLight();
  // Asked last because the test reads the StrengthenLevel stored just above; the old level could
  // give a wrong answer.
  if (CanStrengthenGeneral(general)) cs::Call(purse_seams::BagHooks.RaiseGeneralAttention);
}

void TFNpcManage::GeneralUpgradeStarChanged(std::string_view Payload) {
  TWorldPayload m(Payload, false);
  TFollowNpc* g = LocalGeneral(m.U16(2), false);
  const uint8_t star = m.U8(4);
  if (m.Short("15/23") || !g) return;
  // Stored before the hook, the previews and RecalcStats, which all come after the change.
  g->UpgradeStar = star;
  cs::Call(cs::RosterHooks.UpgradeLevelSet, *g);
  RefreshGeneralLook();
  g->RecalcStats();
}

void TFNpcManage::ShowGeneralInfo(std::string_view Payload) {
  TWorldPayload m(Payload, false);
  const uint8_t slot = m.U8(2);
  if (m.Short("15/24") || !Player) return;
  if (slot > 4) return Memo1.Add("15/24: general slot " + std::to_string(slot) + " dropped");
  const TFollowNpc& g = *Player->General(slot);
  // The six attributes in the box's order, by their place in SixAttrs.
  static constexpr std::array<std::pair<const char*, size_t>, 6> kLines{
      {{"力量:", 1}, {"體質:", 4}, {"敏捷:", 3}, {"智慧:", 0}, {"能量:", 5}, {"精神:", 2}}};
  std::string text = B5("才能:") + TalentName(g.Talent);
  // Each attribute is put on its own line by a leading carriage return. The first pass reads
  // SixAttrs[1], not SixAttrs[0], because the table gives the display order.
  for (const auto& [label, index] : kLines) text += "\r" + B5(label) + std::to_string(g.SixAttrs[index]);
  cs::Call(cs::HudHooks.MessageBox, text, 2000u);
}

void TFNpcManage::GeneralMaxVitalityChanged(std::string_view Payload) {
  TWorldPayload m(Payload, false);
  TFollowNpc* g = LocalGeneral(m.U16(2), false);
  const uint16_t maximum = m.U16(4);
  if (m.Short("15/29") || !g) return;
  // Kept for the notice, which shows both values, such as 100 -> 120. The current vitality is not
  // adjusted here.
  const uint16_t old = g->MaxVitality;
  g->MaxVitality = maximum;
  Notice(B5("最大活力值由 ") + std::to_string(old) + " -> " + std::to_string(maximum));
}

void TFNpcManage::GeneralBindChanged(std::string_view Payload) {
  TWorldPayload m(Payload, false);
  const uint16_t general = m.U16(2);
  const uint8_t bind = m.U8(4);
  const uint32_t countdown = m.U32(5);
  if (m.Short("15/37") || !Player) return;
  const double until = countdown ? double(cs::Ticks()) + countdown : 0;
  // A carried general is tried first, then the inns. When neither has it, the function returns
  // before the notices, so no success is announced for an unknown general.
  if (TFollowNpc* g = LocalGeneral(general, true)) {
    g->BindState = bind;
    g->UnbindAt = until;
    g->RecalcGeneralBonusAttrs();
  } else if (rInnGeneral* inn = InnGeneral(general)) {
    inn->BindFlags = bind;
    inn->UnbindTime = until;
  } else {
    return;
  }
  if (bind == 0) Notice(B5("武將解除綁定成功"));
  // Binding with a countdown still running gives no notice, whereas a bind value of 0 announces
  // the release whatever the countdown says.
  if (bind == 1 && countdown == 0) Notice(B5("武將綁定成功"));
}

void TFNpcManage::GeneralDateChanged(std::string_view Payload) {
  TWorldPayload m(Payload, false);
  const uint16_t general = m.U16(2);
  // The eight bytes are required here, since Date would otherwise turn a short tail into a date
  // made from zero bits.
  if (m.Short("15/39") || !Player || !m.Has(4, 8)) return;
  const double date = Date(m.From(4));
  if (TFollowNpc* g = LocalGeneral(general, true))
    g->GeneralDate = date;
  else if (rInnGeneral* inn = InnGeneral(general))
    inn->Date = date;
}

void TFNpcManage::FightingGeneralSet(std::string_view Payload) {
  TWorldPayload m(Payload, false);
  const int32_t id = m.I32(2);
  const int32_t general = m.I32(6);
  TBasePlayer* p = m.Short("19/1") ? nullptr : PlayerWithId(id);
  if (!p) return;
  // Done before the switch, while the previous fighting general is still the one set on the
  // player.
  if (IsLocal(p) && Player->InFight) cs::Call(cs::RosterHooks.ClearActingGeneralFighter);
  p->SetFightingGeneral(general);
  cs::Call(cs::PlayerHooks.RefreshPartyWindow);
  cs::Call(cs::TeamHooks.ToggleGeneralBar, uint8_t{0});
  cs::Call(cs::WorldPlayerHooks.RefreshPartyMember, id);
}

void TFNpcManage::FightingGeneralCleared(std::string_view Payload) {
  TWorldPayload m(Payload, false);
  const int32_t id = m.I32(2);
  TBasePlayer* p = m.Short("19/2") ? nullptr : PlayerWithId(id);
  if (!p) return;
  if (IsLocal(p) && Player->InFight) cs::Call(cs::RosterHooks.ClearActingGeneralFighter);
  p->ClearFightingGeneral();
  if (IsLocal(p)) cs::Call(cs::PlayerHooks.RefreshPartyWindow);
  cs::Call(cs::TeamHooks.ToggleGeneralBar, uint8_t{1});
  cs::Call(cs::WorldPlayerHooks.RefreshPartyMember, id);
}

void TFNpcManage::GeneralRetiredChanged(std::string_view Payload) {
  TWorldPayload m(Payload, false);
  // Only the low 16 bits of the id are used, matching the low-word search.
  TFollowNpc* g = LocalGeneral(static_cast<uint16_t>(m.I32(2)), true);
  const bool retired = m.Bool(6);
  if (m.Short("19/7") || !g) return;
  // Stored in both directions, but the message box appears only when the general retires, not when
  // the flag is cleared.
  g->Retired = retired;
  if (g->Retired) cs::Call(cs::HudHooks.MessageBox, B5("您的武將 ") + g->Name + B5(" 已經下野"), 1200u);
}

void TFNpcManage::GeneralSkillsChanged(std::string_view Payload) {
  TWorldPayload m(Payload, false);
  const uint8_t slot = m.U8(2);
  if (m.Short("28/2") || !Player) return;
  if (slot > 4) return Memo1.Add("28/2: general slot " + std::to_string(slot) + " dropped");
  TFollowNpc& g = *Player->General(slot);
  const size_t count = (m.Size() - 2) / 4;
  size_t dropped = 0;
  for (size_t k = 0; k < count; ++k) {
    // Entries are 4 bytes: index, a two-byte skill and a level. The second starts at 7, with its
    // skill at 8 and its level at 10.
    const size_t at = 3 + 4 * k;
    const uint8_t index = m.U8(at);
    const uint16_t skill = m.U16(at + 1);
    const uint8_t level = m.U8(at + 3);
    // Stops at an entry that runs past the end before it is stored; complete entries before it
    // stay applied.
    if (m.Failed()) break;
    if (index < 1 || index > 4) {
      ++dropped;
      continue;
    }
    // Compared before the new values overwrite the old, so the hook runs only on a real change and
    // a repeated list causes no further calls.
    const bool changed = g.GeneralSkills[index].Id != skill || g.GeneralSkills[index].Level != level;
    g.GeneralSkills[index].Id = skill;
    g.GeneralSkills[index].Level = level;
    if (changed) cs::Call(cs::RosterHooks.GeneralSkillChanged, g, skill, level);
  }
  if (dropped)
    Memo1.Add("28/2: " + std::to_string(dropped) + " entries with a skill index outside 1..4 dropped");
}
