// Short server messages about figures: poses, bodies, jumps, looks, titles, waiting signs, emotes
// and actions of map NPCs, chat bans, heal reports and fireworks.
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>

#include "characters/CharacterSeams.h"
#include "characters/FollowNpc.h"
#include "characters/HumManage.h"
#include "characters/Light.h"
#include "characters/Player.h"
#include "characters/WHumManage.h"
#include "characters/WorldPayload.h"
#include "characters/WorldPlayerSeams.h"
#include "map/Map.h"
#include "runtime/Big5Text.h"
#include "widgets/CY_MsgFlash.h"

namespace cs = character_seams;

namespace {

// Looks up the local player first, then the other players by slot. The result is null for id 0,
// for an unknown id and for an empty slot, so callers test it before use.
TBasePlayer* PlayerOnMap(int32_t Id) {
  if (Id == 0) return nullptr;
  if (Player && Player->Id == Id) return Player.get();
  if (!HumManage) return nullptr;
  const int32_t slot = HumManage->FindHumanSlot(Id);
  if (slot < 1 || slot > THumManage::kPlayers) return nullptr;
  return HumManage->Players[size_t(slot)].get();
}

// The local player is ruled out before the cast, because only entries of HumManage->Players may be
// treated as TPlayers.
TPlayers* OtherPlayer(int32_t Id) {
  if (Player && Player->Id == Id) return nullptr;
  return static_cast<TPlayers*>(PlayerOnMap(Id));
}

// Map NPC numbers count from 1, so 0 is refused. The entry itself can still be null.
THuman* MapNpc(uint16_t Number) {
  if (!HumManage || Number < 1 || Number > THumManage::kMapNpcs) return nullptr;
  return HumManage->MapNpcs[Number];
}

// A line in the chat window and the same as a rising notice.
void Report(int32_t SpeakerId, const std::string& Text) {
  cs::Call(cs::WorldPlayerHooks.AddChatLine, SpeakerId, Text, uint8_t{10});
  if (MsgFlash) MsgFlash->AddMessage(Text, 16, 0xFFFFFF, 0);
}

// The template is turned into Big5 first and the name bytes go in as they are. The arguments must
// match the template's order and types; text beyond 159 bytes is cut by snprintf.
std::string Format(const char* Utf8, const std::string& A, int N, int Now, int Max) {
  char out[160];
  std::snprintf(out, sizeof out, B5(Utf8).c_str(), A.c_str(), N, Now, Max);
  return out;
}
std::string Format(const char* Utf8, const std::string& A, const std::string& B, int N) {
  char out[160];
  std::snprintf(out, sizeof out, B5(Utf8).c_str(), A.c_str(), B.c_str(), N);
  return out;
}
std::string Format(const char* Utf8, const std::string& A, const std::string& B, int N, int Now, int Max) {
  char out[200];
  std::snprintf(out, sizeof out, B5(Utf8).c_str(), A.c_str(), B.c_str(), N, Now, Max);
  return out;
}

void PlaceFigure(TBasePlayer& p, int32_t X, int32_t Y) {
  p.PlaceGeneralsAround(X, Y);
  p.SetMapPos(X, Y);
}

// Player is dereferenced without a test, so call this only once the local player is known to
// exist.
void PlaceLocal(int32_t X, int32_t Y, uint8_t Side) {
  if (Map) Map->CentreViewOn(X, Y);
  PlaceFigure(*Player, X, Y);
  Player->SiegeSide = Side;
}

}  // namespace

// Entries of five bytes start at offset 2: a 32-bit id and a sprite row. An incomplete entry at
// the end is ignored, and an entry for the local player is skipped, so the server cannot change
// the own pose here.
void THumManage::RevPoses(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  for (size_t at = 2; r.Has(at, 5); at += 5) {
    TPlayers* p = OtherPlayer(r.I32(at));
    const uint8_t row = r.U8(at + 4);
    if (!p) continue;
    p->SpriteRow = row;
    // The action is derived from the received row, so the row and the action agree when the pose
    // starts.
    p->Action = THuman::SpriteRowAction(row);
    p->StartPose(p->Action);
  }
}

