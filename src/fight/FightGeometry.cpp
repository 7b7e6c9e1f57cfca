/*
 * Works out where skill effects and fighters should stand, and which slots an area hit covers.
 * PointFromAnchor takes offsets biased by 2000, mirrors them by side, and hands kinds 5 and 6 to
 * the free-point helpers, which test spots against FighterNear until one is clear. TargetsByArea
 * walks places through FighterAt and keeps to the target's own half of the field. Without a
 * FightField the free-point helpers and TargetsByArea give back empty results.
 */
#include "fight/FightGeometry.h"

#include <cmath>
#include <cstdlib>

#include "fight/FightChance.h"
#include "fight/FightField.h"

namespace fc = fight_chance;

namespace fight_geometry {

namespace {

constexpr int32_t kOffset = 2000;

// Candidates around a base point: the base, then +g, -g steps of (StepX, -StepY) in turn.
template <typename Free>
TPoint FirstFree(TPoint Base, int32_t StepX, int32_t StepY, Free&& IsFree) {
  // g runs 0, 1, 1, 2, 2 and so on, so the search widens evenly both ways and ends at +100 steps.
  // If every spot is taken the base comes back, so the result can still be occupied.
  for (int i = 1; i <= 200; ++i) {
    const int g = i / 2;
    TPoint p = Base;
    if (i > 1) {
      const int sign = i % 2 == 0 ? 1 : -1;
      p.X += sign * g * StepX;
      p.Y -= sign * g * StepY;
    }
    if (IsFree(p)) return p;
  }
  return Base;
}

}  // namespace

TPoint FreePointNear(const TFightHum& F, int32_t DX, int32_t DY) {
  if (!FightField) return {};
  const bool side1 = F.Side == 1;
  const auto& place = side1 ? FightField->Place(2, 2) : FightField->Place(1, 2);
  const TPoint base =
      side1 ? TPoint{place.X + DX - 67, place.Y + DY - 35} : TPoint{place.X + DX + 67, place.Y + DY + 35};
  return FirstFree(base, 31, 15, [](TPoint p) { return FightField->FighterNear(p.X, p.Y) < 0; });
}

TPoint FreePointOnAxis(const TFightHum& F, uint8_t Direction, int32_t Distance, int32_t DY) {
  if (!FightField) return {};
  const int32_t x = F.ScreenX, y = F.ScreenY;
  const int32_t cx = fc::Round(Distance * kCos), cy = fc::Round(Distance * kSin);
  TPoint base{x, y};
  switch (Direction) {
    case 1:
      base = {x - cx, y - cy};
      break;
    case 2:
      base = {x + cx, y + cy};
      break;
    case 3:
      base = {x - 13, y + 7};
      break;
    case 4:
      base = {x + 13, y - 7};
      break;
    default:
      break;
  }
  // Fighters in columns 0 and 1 get the point reflected through their own position: direction 1 at
  // distance 100 is (-89, -46) for columns 2 and 3, and (+89, +46) here.
  if (F.Column <= 1) base = {2 * x - base.X, 2 * y - base.Y};
  // The test looks DY lower, but the point returned leaves DY out; PointFromAnchor adds it
  // afterwards.
  return FirstFree(base, 13, 7, [DY](TPoint p) { return FightField->FighterNear(p.X, p.Y + DY) < 0; });
}

TPoint PointFromAnchor(int AnchorSlot, uint8_t Kind, int32_t X, bool Relative, int32_t Y) {
  const int32_t y = Y - kOffset;
  if (Kind == 0) return {X - kOffset, y};
  if (!FightField || AnchorSlot < 0 || AnchorSlot >= TFightField::kSlots) return {};
  const TFightHum& a = FightField->Fighter(AnchorSlot);
  // Reflects X about 2000: 2050, an offset of +50, becomes 1950, an offset of -50.
  const auto mirrored = [&](uint8_t onSide) { return a.Side == onSide ? 2 * kOffset - X : X; };
  switch (Kind) {
    case 1:
    case 2:
    case 3:
    case 4: {
      const bool fromPlace = Kind >= 3;
      const uint8_t mirrorSide = Kind % 2 == 1 ? 2 : 1;
      const int32_t x = mirrored(mirrorSide) - kOffset;
      // A jumping anchor counts from the height where its jump began, so the point doesn't follow
      // the leap.
      int32_t ax = a.ScreenX, ay = a.Jumping ? a.SavedScreenY : a.ScreenY;
      if (fromPlace) a.PlacePoint(ax, ay);
      TPoint p;
      p.X = fc::Round(x * kCos) + ax;
      // Follows the slanted axis from the anchor before adding Y: 89 pixels to the right puts it
      // about 46 lower.
      p.Y = ay - fc::Round(ax * kSlope) + fc::Round(p.X * kSlope) + y;
      if (Relative && !fromPlace) {
        p.X -= a.ScreenX;
        p.Y -= a.ScreenY;
      }
      return p;
    }
    case 5:
      return FreePointNear(a, fc::Round((mirrored(2) - kOffset) * kCos), y);
    case 6: {
      const int32_t x = mirrored(1);
      // Since x is already mirrored for side 1, an X above 2000 gives direction 1 on both sides.
      const uint8_t direction = (x > kOffset && a.Side == 2) || (x < kOffset && a.Side == 1) ? 1 : 2;
      TPoint p = FreePointOnAxis(a, direction, std::abs(x - kOffset), y);
      p.Y += y;
      return p;
    }
    default:
      return {};
  }
}

TTargets TargetsByArea(uint8_t AreaKind, int TargetSlot) {
  TTargets out;
  if (!FightField || TargetSlot < 0 || TargetSlot >= TFightField::kSlots) return out;
  const TFightHum& t = FightField->Fighter(TargetSlot);
  const int col = t.Column, row = t.Row;
  if (col >= TFightField::kColumns || row >= TFightField::kRows) return out;
  const bool leftSide = col <= 1;
  const int sideCols[2] = {leftSide ? 1 : 2, leftSide ? 0 : 3};
  static constexpr int kSweep[5] = {2, 1, 3, 0, 4};
  const auto add = [&](int c, int r) {
    if (out.Count >= 10 || c < 0 || c >= TFightField::kColumns || r < 0 || r >= TFightField::kRows) return;
    // Neighbours across the middle are left out: for a target in column 1, column 2 is dropped.
    if ((c <= 1) != leftSide) return;
    const int s = FightField->FighterAt(c, r);
    if (s < 0) return;
    for (int i = 0; i < out.Count; ++i)
      if (out.Slots[i] == s) return;
    out.Slots[out.Count++] = static_cast<uint8_t>(s);
  };
  switch (AreaKind) {
    case 1:
      add(col, row);
      break;
    case 2:
      for (int c : sideCols) add(c, row);
      break;
    case 3:
      add(col, row);
      add(col, row - 1);
      add(col, row + 1);
      break;
    case 5:
      add(col, row);
      add(col - 1, row);
      add(col + 1, row);
      add(col, row - 1);
      add(col, row + 1);
      break;
    // The block is read column by column, so unlike kinds 3 and 5 the target isn't singled out to
    // go first.
    case 6:
      for (int dc = -1; dc <= 1; ++dc)
        for (int dr = -1; dr <= 1; ++dr) add(col + dc, row + dr);
      break;
    case 7:
      for (int r : kSweep) add(col, r);
      break;
    case 8:
      for (int c : sideCols)
        for (int r : kSweep) add(c, r);
      break;
    default:
      break;
  }
  return out;
}

void MoveByRecord(TFightHum& F, uint8_t MoveKind, int32_t X, bool Turn, int32_t Y) {
  if (TFightHum::IsFixedBody(F.BodyId)) return;
  switch (MoveKind) {
    case 1:
      F.StartRun(X, Y, Turn);
      break;
    case 2:
      F.StartJump(X, Y, Turn);
      break;
    case 3:
      F.StartSet(X, Y, Turn);
      break;
    default:
      F.SpriteRow = F.RowToward(X, Y);
      break;
  }
}

}  // namespace fight_geometry
