/*
 * Changes the state a player figure carries besides its body: following generals, party marks,
 * horse, stalls, titles, chat bubble, waiting sign and fireworks. Generals sit in slots 0 to 4
 * that hold objects even when empty; the searches cover slots 1 to 4, so their 0 means not found.
 * Party marks and changes to generals are passed on through the hooks of character_seams when the
 * local player is concerned. Fireworks run as a small stage machine: LaunchFirework starts it, and
 * repeated StepFirework calls draw it and carry it forward.
 */
#include <algorithm>
#include <cstdlib>

#include "characters/CharacterSeams.h"
#include "characters/FNpcManage.h"
#include "characters/FigureCanvas.h"
#include "characters/FollowNpc.h"
#include "characters/Horse.h"
#include "characters/HumManage.h"
#include "characters/Light.h"
#include "characters/Player.h"
#include "map/Map.h"
#include "runtime/Big5Text.h"
#include "social/Se_CharMsg.h"
#include "widgets/VenderItem.h"

namespace cs = character_seams;

using cs::Random;

TBasePlayer::TBasePlayer(int32_t Pick) : THuman(Pick) {
  BubblePicture = cs::Ask(cs::PictureHooks.Find, -1, std::string("talkForm1"));
  TitleIcon = -1;
  FigureHeight = 90;
  EmblemPicture = -1;
  // Fills the slots at once, because later code dereferences them without a null test.
  for (int32_t k = 0; k <= 4; ++k) RecreateGeneral(k);
}

TBasePlayer::~TBasePlayer() = default;

// 0 stands for the local player, but also results when there is no HumManage.
int32_t TBasePlayer::OwnSlot() const {
  if (IsLocal()) return 0;
  return HumManage ? HumManage->FindHumanSlot(Id) : 0;
}

// ---- Generals ----

bool TBasePlayer::SetGeneral(int32_t Slot, int32_t GeneralId) {
  // A general already present is refused, so no id is held twice. Slot 0 is accepted, yet loads
  // nothing here and only reaches the local player's notifications below.
  if (Slot < 0 || Slot > 4 || FindGeneralById(GeneralId) != 0) return false;
  if (Slot >= 1) {
    TFollowNpc& g = *Generals[size_t(Slot)];
    g.OwnerId = Id;
    g.OwnerSlot = OwnSlot();
    g.LoadNpcLook(static_cast<uint16_t>(GeneralId));
    RenumberGenerals();
    g.PlaceOnTrail();
    if (PartyRole) g.ShowName = 0;
  }
  if (IsLocal()) {
    TFNpcManage::ResetGeneralExtras(Slot);
    TFNpcManage::InitNewGeneral(Slot);
    TFNpcManage::GeneralChanged(Slot);
  }
  return true;
}

void TBasePlayer::SetGeneralName(int32_t Slot, const std::string& NewName) {
  if (TFollowNpc* g = General(Slot)) g->Name = CutBig5(NewName, 16);
}

// The departing general's Id and Name are needed for the hooks and the message, so its object is
// replaced only after them; the reference g dangles from then on.
void TBasePlayer::RemoveGeneral(int32_t Slot) {
  if (Slot < 1 || Slot > 4) return;
  TFollowNpc& g = *Generals[size_t(Slot)];
  if (IsLocal()) {
    // Must come before the slot is recreated, since the fighting general's object is still handed
    // to the bonus hooks.
    if (Slot == FightingGeneralSlot) ClearFightingGeneral();
    cs::Call(cs::PlayerHooks.StatusGeneralLeft, g.Id, false);
    cs::Call(cs::HudHooks.MessageBox, g.Name + B5("離開你的隊伍"), 1500u);
    cs::Call(cs::PlayerHooks.PlaySound, std::string("sound\\WA0014.ogg"));
  }
  RecreateGeneral(Slot);
  RenumberGenerals();
  if (IsLocal()) cs::Call(cs::HudHooks.RefreshSkillWindows);
}

// Puts a fresh, empty general in the slot instead of a null pointer. The local player's generals
// get pick numbers from their slot, so slot 3 gets 1903; those of other figures get -1.
void TBasePlayer::RecreateGeneral(int32_t Slot) {
  if (Slot < 0 || Slot > 4) return;
  const bool local = PickIndex == 0;
  Generals[size_t(Slot)] = std::make_unique<TFollowNpc>(local ? 1900 + Slot : -1, PickIndex);
}

