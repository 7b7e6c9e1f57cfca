/*
 * Moves and draws falling pictures: weather particles and dropped items. Spawn of each kind
 * chooses picture, speed and sway and ends in StartFall, which resets the motion, so it comes
 * before the first Move. The base Move only travels and marks the landing; the kinds add sway or
 * frame steps to it. FrameTick times both the frames and the sway, which ties the order of those
 * calls together.
 */
#include "map/BaseWeather.h"

#include "render/Se_CachePicDB.h"
#include "runtime/RunTime.h"
#include "runtime/SceneSteps.h"

namespace {

double OneOf(double a, double b, double c) {
  const int pick = rtl::Random(3);
  return pick == 0 ? a : pick == 1 ? b : c;
}

// 0..200 in steps of 50, to the left or the right.
int32_t Drift() {
  const int32_t distance = rtl::Random(5) * 50;
  return rtl::Random(2) == 0 ? -distance : distance;
}

}  // namespace

void TBaseWeather::SetPicture(const char* Name, uint8_t FrameCount) {
  Frames = FrameCount;
  Picture = Se_CachePicDB ? Se_CachePicDB->FindPicture(Name) : -1;
  // Without a picture the sizes are zeroed and Draw returns early, while the particle still moves
  // and lands.
  if (Picture < 0) {
    Width = FrameHeight = 0;
    return;
  }
  Width = Se_CachePicDB->PictureWidth(Picture);
  FrameHeight = Se_CachePicDB->PictureHeight(Picture) / FrameCount;
}

void TBaseWeather::StartFall(int32_t FromX, int32_t FromY, int32_t ToX, int32_t ToY, uint32_t Now) {
  X = FromX;
  Y = FromY;
  TargetX = ToX;
  TargetY = ToY;
  Frame = 0;
  Landed = false;
  SwaySide = 1;
  SwayPhase = 0;
  SwayOffset = 0;
  FrameTick = MoveTick = Now;
}

void TBaseWeather::Move(uint32_t Now) {
  if (Landed) return;
  // Unsigned subtraction gives the right gap even when the tick counter wraps past zero.
  const uint32_t elapsed = Now - MoveTick;
  MoveTick = Now;
  if (StepTowardTarget(X, Y, TargetX, TargetY, Speed, elapsed)) {
    Landed = true;
    LandTick = Now;
  }
}

void TBaseWeather::StepFrameCyclic(uint32_t Now) {
  if (Now - FrameTick < FrameDelay) return;
  FrameTick = Now;
  Frame = static_cast<uint8_t>(Frame + 1 >= Frames ? 0 : Frame + 1);
}

// Swings out, holds, comes back and changes side. Time counts from FrameTick, the moment of the
// last frame change, and not from the last sway step.
void TBaseWeather::Sway(uint32_t StepDelay, uint32_t Hold, uint32_t Now) {
  if (Now - FrameTick < StepDelay) return;
  // Amplitude 20 steps by 5 up to 20; the next step, 25, is clamped to 20 and starts the hold. An
  // amplitude below 4 gives step 0, so the particle falls without swaying.
  const int32_t step = SwayAmplitude / 4;
  const int32_t sign = SwaySide == 1 ? 1 : -1;
  switch (SwayPhase) {
    case 0:
      SwayOffset += sign * step;
      if (sign * SwayOffset > SwayAmplitude) {
        SwayOffset = sign * SwayAmplitude;
        SwayPhase = 1;
      }
      break;
    case 1:
      if (Now - FrameTick >= Hold) SwayPhase = 2;
      break;
    default:
      SwayOffset -= sign * step;
      if (sign * SwayOffset < 0 || step == 0) {
        SwayOffset = 0;
        SwaySide = SwaySide == 1 ? 2 : 1;
        SwayPhase = 0;
      }
      break;
  }
}

void TBaseWeather::FallSwaying(uint32_t StepDelay, uint32_t Hold, uint32_t Now) {
  TBaseWeather::Move(Now);
  // Sway must see the frame's age before StepFrameCyclic sets it back. With a leaf's hold of 200
  // and a frame delay of 200, the other order would never let the hold end.
  Sway(StepDelay, Hold, Now);
  StepFrameCyclic(Now);
}

void TBaseWeather::Draw(const rWeatherView& View) {
  if (Picture < 0 || !Se_CachePicDB) return;
  const TRect frame{0, Frame * FrameHeight, Width, (Frame + 1) * FrameHeight};
  // A particle that lands in mid-swing is drawn at its own X, without the leftover offset.
  const int32_t sway = Landed ? 0 : SwayOffset;
  Se_CachePicDB->DrawPartMasked(Picture, X - View.X + sway, Y - View.Y, frame);
}

