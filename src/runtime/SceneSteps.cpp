/*
 * Whole-pixel movement for jumps and effects: every distance is rounded half to even before it is
 * used.
 */
#include "runtime/SceneSteps.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

int32_t RoundEven(double X) {
  return static_cast<int32_t>(std::nearbyint(X));
}

int32_t JumpArcHeight(double Length, double Remaining) {
  // The added 0.001 keeps a zero length from dividing by zero. At the middle a is 180, and 180 -
  // 97.2 = 82.8 rounds to 83.
  const int32_t l = RoundEven(Length), d = RoundEven(Remaining);
  const int32_t a = RoundEven((0.5 - std::fabs(d / (l + 0.001) - 0.5)) * 360);
  return RoundEven(a - 0.003 * a * a);
}

namespace {
int32_t Toward(int32_t From, int32_t To, int32_t By) {
  if (From < To) return From + By;
  if (From > To) return From - By;
  return From;
}
}  // namespace

bool StepTowardTarget(int32_t& X, int32_t& Y, int32_t TargetX, int32_t TargetY, double Speed,
                      double ElapsedMs) {
  const int32_t d = RoundEven(ElapsedMs * Speed);
  const int32_t dx = std::abs(TargetX - X), dy = std::abs(TargetY - Y);
  if (d > dx && d > dy) {
    X = TargetX;
    Y = TargetY;
    return true;
  }
  const double big = std::max(dx, dy), small = std::min(dx, dy);
  const double r = big / (small + 0.001);
  // The shorter axis moves in proportion: dx 30, dy 10, d 6 gives r near 3 and minor 2.
  const int32_t minor = std::min(d, RoundEven(d / (r + 0.001)));
  if (dx >= dy) {
    X = Toward(X, TargetX, d);
    Y = Toward(Y, TargetY, minor);
  } else {
    Y = Toward(Y, TargetY, d);
    X = Toward(X, TargetX, minor);
  }
  return false;
}