// Closes the gaps in the marching order: with generals in slots 1, 3 and 4 the orders become 1, 2
// and 3, and GeneralCount becomes 3.
void TBasePlayer::RenumberGenerals() {
  uint8_t order = 0;
  for (int k = 1; k <= 4; ++k)
    if (Generals[size_t(k)]->Id != 0) Generals[size_t(k)]->Order = ++order;
  GeneralCount = order;
}

int32_t TBasePlayer::FreeGeneralSlot() const {
  for (int k = 1; k <= 4; ++k)
    if (!Generals[size_t(k)]->Present) return k;
  return 0;
}

// Compares only the low 16 bits, for ids that arrive as words: 70000 matches 4464. FindGeneralById
// compares the whole id.
int32_t TBasePlayer::FindGeneralByWordId(int32_t GeneralId) const {
  for (int k = 1; k <= 4; ++k) {
    const TFollowNpc& g = *Generals[size_t(k)];
    if (g.Present && static_cast<uint16_t>(g.Id) == static_cast<uint16_t>(GeneralId)) return k;
  }
  return 0;
}

int32_t TBasePlayer::FindGeneralById(int32_t GeneralId) const {
  for (int k = 1; k <= 4; ++k)
    if (Generals[size_t(k)]->Present == 1 && Generals[size_t(k)]->Id == GeneralId) return k;
  return 0;
}

int32_t TBasePlayer::FindGeneralByOrder(int32_t Order) const {
  for (int k = 1; k <= 4; ++k)
    if (Generals[size_t(k)]->Present && Generals[size_t(k)]->Order == Order) return k;
  return 0;
}

int32_t TBasePlayer::FirstGeneralOrder() const {
  for (int k = 1; k <= 4; ++k)
    if (Generals[size_t(k)]->Present) return Generals[size_t(k)]->Order;
  return 0;
}

// Asks for both Present and a nonzero Id, while GeneralCount goes by the Id alone.
int32_t TBasePlayer::PresentGeneralCount() const {
  int32_t n = 0;
  for (int k = 1; k <= 4; ++k) n += Generals[size_t(k)]->Present == 1 && Generals[size_t(k)]->Id != 0;
  return n;
}

void TBasePlayer::SetFightingGeneral(int32_t GeneralId) {
  TFollowNpc* former = FightingGeneralSlot ? General(FightingGeneralSlot) : nullptr;
  if (IsLocal() && former) cs::Call(cs::PlayerHooks.RecalcGeneralBonus, *former, true);
  const int32_t slot = FindGeneralById(GeneralId);
  if (slot == 0) return;
  FightingGeneralId = GeneralId;
  FightingGeneralSlot = static_cast<uint8_t>(slot);
  TFollowNpc& g = *Generals[size_t(slot)];
  // The general starts on the newest trail point with target equal to position and no route, so it
  // stands there facing the player until it is sent on.
  const auto& p = FollowTrail[1];
  g.MapX = g.TargetX = p[0];
  g.MapY = g.TargetY = p[1];
  g.RouteLength = g.RouteIndex = 0;
  g.FaceToward(MapX, MapY);
  if (!IsLocal()) return;
  cs::Call(cs::PlayerHooks.RecalcGeneralBonus, g, false);
  // When the same general is chosen again, its stats are reported once, not twice.
  if (former && former != &g) cs::Call(cs::PlayerHooks.GeneralStatsChanged, *former);
  cs::Call(cs::PlayerHooks.GeneralStatsChanged, g);
}

void TBasePlayer::ClearFightingGeneral() {
  // Fetched before the slot is zeroed, because the last hook still needs the object.
  TFollowNpc* g = FightingGeneralSlot ? General(FightingGeneralSlot) : nullptr;
  if (g) cs::Call(cs::PlayerHooks.RecalcGeneralBonus, *g, true);
  FightingGeneralSlot = 0;
  FightingGeneralId = 0;
  if (IsLocal() && g) cs::Call(cs::PlayerHooks.GeneralStatsChanged, *g);
}

// ---- Party ----

int32_t TBasePlayer::FindTeamMember(int32_t MemberId) const {
  for (int k = 1; k <= 4; ++k)
    if (TeamMembers[size_t(k)].first == MemberId) return k;
  return 0;
}

// Counts from entry 0, unlike FindTeamMember, so a result of 0 means either entry 0 or not in the
// list.
int32_t TBasePlayer::OwnPartyPosition() const {
  for (int k = 0; k <= 4; ++k)
    if (TeamMembers[size_t(k)].first == Id) return k;
  return 0;
}

namespace {

// The local player's party holds the figure: as its leader or as one of its members.
bool InLocalParty(const TBasePlayer& f) {
  if (!Player) return false;
  return (f.TeamLeaderId != 0 && Player->Id == f.TeamLeaderId) || f.FindTeamMember(Player->Id) != 0;
}

}  // namespace

