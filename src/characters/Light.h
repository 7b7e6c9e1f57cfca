#pragma once
#include <cstdint>
#include <string>

#include "render/Rect.h"
#include "runtime/EffectView.h"

// A small animated sprite from one picture whose frames are stacked top to bottom: it stays, plays
// once, flies straight to a target or in an arc with a shadow. Timing runs on the date-time clock.
class TLight {
 public:
  enum : uint8_t { kPlayOnce = 2, kFlyAndEnd = 3, kArcAndEnd = 4, kFlyAndStay = 5 };

  TLight();
  virtual ~TLight() = default;

  // False (with a memo line) for a set-up that names no frame; the light then stays ended.
  bool Start(const std::string& Name, uint32_t DelayMs, uint8_t First, uint8_t Last, uint8_t PerPicture,
             uint8_t Motion, int32_t X, int32_t Y, uint8_t Level, bool Loop, uint16_t OffsetY,
             int32_t TargetX, int32_t TargetY, double Speed, uint8_t ArcDirection, double Scale);
  bool StartNumbered(int32_t Number, uint32_t DelayMs, uint8_t First, uint8_t Last, uint8_t PerPicture,
                     uint8_t Motion, int32_t X, int32_t Y, uint8_t Level, bool Loop, uint16_t OffsetY,
                     int32_t TargetX, int32_t TargetY, double Speed, uint8_t ArcDirection, double Scale);
  void Update();
  // Draws the current frame and steps it; false once a non-looping play holds its last frame.
  bool Draw();
  void SetScale(double Scale);
  // The frame of the range the counter names, 1 at the top of the picture.
  uint8_t CurrentFrame() const;

  int32_t Number = 0;
  std::string PictureName;
  int Picture = -1;
  int32_t FrameWidth = 0, FrameHeight = 0;
  bool Scaled = false;
  int32_t ScaledWidth = 0, ScaledHeight = 0;
  uint8_t FirstFrame = 1, LastFrame = 1, FramesPerPicture = 1;
  uint8_t Counter = 0;
  uint32_t DelayMs = 0;
  double FrameTime = 0;
  uint8_t Level = 255;
  bool Loop = false;
  bool Mirrored = false;
  uint16_t OffsetY = 0;
  int32_t ExtraX = 0, ExtraY = 0;
  uint8_t Motion = 0;
  int32_t X = 0, Y = 0;
  int32_t LastX = 0, LastY = 0;
  int32_t TargetX = 0, TargetY = 0;
  double Speed = 0;
  double MoveTime = 0;
  uint16_t JumpLength = 0;
  uint8_t ArcDirection = 1;
  int32_t SavedY = 0;
  bool ShowShadow = false;
  int ShadowPicture = -1;
  bool Arrived = false;
  bool FollowEffectOffset = false;
  double ScaleFactor = 1.0;
};

// A thrown item's light: the thrown state belongs to the weather effects that fly it.
class TWaterBallLight : public TLight {
 public:
  int32_t ItemId = 0;
  uint8_t ThrowKind = 0;
};