// Entries of six bytes hold a player id and a 16-bit NPC number; number 0 changes nothing. A
// temporary figure loads the NPC's look, and only its body, dye digits and shadow style are taken
// over.
void THumManage::RevBodyChange(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  for (size_t at = 2; r.Has(at, 6); at += 6) {
    TBasePlayer* p = PlayerOnMap(r.I32(at));
    const uint16_t npc = r.U16(at + 4);
    if (!p || npc == 0) continue;
    THuman look(-2);
    look.LoadNpcLook(npc);
    p->BodySet = 0;
    p->FormId = npc;
    p->BodyId = look.BodyId;
    std::copy(std::begin(look.DyeDigits), std::end(look.DyeDigits), p->DyeDigits);
    // An idle figure changes action before StandRow is saved, so StandRow keeps the row that
    // SetAction chose.
    if (p->Idle) p->SetAction(8);
    p->StandRow = p->SpriteRow;
    p->ShadowStyle = look.ShadowStyle;
    if (p == Player.get()) {
      cs::Call(cs::HudHooks.RefreshOwnPortraits);
      if (WHumManage) WHumManage->RefreshOwnLookViews();
    }
  }
}

void THumManage::RevTeleport(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const int32_t id = r.I32(2), x = r.I32(6), y = r.I32(10);
  const uint8_t side = r.U8(14);
  // The fields are read first and the length is checked afterwards, so none of them may be used
  // above this line.
  if (r.Short("41/13")) return;
  TBasePlayer* p = PlayerOnMap(id);
  if (!p) return;
  PlaceFigure(*p, x, y);
  if (p == Player.get()) PlaceLocal(x, y, side);
  // TeamMembers is used from index 1, and the loop is bounded by both the count and the vector's
  // size. Every member found lands on the same point; if the local player is among them, the view
  // and siege side change too.
  for (int k = 1; k <= p->TeamMemberCount && k < int(p->TeamMembers.size()); ++k) {
    const int32_t member = p->TeamMembers[size_t(k)].first;
    if (Player && member == Player->Id)
      PlaceLocal(x, y, side);
    else if (TBasePlayer* m = PlayerOnMap(member))
      PlaceFigure(*m, x, y);
  }
}

void THumManage::RevExtraLook(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  bool local = false;
  for (size_t at = 2; r.Has(at, 6); at += 6) {
    TBasePlayer* p = PlayerOnMap(r.I32(at));
    const uint16_t value = r.U16(at + 4);
    if (!p) continue;
    p->ExtraLookNo = value;
    local |= p == Player.get();
  }
  // The views are refreshed once after the loop, however many entries named the local player.
  if (local && WHumManage) WHumManage->RefreshOwnLookViews();
}

void THumManage::RevPlayerFireworks(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const int32_t id = r.I32(2);
  // At most three launches follow the id; a longer message is not this one.
  if (r.Short("23/55") || r.Size() > 9) return;
  TBasePlayer* p = PlayerOnMap(id);
  if (!p) return;
  // Earlier launches are cleared even when the new list turns out empty.
  p->ClearFireworks();
  // Launch i is the byte at 5 + i, so an eight-byte payload carries two launches, at offsets 6 and
  // 7.
  for (int i = 1; i <= 3 && r.Has(5 + size_t(i), 1); ++i) {
    const uint8_t value = r.U8(5 + size_t(i));
    // A value of 249..254 ends the list, while 255 is still launched.
    if (value >= 249 && value <= 254) break;
    p->LaunchFirework(i, value);
  }
}

void THumManage::RevWaitSign(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const int32_t id = r.I32(2);
  const uint8_t state = r.U8(6);
  if (r.Short("20/44")) return;
  TBasePlayer* p = PlayerOnMap(id);
  if (!p) return;
  // State 1 starts the waiting sign and 2 stops it; other values leave the figure as it is.
  if (state == 1) p->StartWaiting();
  if (state == 2) p->StopWaiting();
}

void THumManage::RevNpcEmote(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const uint16_t number = r.U16(2);
  const uint8_t n = r.U8(4);
  if (r.Short("22/7")) return;
  // Emotes of map NPCs are numbered from 100 on, so 3 in the message shows emote 103. The sum is
  // kept to eight bits.
  if (THuman* npc = MapNpc(number)) npc->ShowEmote(static_cast<uint8_t>(n + 100));
}

