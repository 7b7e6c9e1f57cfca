/*
 * Runs small sprite effects: it finds or loads a picture, moves the sprite and plays its frames.
 * Start sets up the state; after that Update moves a flying light by the time since its last step,
 * and Draw paints the current frame and advances the counter. Number tells whether the light is
 * live: Update and Draw set it to 0 when a flight or a single play ends, and Draw then paints
 * nothing. Clock values are fractions of a day, so kMsPerDay turns their differences into
 * milliseconds.
 */
#include "characters/Light.h"

#include <cmath>
#include <cstdlib>

#include "characters/CharacterSeams.h"
#include "characters/FigureSteps.h"
#include "render/Se_CachePicDB.h"
#include "runtime/MemoLines.h"

namespace {
constexpr double kMsPerDay = 86400000.0;

int FindOrLoad(const std::string& Name) {
  if (!Se_CachePicDB) return -1;
  int index = Se_CachePicDB->FindPicture(Name);
  if (index < 0) {
    Se_CachePicDB->LoadFromArchive(Name, 0);
    // The index is looked up again after the load; if the picture is still not found it stays
    // negative, and Draw skips it.
    index = Se_CachePicDB->FindPicture(Name);
  }
  return index;
}
}  // namespace

TLight::TLight() : FrameTime(character_seams::Now()) {}

bool TLight::Start(const std::string& Name, uint32_t Delay, uint8_t First, uint8_t Last, uint8_t PerPicture,
                   uint8_t MotionKind, int32_t StartX, int32_t StartY, uint8_t DrawLevel, bool Looping,
                   uint16_t YOffset, int32_t ToX, int32_t ToY, double PixelsPerMs, uint8_t Arc,
                   double Scale) {
  // Frames count from 1 and the height is divided by the count: a zero names no frame.
  if (PerPicture == 0 || First == 0 || Last == 0) {
    Memo1.Add("light " + Name + ": no frames");
    Number = 0;
    Motion = 0;
    return false;
  }
  // A number given by StartNumbered is kept; otherwise 1 marks the light as live, because 0 means
  // ended.
  if (Number == 0) Number = 1;
  PictureName = Name;
  DelayMs = Delay;
  Level = DrawLevel;
  Loop = Looping;
  OffsetY = YOffset;
  FirstFrame = First;
  LastFrame = Last;
  FramesPerPicture = PerPicture;
  Speed = PixelsPerMs;
  ArcDirection = Arc;
  Picture = FindOrLoad(Name);
  if (Picture >= 0) {
    FrameWidth = Se_CachePicDB->PictureWidth(Picture);
    FrameHeight = Se_CachePicDB->PictureHeight(Picture) / PerPicture;
  } else {
    FrameWidth = FrameHeight = 0;
  }
  // Must follow the frame sizes above, since the scaled size is computed from them.
  SetScale(Scale);
  X = StartX;
  Y = StartY;
  // A flight started at (0, 0) keeps its previous target, and an arc gets no new jump length or
  // shadow.
  const bool fromOrigin = StartX == 0 && StartY == 0;
  if ((MotionKind == kFlyAndEnd || MotionKind == kFlyAndStay) && !fromOrigin) {
    TargetX = ToX;
    TargetY = ToY;
  }
  if (MotionKind == kArcAndEnd && !fromOrigin) {
    TargetX = ToX;
    TargetY = ToY;
    JumpLength = static_cast<uint16_t>(RoundEven(std::hypot(ToX - StartX, ToY - StartY)));
    ShadowPicture = FindOrLoad("Shadow");
  }
  Motion = MotionKind;
  LastX = X;
  LastY = Y;
  MoveTime = FrameTime = character_seams::Now();
  ShowShadow = true;
  Counter = 0;
  return true;
}

bool TLight::StartNumbered(int32_t No, uint32_t Delay, uint8_t First, uint8_t Last, uint8_t PerPicture,
                           uint8_t MotionKind, int32_t StartX, int32_t StartY, uint8_t DrawLevel,
                           bool Looping, uint16_t YOffset, int32_t ToX, int32_t ToY, double PixelsPerMs,
                           uint8_t Arc, double Scale) {
  Number = No;
  return Start("L" + std::to_string(No), Delay, First, Last, PerPicture, MotionKind, StartX, StartY,
               DrawLevel, Looping, YOffset, ToX, ToY, PixelsPerMs, Arc, Scale);
}

