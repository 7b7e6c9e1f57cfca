/*
 * Builds the scene's map NPC figures from their roles and owns them, while the registry HumManage
 * holds raw pointers to slots 1..100. Enter and Clear therefore both call Publish after changing
 * slots_, which copies the pointers again so that none is left to a destroyed figure. Without
 * HumManage nothing is published and the figures exist only here.
 */
#include "characters/MapNpcFigures.h"

#include "characters/CharacterSeams.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "map/EventRecords.h"
#include "map/Map.h"

namespace cs = character_seams;

namespace {

constexpr uint16_t kTreasureNpc = 38010;
constexpr uint16_t kWideNpc = 15166;
constexpr int kPatrolPoints = 30;

// Cells count from 1, so cell 1 lies on the origin itself and cell 3 two cell widths past it.
int32_t CellPixel(int32_t cell, int32_t origin) {
  return (cell - 1) * TMap::kCellPixels + origin;
}

// NPC 15166 stands on a wide base: the 3 x 3 cells round its cell and the cell two rows below.
void MarkWideBase(int32_t x, int32_t y) {
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      TMapNpc::MarkCell(x + dx * TMap::kCellPixels, y + dy * TMap::kCellPixels, true);
  TMapNpc::MarkCell(x, y + 2 * TMap::kCellPixels, true);
}

}  // namespace

TMapNpcFigures::~TMapNpcFigures() {
  Clear();
}

TMapNpc* TMapNpcFigures::At(int Slot) const {
  return Slot >= 0 && Slot <= kSlots ? slots_[size_t(Slot)].get() : nullptr;
}

void TMapNpcFigures::Publish() {
  if (!HumManage) return;
  int count = 0;
  for (int i = 1; i <= kSlots; ++i) {
    HumManage->MapNpcs[size_t(i)] = slots_[size_t(i)].get();
    // The count is the highest filled slot, not the number of figures: with slots 2 and 5 filled
    // it is 5, so a loop up to it can still meet null pointers.
    if (slots_[size_t(i)]) count = i;
  }
  HumManage->MapNpcCount = count;
}

void TMapNpcFigures::Clear() {
  for (auto& s : slots_) s.reset();
  Publish();
}

// Slot must be 0..100, as it indexes the array directly; a figure already there is destroyed.
TMapNpc& TMapNpcFigures::Enter(int Slot, const TRole& Role, int32_t OriginX, int32_t OriginY) {
  auto& slot = slots_[size_t(Slot)];
  slot = std::make_unique<TMapNpc>(kFirstPick + Slot);
  TMapNpc& npc = *slot;
  Publish();
  if (Slot == 0) return npc;
  npc.RoleHasTriggerRange = Role.HasTriggerRange();
  npc.RoleHasWalkInAreas = Role.HasWalkInAreas();
  npc.LoadNpcLook(Role.NpcNo);
  const uint16_t mapNo = Player ? Player->MapNo : 0;
  npc.ApplyMapKind(mapNo);
  const int32_t x = Role.X + OriginX, y = Role.Y + OriginY;
  npc.THuman::PlaceAt(x, y);
  if (Map) {
    npc.ScreenX = x - Map->ViewX;
    npc.ScreenY = y - Map->ViewY;
  }
  npc.SpriteRow = Role.HasTriggerRange() ? 4 : Role.Facing;
  npc.SetAction(8);
  npc.ClickRange = Role.TriggerRange;
  npc.RouteLength = 0;
  // A SpeedFactor of 5 keeps the speed as it is (0.5 * 5 / 2.5 = 1); 10 doubles it.
  npc.Speed = npc.Speed * 0.5 * Role.SpeedFactor / 2.5;
  npc.Mode = Role.WalkMode;
  npc.PatrolKind = Role.WalkEndMode;
  npc.PauseMs = Role.StepPause;
  // NPC 38010 keeps its HideMode, whatever the role's flags say, while the player's EnterMapFlag
  // is set.
  const bool visibilityApplies = Role.NpcNo != kTreasureNpc || !Player || Player->EnterMapFlag == 0;
  if (visibilityApplies) {
    if (Role.HiddenAtStart == 1)
      npc.HideMode = 1;
    else if (Role.ShownAtStart == 1)
      npc.HideMode = 0;
  }
  if (Role.Sitting == 1) {
    npc.SetAction(26);
    npc.Frame = 3;
  }
  // Tested after HideMode is settled, so a hidden figure marks no cell.
  if (Role.WalkMode == 1 && !Role.HasWalkInAreas() && npc.HideMode != 1) {
    TMapNpc::MarkCell(x, y, true);
    if (Role.NpcNo == kWideNpc) MarkWideBase(x, y);
  }
  if (Role.WalkMode == 3 && Role.Points.size() >= 2) {
    npc.WanderRect = {CellPixel(Role.Points[1].Column, OriginX), CellPixel(Role.Points[1].Row, OriginY),
                      Role.Points[0].Column * TMap::kCellPixels, Role.Points[0].Row * TMap::kCellPixels};
    npc.WanderRoute();
    npc.RouteLength = kPatrolPoints;
  }
  if (Role.WalkMode == 4) {
    // Point 0 is skipped: four points fill RoutePoints 1..3 and leave RouteLength at 3. Points
    // past 30 are dropped.
    for (size_t j = 1; j < Role.Points.size() && j <= size_t(kPatrolPoints); ++j) {
      npc.RoutePoints[j] = {CellPixel(Role.Points[j].Column, OriginX),
                            CellPixel(Role.Points[j].Row, OriginY)};
      ++npc.RouteLength;
    }
  }
  if (npc.HideMode == 0 && npc.RoleHasTriggerRange) npc.AppearTick = cs::Ticks();
  return npc;
}