void THumManage::RevNpcAction(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const uint16_t number = r.U16(2);
  const uint8_t action = r.U8(4);
  if (r.Short("22/8")) return;
  THuman* npc = MapNpc(number);
  if (!npc) return;
  // SetAction finds the row of the action; the pose starts only when the figure has it.
  const uint8_t row = npc->SpriteRow, was = npc->Action;
  // This call serves only to learn which row the action would use. It changes the figure, so row
  // and action are put back before the check; a figure without that row then goes on as before.
  npc->SetAction(action);
  const uint8_t wanted = npc->SpriteRow;
  npc->SpriteRow = row;
  npc->Action = was;
  // With no HasRow hook set the answer is false and no pose starts.
  if (cs::Ask(cs::SceneHooks.HasRow, false, static_cast<int32_t>(npc->BodyId + 1000), wanted))
    npc->StartPose(action);
}

// ---- fireworks over the map ----

THumManage::~THumManage() = default;

// X and Y are map coordinates; UpdateFireworks turns them into screen positions for each frame.
// DelayMs sets the pace of a rocket only, as a burst runs with a fixed delay of 30.
void THumManage::AddFirework(bool Rocket, int32_t X, int32_t Y, uint32_t DelayMs) {
  auto f = std::make_unique<TFirework>();
  f->Light = std::make_unique<TLight>();
  f->Rocket = Rocket;
  f->StartX = X;
  f->StartY = Y;
  if (Rocket)
    f->Light->StartNumbered(10248, DelayMs, 1, 6, 6, 2, X, Y, 255, false, 68, 0, 0, 0.36, 1, 1.0);
  else
    f->Light->StartNumbered(10001, 30, 15, 1, 15, 2, X, Y, 10, true, 0, 0, 0, 0.36, 1, 1.0);
  Fireworks.push_back(std::move(f));
}

void THumManage::RevFireworks(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  // Each four-byte entry is one point and gives a rocket and a burst. Point (100, 200) puts the
  // rocket at (106, 200) and the burst at (100, 287).
  for (size_t at = 2; r.Has(at, 4); at += 4) {
    const int32_t x = r.U16(at), y = r.U16(at + 2);
    AddFirework(true, x + 6, y, 80);
    AddFirework(false, x, y + 87, 30);
  }
}

void THumManage::UpdateFireworks() {
  const int32_t viewX = Map ? Map->ViewX : 0, viewY = Map ? Map->ViewY : 0;
  // Walking backwards keeps the indexes still to come valid: erasing entry i and appending new
  // ones touches only places at or after i. A new rocket or burst is therefore drawn from the next
  // call on.
  for (size_t i = Fireworks.size(); i-- > 0;) {
    TFirework& f = *Fireworks[i];
    f.Light->X = f.StartX - viewX;
    f.Light->Y = f.StartY - viewY;
    const bool playing = f.Light->Draw();
    if (playing && f.Light->Number != 0) continue;
    // These values are copied out because the erase below destroys the firework that f refers to.
    const uint32_t delay = f.Light->DelayMs;
    const bool rocket = f.Rocket;
    const int32_t sx = f.StartX, sy = f.StartY;
    Fireworks.erase(Fireworks.begin() + std::ptrdiff_t(i));
    // A finished burst simply goes. A rocket started at delay 80 is followed by ones at 79, 78, 77
    // and 76, and the one at 76 is the last, so the show ends by itself.
    if (!rocket || delay <= 76) continue;
    // The rocket rises again near where it went up, slower by a millisecond, with a new burst.
    const int32_t x = sx - 6 + cs::Random(50) - cs::Random(50);
    // The random shifts start from this rocket's own position, so the place can drift from one
    // launch to the next. The 6 added at launch was taken off x above and is added again below.
    const int32_t y = sy + cs::Random(50) - cs::Random(50);
    AddFirework(true, x + 6, y, delay - 1);
    AddFirework(false, x, y + 87, 30);
  }
}

void THumManage::ClearFireworks() {
  Fireworks.clear();
}

// ---- the local player ----