void TLight::SetScale(double Scale) {
  ScaleFactor = Scale;
  Scaled = Scale != 1.0;
  if (Scaled) {
    ScaledWidth = RoundEven(FrameWidth * Scale);
    ScaledHeight = RoundEven(FrameHeight * Scale);
  }
}

void TLight::Update() {
  if (Motion != kFlyAndEnd && Motion != kArcAndEnd && Motion != kFlyAndStay) return;
  // Arrival is tested before the step, so a light that reaches its target in this call ends only
  // in the next Update.
  Arrived = X == TargetX && Y == TargetY;
  if (Arrived && Motion != kFlyAndStay) {
    Number = 0;
    Motion = 0;
    return;
  }
  const double now = character_seams::Now();
  const double elapsed = RoundEven((now - MoveTime) * kMsPerDay);
  MoveTime = now;
  StepTowardTarget(X, Y, TargetX, TargetY, Speed, elapsed);
  LastX = X;
  LastY = Y;
}

uint8_t TLight::CurrentFrame() const {
  // A range may run backwards: FirstFrame 6, LastFrame 1 and Counter 2 give frame 4.
  return static_cast<uint8_t>(LastFrame >= FirstFrame ? FirstFrame + Counter : FirstFrame - Counter);
}

bool TLight::Draw() {
  if (Number == 0 || (X <= 0 && Y <= 0)) return true;
  // The arc height is added to Y for painting only. Y is put back before returning, because Update
  // steps along the straight line from it.
  const int32_t keptY = Y;
  const bool arc = Motion == kArcAndEnd;
  if (arc) {
    if (Se_CachePicDB && ShadowPicture >= 0) Se_CachePicDB->DrawHalfBlend(ShadowPicture, X, Y);
    const double remaining = std::hypot(TargetX - LastX, TargetY - LastY);
    const int32_t a = JumpArcHeight(JumpLength, remaining);
    Y += ArcDirection == 2 ? a : -a;
  }
  const int32_t frame = CurrentFrame();
  // Frame 3 of height 40 covers rows 80 to 120 of the picture.
  const TRect src{0, (frame - 1) * FrameHeight, FrameWidth, frame * FrameHeight};
  int32_t px = X + ExtraX, py = Y + OffsetY + ExtraY;
  if (FollowEffectOffset) {
    px -= effect_view::OffsetX;
    py -= effect_view::OffsetY;
  }
  if (Se_CachePicDB && Picture >= 0 && FrameHeight > 0) {
    if (Scaled) {
      const TRect dest{px - ScaledWidth / 2, py - ScaledHeight, px - ScaledWidth / 2 + ScaledWidth, py};
      Se_CachePicDB->StretchDraw(Picture, dest, src, nullptr, Level);
    } else if (Level == 255) {
      Se_CachePicDB->DrawPartMasked(Picture, px - FrameWidth / 2, py - FrameHeight, src, nullptr, Mirrored);
    } else {
      Se_CachePicDB->DrawPartAdditive(Picture, px - FrameWidth / 2, py - FrameHeight, src, Level, Mirrored);
    }
  }
  bool result = true;
  const double now = character_seams::Now();
  if ((now - FrameTime) * kMsPerDay > DelayMs) {
    FrameTime = now;
    ++Counter;
    const int span = std::abs(int(LastFrame) - int(FirstFrame));
    // Frames 1 to 6 have a span of 5, so Counter 6 is the first past the end. Both ends are at
    // least 1, so the span is at most 254 and the byte cannot wrap here.
    if (Counter > span) {
      if (Motion == kPlayOnce) {
        Number = 0;
        Motion = 0;
      } else if (Loop) {
        Counter = 0;
      } else {
        Counter = static_cast<uint8_t>(span);
        result = false;
      }
    }
  }
  if (arc) Y = keptY;
  return result;
}
