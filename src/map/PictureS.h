#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include "render/IndexedBlit.h"

class TCombineBitmap;
class TCombinePicture;
class TCombineBitmapManage;

// The effect clock of multi-frame pictures (the tick counter unless a test sets it) and the view
// offset that they subtract from their scene point.
namespace effect_clock {
inline std::function<uint32_t()> Ticks;
uint32_t Now();
}  // namespace effect_clock

// One light-pack picture played as an animation: it steps its frames with their own delays, stands
// still or moves toward a target (straight, circling or in an arc), and draws through one of the 32
// draw modes with its own palette, optionally scaled, leaving a trail of fading copies if asked.
class TPictureS {
 public:
  explicit TPictureS(TCombineBitmapManage& Manager);
  TPictureS(TCombineBitmapManage& Manager, uint16_t Number, bool RandomStart);
  ~TPictureS();
  TPictureS(const TPictureS&) = delete;
  TPictureS& operator=(const TPictureS&) = delete;

  // False without a picture or frames.
  bool SetPicture(uint16_t Number, bool RandomStart, int32_t X, int32_t Y);
  // False (nothing stored) outside level 0..255, hue 0..360, saturation and value -100..100, kind 0..4.
  bool SetColourEffect(int32_t Level, int32_t Hue, int32_t Saturation, int32_t Value, int32_t ColourKind);
  bool StartAnimation(uint16_t Number, uint8_t Motion, bool Repeat, uint8_t First, uint8_t Last,
                      int32_t StartX, int32_t StartY, int32_t TargetX, int32_t TargetY, double Speed,
                      float DelayFactor, uint8_t DrawMode, bool KeepEndFrame, bool UseOffsets, uint8_t ScaleX,
                      uint8_t ScaleY, uint8_t TrailCount = 0, uint32_t TrailInterval = 0,
                      int8_t TrailLevelStep = 0);
  // The frame number drawn, 0 when nothing was drawn.
  uint8_t DrawFrame(rSurface16& Target);
  void SetOffset(int32_t X, int32_t Y) {
    ExtraX = X;
    ExtraY = Y;
  }
  void SetDrawMode(uint8_t Mode);
  // Frames of the borrowed picture, 0 without one.
  uint8_t FrameCount() const;
  void SetScale(uint8_t X, uint8_t Y);

  uint16_t Number = 0;
  uint8_t Frame = 0;  // 1-based; 0 shows nothing
  uint8_t FirstFrame = 1, LastFrame = 1;
  bool Backward = false, Repeat = false, KeepEndFrame = false;
  float DelayFactor = 1.0f;
  uint32_t LastStep = 0;
  uint8_t Motion = 0;  // 0 stopped, 1 in place, 2 and 3 straight, 4 arc, 5+ in place
  int32_t X = 0, Y = 0;
  int32_t TargetX = 0, TargetY = 0;
  double Speed = 0;
  uint32_t MoveTime = 0;
  uint16_t JumpLength = 0;
  int32_t SavedY = 0;
  int32_t ExtraX = 0, ExtraY = 0;
  int32_t ScreenX = 0, ScreenY = 0;
  bool Arrived = false;
  uint8_t DrawMode = 0;
  bool UseOffsets = false;
  uint8_t Level = 255;
  int16_t Hue = 0, Saturation = 0, Value = 0;
  uint8_t ColourKind = 0;
  uint8_t ScaleX = 10, ScaleY = 10;
  std::array<uint16_t, 256> Palette{};

  // Motion kind 3 circles the drawing point around the scene point.
  double Angle = 0, AngleStep = 0, Radius = 0;
  uint32_t AngleInterval = 1000, AngleTime = 0;

  // One copy of the trail: where it was left and the frame it plays.
  struct TrailCopy {
    int16_t X = 0, Y = 0;
    uint8_t Frame = 1;
    uint32_t LastStep = 0;
  };
  static constexpr uint8_t kMaxTrail = 20;
  bool TrailOn = false;
  uint8_t TrailCount = 0;
  uint32_t TrailInterval = 0;
  int8_t TrailLevelStep = 0;
  uint32_t TrailTime = 0;
  std::deque<TrailCopy> Trail;

 private:
  // True when the arc lifted Y for this draw.
  bool Update();
  void StepFrame();
  uint32_t CurrentDelay() const;
  void StartTrail(uint8_t Count, uint32_t Interval, int8_t LevelStep);
  void RecordTrail();
  void StepTrail();
  void DrawTrail(rSurface16& Target);
  void Blit(const rIndexedPicture& Frame, rSurface16& Target, int32_t AtX, int32_t AtY, uint8_t AtLevel);
  void BuildPalette();
  void DropPicture();
  void ClearColour();
  const rIndexedPicture* FrameToDraw(uint8_t Number);
  bool trailAdded_ = false;

  TCombineBitmapManage& manager_;
  TCombineBitmap* picture_ = nullptr;
  std::unique_ptr<TCombinePicture> scaled_;
  uint32_t now_ = 0;
};
