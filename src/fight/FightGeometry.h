#pragma once
#include <array>
#include <cstdint>

class TFightHum;

// Points and target lists over the fight field that skill scripts, light steps and auto-play use.
namespace fight_geometry {

struct TPoint {
  int32_t X = 0, Y = 0;
  bool operator==(const TPoint&) const = default;
};

// The field's slanted axis: its slope and cosine, and the sine FreePointOnAxis uses.
constexpr double kSlope = 0.5188;
constexpr double kCos = 0.8876524055926063;
constexpr double kSin = 0.4605140680214441;

// A point from an anchor fighter's slot by kind 0..6; X and Y come offset by 2000.
TPoint PointFromAnchor(int AnchorSlot, uint8_t Kind, int32_t X, bool Relative, int32_t Y);
TPoint FreePointNear(const TFightHum& Fighter, int32_t DX, int32_t DY);
TPoint FreePointOnAxis(const TFightHum& Fighter, uint8_t Direction, int32_t Distance, int32_t DY);

// The occupied places an area kind 1..8 covers around a target slot, in order (at most 10).
struct TTargets {
  int Count = 0;
  std::array<uint8_t, 10> Slots{};
};
TTargets TargetsByArea(uint8_t AreaKind, int TargetSlot);

// A move a round record asks of a fighter: 1 run, 2 jump, 3 set, others only a turn.
void MoveByRecord(TFightHum& Fighter, uint8_t MoveKind, int32_t X, bool Turn, int32_t Y);

}  // namespace fight_geometry
