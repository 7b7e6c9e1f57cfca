#pragma once
#include <cstdint>

// Shared steps of figures and scene effects.

// Rounds to the nearest integer, halves to the even neighbour.
int32_t RoundEven(double X);

// Lift of a jump of length Length (pixels) with Remaining pixels still to go: 0 at both ends, 83
// at the middle.
int32_t JumpArcHeight(double Length, double Remaining);

// One straight-line step of a scene effect toward (TargetX, TargetY) at Speed px/ms over ElapsedMs.
// The speed applies along the longer axis. Returns true when the point reached the target.
bool StepTowardTarget(int32_t& X, int32_t& Y, int32_t TargetX, int32_t TargetY, double Speed,
                      double ElapsedMs);
