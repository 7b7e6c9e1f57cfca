/*
 * Moves, places, hides and describes the generals that walk behind a player figure. Owner finds
 * the player from OwnerSlot on each call and may return null, so the code that reads the owner's
 * trail, speed or fight state tests it first. PlaceOnTrail puts a general on its trail point and
 * fills route point 2, where MoveTowardTarget begins a route. Both drawing methods ask Hidden
 * first, and DrawNameOverlay then draws the talent light if UpdateTalentLight has created one.
 */
#include "characters/FollowNpc.h"

#include <cmath>
#include <cstdio>

#include "characters/CharacterSeams.h"
#include "characters/HumManage.h"
#include "characters/Light.h"
#include "characters/Player.h"
#include "runtime/Big5Text.h"

namespace cs = character_seams;

namespace {

constexpr const char* kRankLightNames[5] = {"", "LGold", "LSilver", "LCopper", "LBlueFire"};
constexpr const char* kBindIcons[3] = {"", "Icon_BLock", "Icon_RLock"};

const std::string& BindText(int index) {
  static const std::string texts[4] = {
      "", B5("已綁定 : 全屬性+3"), B5("已鎖定 : 異常武將，請聯絡客服人員處理"), B5("巳綁定(分紅): 全屬性+3")};
  return texts[index];
}

}  // namespace

TFollowNpc::TFollowNpc(int32_t Pick, int32_t Slot) : TBaseNpc(Pick), OwnerSlot(Slot) {
  Kind = kKindGeneral;
}

TFollowNpc::~TFollowNpc() = default;

TBasePlayer* TFollowNpc::Owner() const {
  if (OwnerSlot == 0) return Player.get();
  if (!HumManage || OwnerSlot < 1 || OwnerSlot > THumManage::kPlayers) return nullptr;
  return HumManage->Players[size_t(OwnerSlot)].get();
}

// The general's own fields are copied only when the source has a fitting kind and really is a
// TFollowNpc. Other sources give just the common look.
void TFollowNpc::AssignLook(const THuman& Source) {
  THuman::AssignLook(Source);
  if (Source.Kind != kKindGeneral && Source.Kind != 14) return;
  const auto* g = dynamic_cast<const TFollowNpc*>(&Source);
  if (!g) return;
  EffectBlocks = g->EffectBlocks;
  Vitality = g->Vitality;
  MaxVitality = g->MaxVitality;
  Talent = g->Talent;
  GeneralState = g->GeneralState;
  GeneralTimerEnd = g->GeneralTimerEnd;
  Loyalty = g->Loyalty;
  BindState = g->BindState;
  UnbindAt = g->UnbindAt;
  GeneralSkills = g->GeneralSkills;
  SkillSlotFlags = g->SkillSlotFlags;
  StrengthenLevel = g->StrengthenLevel;
  GeneralBytes = g->GeneralBytes;
}

void TFollowNpc::MoveTowardTarget() {
  if (RouteIndex != RouteLength) {
    // A route starts at point 2. After that the index moves on only when the figure stands exactly
    // on its target, and the kRouteMax bound keeps the next index within kRouteMax.
    if (RouteIndex == 0) {
      RouteIndex = 2;
      TargetX = RoutePoints[2][0];
      TargetY = RoutePoints[2][1];
    } else if (MapX == TargetX && MapY == TargetY && RouteIndex >= 1 && RouteIndex < kRouteMax) {
      ++RouteIndex;
      TargetX = RoutePoints[size_t(RouteIndex)][0];
      TargetY = RoutePoints[size_t(RouteIndex)][1];
    }
    Idle = 0;
    SpriteRow = DirectionTo(MapX, MapY, TargetX, TargetY);
  }
  THuman::MoveTowardTarget();
}

void TFollowNpc::PlaceOnTrail() {
  TBasePlayer* owner = Owner();
  if (!owner || Order < 1 || Order > 4) return;
  const auto& p = owner->FollowTrail[Order];
  // Position and target are set to the same point, so the general stands there instead of walking
  // to it.
  MapX = TargetX = p[0];
  MapY = TargetY = p[1];
  RoutePoints[2] = p;
  Speed = owner->Speed;
  MoveTick = cs::Ticks();
  SpriteRow = DirectionTo(p[0], p[1], owner->MapX, owner->MapY);
  // ShowName is also tested by DrawOnMap, so this hides the figure itself and not just its name.
  if (owner->PartyRole != 0) ShowName = 0;
}