void TPlayer::RevTitles(std::string_view Payload) {
  // The message is ignored unless the hook reports the title switch as on; without a hook it
  // counts as off.
  if (!cs::Ask(cs::PlayerHooks.TitleSwitch, false)) return;
  TWorldPayload r(Payload, false);
  const uint16_t count = r.U16(2);
  if (r.Short("89/12")) return;
  // The whole list must fit before any title is set, so a bad count changes no figure. A count of
  // 3 needs 4 + 24 = 28 bytes.
  if (!r.Has(4, 8 * size_t(count))) {
    Memo1.Add("89/12: " + std::to_string(count) + " titles do not fit in " + std::to_string(r.Size()) +
              " bytes");
    return;
  }
  for (size_t k = 0; k < count; ++k) {
    const size_t at = 4 + 8 * k;
    TBasePlayer* p = PlayerOnMap(r.I32(at));
    if (p) p->SetTitles(static_cast<int16_t>(r.U16(at + 4)), static_cast<int16_t>(r.U16(at + 6)));
  }
}

void TPlayer::RevChatBan(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const uint8_t kind = r.U8(2);
  if (r.Short("16/7")) return;
  static const char* const kTexts[] = {"違反遊戲規定,禁言十五分", "被GM禁言中",
                                       "洗GM頻道,禁止使用GM頻道十五分",
                                       "您已經重覆發言太多次囉,請休息一下再行發言"};
  // The kind indexes kTexts as kind - 1, so values outside 1..4 must stop here.
  if (kind < 1 || kind > 4) return;
  cs::Call(cs::WorldPlayerHooks.AddChatLine, Id, B5(kTexts[kind - 1]), uint8_t{0});
  cs::Call(cs::PlayerHooks.ChatBan, kind);
}

void TPlayer::RevHealReport(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const int32_t healer = r.I32(2), target = r.I32(6);
  const int hp = r.U16(10), sp = r.U16(12);
  if (r.Short("23/37")) return;
  const TBasePlayer* h = PlayerOnMap(healer);
  const TBasePlayer* t = PlayerOnMap(target);
  // Both figures must be on the map, because the lines below take their names from them.
  if (!h || !t) return;
  // Both texts are built before the call, and an amount of zero suppresses its line. A heal of HP
  // alone thus reports one line.
  const auto lines = [&](const std::string& hpLine, const std::string& spLine) {
    if (hp != 0) Report(target, hpLine);
    if (sp != 0) Report(target, spLine);
  };
  if (healer == target) {
    lines(Format("%s 恢復HP:%d(%d/%d)", Name, hp, HP, MaxHP),
          Format("%s 恢復SP:%d(%d/%d)", Name, sp, SP, MaxSP));
  } else if (t != this && IsTeamMember(target)) {
    // A teammate's current and maximum values come from the world player record. When there is no
    // record, nothing is reported at all.
    const TWorldPlayer* e = WHumManage ? WHumManage->WorldPlayerById(target) : nullptr;
    if (!e) return;
    lines(Format("%s 幫 %s 恢復HP:%d(%d/%d)", h->Name, t->Name, hp, e->HP, e->MaxHP),
          Format("%s 幫 %s 恢復SP:%d(%d/%d)", h->Name, t->Name, sp, e->SP, e->MaxSP));
  } else if (t == this) {
    lines(Format("%s 幫 %s 恢復HP:%d(%d/%d)", h->Name, Name, hp, HP, MaxHP),
          Format("%s 幫 %s 恢復SP:%d(%d/%d)", h->Name, Name, sp, SP, MaxSP));
  } else {
    // For players outside the team only the healed amount is given, without current and maximum
    // values.
    lines(Format("%s 幫 %s 恢復HP:%d", h->Name, t->Name, hp),
          Format("%s 幫 %s 恢復SP:%d", h->Name, t->Name, sp));
  }
}

void TPlayer::RevGeneralHealReport(std::string_view Payload) {
  TWorldPayload r(Payload, false);
  const uint8_t slot = r.U8(2);
  const int hp = r.U16(3), sp = r.U16(5);
  // The slot is checked together with the length, before General is asked for it; slots 0..4 pass.
  if (r.Short("23/40") || slot > 4) return;
  const TFollowNpc* g = General(slot);
  if (!g) return;
  if (hp != 0) Report(Id, Format("%s 恢復HP:%d(%d/%d)", g->Name, hp, g->HP, g->MaxHP));
  if (sp != 0) Report(Id, Format("%s 恢復SP:%d(%d/%d)", g->Name, sp, g->SP, g->MaxSP));
}