// The figure's own flag is set in any case; the local player's record and party window change only
// if the figure belongs to that party.
void TBasePlayer::SetTeamMarker() {
  TeamMarked = 1;
  if (!InLocalParty(*this)) return;
  Player->MarkedMemberId = Id;
  cs::Call(cs::PlayerHooks.RefreshPartyWindow);
}

void TBasePlayer::ClearTeamMarker() {
  TeamMarked = 0;
  if (!InLocalParty(*this)) return;
  Player->MarkedMemberId = 0;
  cs::Call(cs::PlayerHooks.RefreshPartyWindow);
}

// ---- Horse ----

void TBasePlayer::Mount(uint16_t HorseId) {
  SetAction(18);
  Riding = 1;
  // A second mount without a dismount reuses the horse object. MountHeight is copied after
  // SetHorse, so it has to be copied again whenever the horse changes.
  if (!Horse) Horse = std::make_unique<THorse>();
  Horse->SetHorse(HorseId);
  MountHeight = Horse->HorseHeight;
  HasMount = true;
}

void TBasePlayer::Dismount() {
  Riding = 0;
  Horse.reset();
  MountHeight = 0;
  HasMount = false;
  SetAction(Idle ? 8 : 0);
  if (Player && this == Player.get()) Player->RidingState = 0;
}

// ---- Stalls ----

void TBasePlayer::OpenItemStall(const std::string& Data, int32_t Index) {
  ItemStallOpen = 1;
  // The same text gives the title, cut to 14, and goes uncut to the sign.
  StallTitle = CutBig5(Data, 14);
  if (!StallItems) StallItems = std::make_unique<TVenderItem>();
  StallItems->SetSign(Data, Id, static_cast<uint8_t>(Index));
}

// Shares StallTitle with the item stall, so whichever stall opens last decides the title text.
void TBasePlayer::OpenGeneralStall(const std::string& Data, int32_t Index) {
  GeneralStallOpen = 1;
  StallTitle = CutBig5(Data, 14);
  if (!GeneralStallItems) GeneralStallItems = std::make_unique<TFNpcVenderItem>();
  GeneralStallItems->SetSign(Data, Id, static_cast<uint8_t>(Index));
}

void TBasePlayer::CloseItemStall() {
  ItemStallOpen = 0;
  StallTitle.clear();
  StallItems.reset();
}

void TBasePlayer::CloseGeneralStall() {
  GeneralStallOpen = 0;
  StallTitle.clear();
  GeneralStallItems.reset();
}

bool TBasePlayer::HasListedForm() const {
  switch (FormId) {
    case 16003:
    case 16005:
    case 22011:
    case 22012:
    case 25005:
    case 25006:
    case 35500:
    case 35501:
    case 35502:
    case 35503:
      return true;
    default:
      return false;
  }
}

// Answers only while the BeforeWorldEntry hook says yes; afterwards the value is neither stored
// nor sent.
void TBasePlayer::AnswerPresenceQuery(uint8_t Value) {
  if (!cs::Ask(cs::PlayerHooks.BeforeWorldEntry, false)) return;
  PresenceReply = Value;
  cs::Call(cs::PlayerHooks.SendPresence, Value);
}

// ---- Titles, bubble, waiting sign ----

void TBasePlayer::SetTitles(int16_t FirstId, int16_t SecondId) {
  // Everything is cleared first, so a FirstId of 0 removes both titles, whatever SecondId holds.
  TitleRec1 = TitleRec2 = 0;
  TitleId1 = TitleId2 = 0;
  TitleText.clear();
  if (FirstId == 0) return;
  TitleId1 = FirstId;
  TitleId2 = SecondId;
  TitleRec1 = cs::Ask(cs::PlayerHooks.TitleRecord, uint16_t{0}, FirstId);
  TitleRec2 = SecondId ? cs::Ask(cs::PlayerHooks.TitleRecord, uint16_t{0}, SecondId) : uint16_t{0};
  // With no record for the first id the ids stay set but the text stays empty, and TitleVisible
  // then hides the title.
  if (TitleRec1 == 0) return;
  std::string text = cs::Ask(cs::PlayerHooks.TitleName, std::string(), TitleRec1);
  if (TitleRec2 != 0) text = CutBig5(text + cs::Ask(cs::PlayerHooks.TitleName, std::string(), TitleRec2), 32);
  TitleText = CutBig5(text, 18);
}

