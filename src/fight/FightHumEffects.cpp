#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "fight/FightChance.h"
#include "fight/FightField.h"
#include "fight/FightHum.h"

namespace fc = fight_chance;

namespace {

bool EffectStepDue(uint32_t& Tick, uint32_t Ms) {
  const uint32_t now = fc::Ticks();
  if (now - Tick < Ms) return false;
  Tick = now;
  return true;
}

constexpr int32_t kFlyRise = 300;     // px, as high as a flight out of the fight
constexpr int32_t kFlyTrailGap = 20;  // px the second copy of a fly trails the first
constexpr double kEffectSpeed = 0.24;  // px per ms of the dodge and the fly

}  // namespace

void TFightHum::FollowWithTrail(uint32_t& Tick) {
  const bool standing = ScreenX == TargetX && ScreenY == TargetY;
  const int32_t lift = Jumping ? SavedScreenY - LiftedScreenY : 0;
  const auto& head = TrailPoints[0];
  const bool far = std::abs(head[0] - ScreenX) >= 30 || std::abs(head[1] - (ScreenY - lift)) >= 30;
  if (standing ? EffectStepDue(Tick, 40) : far) ShiftTrail(ScreenX, ScreenY);
}

void TFightHum::LungePoints(uint8_t C, uint8_t R, uint8_t Phase, int32_t& X1, int32_t& Y1, int32_t& X2,
                            int32_t& Y2) const {
  int32_t px = 0, py = 0;
  PlacePointFor(C, R, 0, 0, px, py);
  const double mx = (ScreenX + px) / 2.0, my = (ScreenY + py) / 2.0;
  const double len = std::hypot(px - ScreenX, py - ScreenY);
  const int32_t a = static_cast<int32_t>(len / 2) / 3;
  const double ux = len > 0 ? (px - ScreenX) / len : 0, uy = len > 0 ? (py - ScreenY) / len : 0;
  X1 = fc::Round(mx + Phase * a * ux);
  Y1 = fc::Round(my + Phase * a * uy);
  X2 = fc::Round(mx - Phase * a * ux);
  Y2 = fc::Round(my - Phase * a * uy);
}

namespace {

// Every effect starts from the fighter's own point, with its afterimage kind (0 none).
void RestartEffect(TFightHum& F, uint8_t Trail) {
  F.EffectTick = fc::Ticks();
  F.EffectShaken = F.EffectBack = 0;
  F.TrailKind = Trail;
  F.EffectTrail = Trail != 0;
  F.TrailCount = F.TrailPhase = 0;
  for (auto& p : F.TrailPoints) p = {F.ScreenX, F.ScreenY};
  F.EffectHomeX = F.ScreenX;
  F.EffectHomeY = F.ScreenY;
}

int32_t EffectToward(int32_t From, int32_t To, int32_t Step) {
  return To > From ? std::min(From + Step, To) : std::max(From - Step, To);
}

}  // namespace

void TFightHum::EndEffect() {
  if (EffectTrail) TrailKind = 0;
  EffectTrail = 0;
  EffectShaken = 0;
  EffectKind = 0;
}

void TFightHum::StepEffect() {
  switch (EffectKind) {
    case 2:
      return StepShake(false);
    case 3:
      return StepAfterimage(false);
    case 4:
      return StepSoul(false);
    case 5:
      return StepSplit(false, EffectSlot, EffectPosition);
    case 6:
      return StepDodge(false);
    case 7:
      return StepFly(false);
    default:
      // Another kind chosen (none, spin) ends the afterimages of the last.
      if (EffectTrail) {
        TrailKind = 0;
        EffectTrail = 0;
      }
  }
}

// The figure is drawn every 80 ms alternately on its point and 12 px off it.
void TFightHum::StepShake(bool Restart) {
  if (Restart) return RestartEffect(*this, 0);
  if (EffectStepDue(EffectTick, 80)) EffectShaken ^= 1;
}

// Copies at the last six points the fighter passed, one every 30 px of a walk or jump.
void TFightHum::StepAfterimage(bool Restart) {
  if (Restart) return RestartEffect(*this, 3);
  FollowWithTrail(EffectTick);
}

// The soul drifts back out of the body over 21 steps of 20 ms, faint both, then stays apart.
void TFightHum::StepSoul(bool Restart) {
  if (Restart) RestartEffect(*this, 4);
  if (TrailCount < 21 && EffectStepDue(EffectTick, 20)) ++TrailCount;
  TrailPoints[0] = {ScreenX, ScreenY};
  AxisPoint(1, 2 * TrailCount + 15, TrailPoints[1][0], TrailPoints[1][1]);
}

// Two halves stand mirrored about the point halfway to the place, further apart in the second phase;
// every 40 ms a counter runs 1..6, and after two rounds of it the split ends.
void TFightHum::StepSplit(bool Restart, uint8_t Slot, uint8_t Position) {
  if (Restart) {
    RestartEffect(*this, 5);
    EffectSlot = Slot;
    EffectPosition = Position;
    TrailPhase = 1;
  } else if (EffectStepDue(EffectTick, 40) && ++TrailCount > 6) {
    TrailCount = 1;
    if (++TrailPhase > 2) return EndEffect();
  }
  TrailPoints[0] = {ScreenX, ScreenY};
  LungePoints(EffectSlot, EffectPosition, TrailPhase, TrailPoints[1][0], TrailPoints[1][1], TrailPoints[2][0],
              TrailPoints[2][1]);
}

// The fighter steps 44 px aside and 23 px back and returns, faint copies every 20 px behind it.
void TFightHum::StepDodge(bool Restart) {
  if (Restart) return RestartEffect(*this, 6);
  const uint32_t now = fc::Ticks();
  const int32_t step = std::max(1, fc::Round((now - EffectTick) * kEffectSpeed));
  EffectTick = now;
  const int32_t sign = FacingFromRow() == 1 ? 1 : -1;
  const int32_t goalX = EffectBack ? EffectHomeX : EffectHomeX + sign * 44;
  const int32_t goalY = EffectBack ? EffectHomeY : EffectHomeY + sign * 23;
  auto& at = TrailPoints[1];
  at = {EffectToward(at[0], goalX, step), EffectToward(at[1], goalY, step)};
  if (std::abs(at[0] - TrailPoints[2][0]) > 19 || std::abs(at[1] - TrailPoints[2][1]) > 19) {
    for (size_t i = TrailPoints.size() - 1; i > 1; --i) TrailPoints[i] = TrailPoints[i - 1];
  }
  TrailPoints[0] = {ScreenX, ScreenY};
  if (at[0] != goalX || at[1] != goalY) return;
  if (!EffectBack) {
    EffectBack = 1;
    return;
  }
  EndEffect();
}

// The fighter, lying, rises faint 300 px with a second copy 20 px below, then is back as it was.
void TFightHum::StepFly(bool Restart) {
  if (Restart) {
    EffectAction = Action;
    RestartEffect(*this, 7);
    SetAction(26);
    return;
  }
  const int32_t rise = std::min(kFlyRise, fc::Round((fc::Ticks() - EffectTick) * kEffectSpeed));
  TrailPoints[0] = {ScreenX, ScreenY - rise};
  TrailPoints[1] = {ScreenX, ScreenY - std::max(0, rise - kFlyTrailGap)};
  if (rise < kFlyRise) return;
  EndEffect();
  SetAction(EffectAction);
}