bool TFollowNpc::VisibleByNameMode() const {
  // Only filter value 6 restricts the view, to generals whose owner shares the local player's
  // army. Army 0 means no match, even when both have 0.
  if (cs::Ask(cs::SceneHooks.FilterA, uint8_t{1}) != 6) return true;
  const TBasePlayer* owner = Owner();
  return Player && Player->ArmyId != 0 && owner && owner->ArmyId == Player->ArmyId;
}

bool TFollowNpc::Hidden() const {
  // The display settings apply only to other players' generals, and not while the local player
  // fights. The rules after this one also cover the local player's own generals.
  if (OwnerSlot != 0 && !LocalPlayerFighting() &&
      (!cs::Ask(cs::GeneralHooks.OtherPlayersShown, true) || !VisibleByNameMode()))
    return true;
  if (cs::Ask(cs::PlayerHooks.ActivityType, uint8_t{0}) == 2) return true;
  if (Player && Player->SceneNumber >= 48441 && Player->SceneNumber <= 48460) return true;
  const TBasePlayer* owner = Owner();
  return owner && (owner->FightState != 0 || owner->CityWarOut != 0);
}

void TFollowNpc::DrawOnMap() {
  if (Hidden() || CellAttr == 2 || !ShowName) return;
  Draw(1, 255, 0);
}

void TFollowNpc::DrawNameOverlay() {
  if (Hidden() || CellAttr == 2) return;
  DrawTalentLight();
  THuman::DrawNameOverlay();
}

void TFollowNpc::DrawTalentLight() {
  if (!ShowName || Talent >= 5 || !TalentLight) return;
  int32_t y = ScreenY - FigureHeight - 2;
  // With a FigureHeight of 80 the light sits at ScreenY - 82, and on map kind 0 at ScreenY - 32.
  if (Player && Player->MapKind == 0) y += FigureHeight / 2 + 10;
  if (Kind == kKindActor) y -= 50;
  // Half the name's width is taken as 4 pixels per byte, so a six-byte name puts the light 36
  // pixels left of ScreenX.
  TalentLight->X = ScreenX - 12 - 4 * static_cast<int32_t>(Name.size());
  TalentLight->Y = y;
  TalentLight->Draw();
}

void TFollowNpc::UpdateTalentLight() {
  if (Talent < 1 || Talent > 4) return;
  if (!TalentLight) TalentLight = std::make_unique<TLight>();
  // The position is left at 0, 0 because DrawTalentLight sets it before each draw.
  TalentLight->Start(kRankLightNames[Talent], 80, 1, 7, 7, 1, 0, 0, 255, true, 0, 0, 0, 0.36, 1, 1.0);
}

int32_t TFollowNpc::BindIconPicture() const {
  const int index = BindState & kLocked ? 2 : BindState & (kBound | kBoundWithShare) ? 1 : 0;
  if (index == 0) return -1;
  return cs::Ask(cs::PictureHooks.Find, -1, std::string(kBindIcons[index]));
}

void TFollowNpc::BindStateText(std::string& Text) const {
  int index = 0;
  // The later tests win: locked goes before bound with share, and that before plainly bound. Flags
  // 1 and 4 together select text 3.
  if (BindState & kBound) index = 1;
  if (BindState & kBoundWithShare) index = 3;
  if (BindState & kLocked) index = 2;
  Text = BindText(index);
  const double now = cs::Ticks();
  if (now >= UnbindAt) return;
  Text += "\r" + B5("解除綁定倒數:");
  // UnbindAt and the tick count are in milliseconds. With 93784000 left, whole is 1 and the
  // remainder reads 2:03:04.
  const double days = (UnbindAt - now) / 86400000.0;
  const double whole = std::floor(days);
  char buf[32];
  if (whole != 0) {
    std::snprintf(buf, sizeof buf, B5("%d天").c_str(), static_cast<int>(whole));
    Text += buf;
    Text += " ";
  }
  // The time of day of the remainder as h:nn:ss, to the nearest millisecond as a clock would.
  const auto ms = static_cast<int64_t>(std::llround((days - whole) * 86400000.0));
  // The remainder can round up to a full day; the modulo then shows 0:00:00 instead of 24:00:00.
  const int64_t seconds = ms / 1000 % 86400;
  std::snprintf(buf, sizeof buf, "%d:%02d:%02d", static_cast<int>(seconds / 3600),
                static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
  Text += buf;
}

void TFollowNpc::MarkOnStall() {
  OnStall = 1;
  for (int i = 1; i <= 13; ++i)
    if (Equip[size_t(i)].ItemId() != 0) Equip[size_t(i)].LockedMark = 1;
}

void TFollowNpc::UnmarkOnStall() {
  OnStall = 0;
  for (int i = 1; i <= 13; ++i) Equip[size_t(i)].LockedMark = 0;
}