// Breaks the text into six lines of at most 20, dropping the rest. Lines past the end of the text
// become empty, which wipes an older, longer message. While the local player fights, the old
// bubble is left untouched.
void TBasePlayer::SetChatBubble(const std::string& Text) {
  if (LocalPlayerFighting()) return;
  size_t at = 0;
  for (size_t line = 1; line <= 6; ++line) {
    const size_t n = at < Text.size() ? ChatFitLength(Text.substr(at), 20) : 0;
    ChatBubbleLines[line] = Text.substr(at, n);
    at += n;
  }
  ChatBubbleTick = cs::Ticks();
}

void TBasePlayer::ChatBubbleSize(int32_t& Width, int32_t& Height) const {
  // Eight pixels a column within 80 to 160: 5 columns give 80, 15 give 120. A second line means
  // the first was full, so the widest box is used.
  Width = std::clamp<int32_t>(8 * figure_canvas::ChatColumns(ChatBubbleLines[1]), 80, 160);
  if (!ChatBubbleLines[2].empty()) Width = 160;
  Height = 0;
  for (size_t line = 1; line <= 6; ++line)
    if (!ChatBubbleLines[line].empty()) Height += figure_canvas::ChatLineHeight(ChatBubbleLines[line]);
}

void TBasePlayer::StartWaiting() {
  WaitSignOn = 1;
  WaitSignFrame = 1;
  WaitSignTime = cs::Now();
}

// ---- Fireworks ----

bool TBasePlayer::LaunchFirework(int32_t Slot, uint8_t Value) {
  if (Slot < 1 || Slot > 3) return false;
  auto& light = FireworkLights[size_t(Slot)];
  const uint8_t stage = FireworkState[size_t(Slot)];
  // Stage 0 with a light is a firework still rising: only a finished one makes room.
  if (!(stage == 5 || (stage == 0 && !light))) return false;
  // At stage 5 the light may still be showing the last value; it is then taken over for the new
  // firework.
  if (!light) light = std::make_unique<TLight>();
  FireworkValue[size_t(Slot)] = Value;
  FireworkState[size_t(Slot)] = 0;
  // Slots 1, 2 and 3 start around 50 left of, at and 50 right of the figure, so simultaneous
  // fireworks stay apart. The position is in map coordinates.
  light->StartNumbered(10251, 40, 1, 4, 20, TLight::kPlayOnce, MapX + 50 * (Slot - 2) + Random(50),
                       MapY + 20 + Random(40), 255, true, static_cast<uint16_t>(30 + Random(30)), 0, 0, 0.36,
                       1, 1.0);
  return true;
}

void TBasePlayer::StepFirework(int32_t Slot) {
  if (Slot < 1 || Slot > 3) return;
  auto& light = FireworkLights[size_t(Slot)];
  if (!light) return;
  uint8_t& stage = FireworkState[size_t(Slot)];
  const int32_t ox = Map ? Map->ViewX : 0, oy = Map ? Map->ViewY : 0;
  const int32_t x = light->X, y = light->Y;
  bool held = false;
  if (light->Number != 0) {
    // The light is moved to screen coordinates for drawing only. Restoring the map position keeps
    // the firework fixed to the ground while the view scrolls.
    light->X -= ox;
    light->Y -= oy;
    held = !light->Draw();
    light->X = x;
    light->Y = y;
  }
  // Goes on only when the current animation has ended or the light has no number. The stages then
  // run: four bursts from stages 0 to 3, the value from stage 4, and removal at stage 5.
  if (light->Number != 0 && !held) return;
  if (stage >= 5) {
    light.reset();  // the value has been shown
    return;
  }
  if (stage == 4) {
    light->StartNumbered(10252, 4000, FireworkValue[size_t(Slot)], FireworkValue[size_t(Slot)], 6, 1, x, y,
                         255, false, 0, 0, 0, 0.36, 1, 1.0);
  } else {
    // Indexed by stages 0 to 3 only, as 4 and 5 are handled above.
    static constexpr uint32_t kDelays[] = {20, 20, 40, 60};
    const uint8_t first = static_cast<uint8_t>(5 + Random(7 + stage));
    light->StartNumbered(10251, kDelays[stage], first, 20, 20, TLight::kPlayOnce, x, y, 255, false, 50, 0, 0,
                         0.36, 1, 1.0);
  }
  ++stage;
}

void TBasePlayer::ClearFireworks() {
  // Stage 0 without a light is the free state that LaunchFirework accepts.
  for (size_t k = 1; k <= 3; ++k) {
    FireworkState[k] = 0;
    FireworkValue[k] = 0;
    FireworkLights[k].reset();
  }
}