void TLeaf::Spawn(const rWeatherView& View, uint32_t Now) {
  SetPicture("icon_leaves", 5);
  Speed = OneOf(0.01, 0.015, 0.02);
  FrameDelay = static_cast<uint32_t>(OneOf(200, 300, 400));
  SwayAmplitude = rtl::Random(30);
  const int32_t x = View.X + rtl::Random(View.Width);
  StartFall(x, View.Y, x + Drift(), View.Y + View.Height, Now);
}

void TSnow::Spawn(const rWeatherView& View, uint32_t Now) {
  SetPicture(rtl::Random(100) < 90 ? "icon_Snow1" : "icon_Snow2", 4);
  Speed = OneOf(0.01, 0.015, 0.02);
  FrameDelay = static_cast<uint32_t>(OneOf(200, 300, 400));
  SwayAmplitude = rtl::Random(20);
  const int32_t x = View.X + rtl::Random(View.Width);
  StartFall(x, View.Y, x + Drift(), View.Y + View.Height, Now);
}

// The parameter Drift hides the function of that name; here it is a fixed shift to the left.
void TRain::SpawnSlanted(const rWeatherView& View, uint32_t Now, int32_t Drift, int RareIn100) {
  SetPicture(rtl::Random(100) < RareIn100 ? "icon_Rains1" : "icon_Rains2", 6);
  Speed = OneOf(0.3, 0.4, 0.5);
  FrameDelay = 150;
  SwayAmplitude = 0;
  // Drops slant left, so starts reach up to 400 past the right edge to cover that side too.
  const int32_t x = View.X + rtl::Random(View.Width + 400);
  // A view 600 high gives landing points 150 to 599 below its top. Random(1) can only give 0, so a
  // view of 150 or less lands each drop at 150.
  const int32_t y = View.Y + 150 + rtl::Random(View.Height > 150 ? View.Height - 150 : 1);
  StartFall(x, View.Y, x - Drift, y, Now);
}

void TRain::Spawn(const rWeatherView& View, uint32_t Now) {
  SpawnSlanted(View, Now, 300, 90);
}

void TOnlyRain::Spawn(const rWeatherView& View, uint32_t Now) {
  SpawnSlanted(View, Now, 50, 80);
}

void TRain::Move(uint32_t Now) {
  TBaseWeather::Move(Now);
  if (Now - FrameTick < FrameDelay) return;
  if (!Landed) {
    Frame = 0;
    FrameTick = Now;
    return;
  }
  // The splash.
  if (Now % 150 <= 75) return;
  FrameTick = Now;
  // Frame 0 is the falling drop, so the splash repeats frames 1 to 5 without it.
  Frame = static_cast<uint8_t>(Frame >= 5 ? 1 : Frame + 1);
}

void TStar::Spawn(const rWeatherView& View, uint32_t Now) {
  SetPicture("icon_Star1", 11);
  Speed = OneOf(0.1, 0.15, 0.2);
  FrameDelay = 50;
  SwayAmplitude = 0;
  const int32_t x = View.X + rtl::Random(View.Width + 400);
  StartFall(x, View.Y, x - 300, View.Y + View.Height, Now);
}

void TStar::Move(uint32_t Now) {
  TBaseWeather::Move(Now);
  StepFrameCyclic(Now);
}

void TStar::Draw(const rWeatherView& View) {
  if (Picture < 0 || !Se_CachePicDB) return;
  const TRect frame{0, Frame * FrameHeight, Width, (Frame + 1) * FrameHeight};
  Se_CachePicDB->DrawPartAdditive(Picture, X - View.X, Y - View.Y, frame, 200);
}

// Y, TargetX and TargetY must be set before this call: they are handed back to StartFall
// unchanged, and only the start column comes from the view.
void TBribe::Spawn(const rWeatherView& View, uint32_t Now) {
  SetPicture("Bribe5", 2);
  Speed = OneOf(0.012, 0.015, 0.018);
  FrameDelay = static_cast<uint32_t>(OneOf(250, 280, 310));
  // At least 5, so the sway step is never 0.
  SwayAmplitude = 5 + rtl::Random(60);
  StartFall(View.X + rtl::Random(View.Width), Y, TargetX, TargetY, Now);
}
