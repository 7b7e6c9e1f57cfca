/*
 * Plays an indexed picture borrowed from the manager, with movement, colour effects, scaling and a
 * trail of copies. SetPicture and StartAnimation borrow the picture and build this object's own
 * 16-bit palette; DrawFrame then does a whole tick, first Update, then the trail, then the picture
 * itself, all on the one time Update reads into now_. Hue, saturation, value and colour kind show
 * only after the next BuildPalette. The picture goes back to the manager when it is replaced or
 * this object ends.
 */
#include "map/PictureS.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "map/CombineBitmapManage.h"
#include "platform/Clock.h"
#include "render/PaletteEffects.h"
#include "runtime/EffectView.h"
#include "runtime/SceneSteps.h"

uint32_t effect_clock::Now() {
  return Ticks ? Ticks() : platform::GetTickCount();
}

TPictureS::TPictureS(TCombineBitmapManage& Manager) : manager_(Manager) {}

TPictureS::TPictureS(TCombineBitmapManage& Manager, uint16_t No, bool RandomStart) : manager_(Manager) {
  SetPicture(No, RandomStart, 0, 0);
}

TPictureS::~TPictureS() {
  DropPicture();
}

void TPictureS::DropPicture() {
  // The scaled frames belong to the picture being given back.
  scaled_.reset();
  manager_.Return(picture_);
  picture_ = nullptr;
}

void TPictureS::ClearColour() {
  Hue = Saturation = Value = 0;
  ColourKind = 0;
  ScaleX = ScaleY = 10;
}

bool TPictureS::SetPicture(uint16_t No, bool RandomStart, int32_t AtX, int32_t AtY) {
  ClearColour();
  DelayFactor = 1.0f;
  DropPicture();
  Number = No;
  picture_ = manager_.Lend(No);
  if (!picture_ || picture_->FrameCount == 0) return false;
  Frame = RandomStart ? static_cast<uint8_t>(std::rand() % picture_->FrameCount) : 0;
  LastStep = effect_clock::Now();
  SetDrawMode(0);
  ScreenX = AtX;
  ScreenY = AtY;
  BuildPalette();
  return true;
}

// Clearing first means that a value out of range leaves no colour effect, while Level keeps its
// old value.
bool TPictureS::SetColourEffect(int32_t NewLevel, int32_t NewHue, int32_t Sat, int32_t Val, int32_t Kind) {
  ClearColour();
  if (NewLevel < 0 || NewLevel > 255 || NewHue < 0 || NewHue > 360 || Sat < -100 || Sat > 100 || Val < -100 ||
      Val > 100 || Kind < 0 || Kind > 4)
    return false;
  Level = static_cast<uint8_t>(NewLevel);
  Hue = static_cast<int16_t>(NewHue);
  Saturation = static_cast<int16_t>(Sat);
  Value = static_cast<int16_t>(Val);
  ColourKind = static_cast<uint8_t>(Kind);
  return true;
}

void TPictureS::SetDrawMode(uint8_t Mode) {
  const uint8_t low = Mode & 15, high = Mode >> 4;
  // The low four bits choose the blend and the high ones the orientation: 33 is flipped with half
  // blend, while 129 has a high part of 8 and falls back to 0.
  DrawMode = (low == 0 || low == 1 || low == 2 || low == 4) && high <= 7 ? Mode : 0;
}

// Scales are in tenths, 25 being two and a half times. A changed scale gets an empty store, as
// frames scaled before no longer fit; FrameToDraw fills it.
void TPictureS::SetScale(uint8_t NewX, uint8_t NewY) {
  if (NewX == 0 || NewX > 100) NewX = 10;
  if (NewY == 0 || NewY > 100) NewY = 10;
  if (NewX == 10 && NewY == 10) {
    scaled_.reset();
  } else if (NewX != ScaleX || NewY != ScaleY || !scaled_) {
    scaled_ = std::make_unique<TCombinePicture>();
  }
  ScaleX = NewX;
  ScaleY = NewY;
}

void TPictureS::BuildPalette() {
  if (!picture_) return;
  for (int i = 0; i < 256; ++i) {
    // Starts from the picture's own colours each time, so repeated effects do not add up.
    const uint8_t* rgb = &picture_->PaletteRgb[size_t(i) * 3];
    Palette[size_t(i)] = Hue || Saturation || Value ? HsvAdjustColour(rgb, Hue, Saturation, Value)
                                                    : picture_->Palette[size_t(i)];
  }
  // Colour kinds 1..4: grey, or the channels' average in red, green or blue alone.
  using Rendering = void (*)(const uint16_t*, uint16_t*);
  static constexpr Rendering kRenderings[] = {nullptr, PaletteToGrey, PaletteToRed, PaletteToGreen,
                                              PaletteToBlue};
  if (ColourKind < std::size(kRenderings) && kRenderings[ColourKind])
    kRenderings[ColourKind](Palette.data(), Palette.data());
  // Index 0 is transparent; a colour that came out 0 must stay visible.
  Palette[0] = 0;
  for (size_t i = 1; i < Palette.size(); ++i)
    if (Palette[i] == 0) Palette[i] = 1;
}

bool TPictureS::StartAnimation(uint16_t No, uint8_t NewMotion, bool NewRepeat, uint8_t First, uint8_t Last,
                               int32_t StartX, int32_t StartY, int32_t ToX, int32_t ToY, double NewSpeed,
                               float Factor, uint8_t Mode, bool KeepEnd, bool Offsets, uint8_t NewScaleX,
                               uint8_t NewScaleY, uint8_t NewTrailCount, uint32_t NewTrailInterval,
                               int8_t NewTrailLevelStep) {
  DelayFactor = Factor;
  Repeat = NewRepeat;
  FirstFrame = First;
  LastFrame = Last;
  Frame = First;
  // A First above Last plays downward: 8 to 3 counts 8, 7, 6 and so on.
  Backward = First > Last;
  Motion = NewMotion;
  Speed = NewSpeed;
  MoveTime = effect_clock::Now();
  X = StartX;
  Y = StartY;
  TargetX = ToX;
  TargetY = ToY;
  ExtraX = ExtraY = 0;
  ScreenX = StartX - effect_view::OffsetX;
  ScreenY = StartY - effect_view::OffsetY;
  UseOffsets = Offsets;
  Arrived = false;
  // The whole length of the jump, which Update passes on with the distance left to get the arc's
  // height.
  if (Motion == 4) JumpLength = static_cast<uint16_t>(RoundEven(std::hypot(ToX - StartX, ToY - StartY)));
  if (Motion == 3) {
    Angle = AngleStep = Radius = 0;
    AngleInterval = 1000;
    AngleTime = MoveTime;
  }
  // Copies of an earlier start would play the new picture's frames.
  Trail.clear();
  TrailOn = false;
  SetDrawMode(Mode);
  scaled_.reset();
  manager_.Return(picture_);
  KeepEndFrame = KeepEnd;
  Number = No;
  picture_ = manager_.Lend(No);
  if (!picture_ || picture_->FrameCount == 0) return false;
  now_ = LastStep = effect_clock::Now();
  ScaleX = ScaleY = 10;
  SetScale(NewScaleX, NewScaleY);
  BuildPalette();
  if (NewTrailCount > 0) StartTrail(NewTrailCount, NewTrailInterval, NewTrailLevelStep);
  return true;
}

// Frame 0 and frames without pixels wait 133 ticks. The factor rounds up: 133 at 1.5 gives 199.5,
// so 200.
uint32_t TPictureS::CurrentDelay() const {
  const rIndexedPicture* f =
      Frame >= 1 && Frame <= picture_->FrameCount ? &picture_->Frames[Frame - 1u] : nullptr;
  uint32_t delay = f && f->Pixels ? f->FrameDelay : 133;
  if (DelayFactor != 1.0f) delay = static_cast<uint32_t>(std::ceil(delay * DelayFactor));
  return delay;
}

void TPictureS::StepFrame() {
  if (now_ - LastStep <= CurrentDelay()) return;
  LastStep = now_;
  bool wrapped = false;
  if (!Backward) {
    ++Frame;
    if (Frame > LastFrame) {
      // A loop from frame 1 returns to 2, so frame 1 shows once: 1 to 4 plays 1, 2, 3, 4, 2, 3, 4.
      Frame = FirstFrame == 1 ? 2 : FirstFrame;
      wrapped = true;
    }
  } else {
    --Frame;
    // A backward loop turns on reaching LastFrame, which is therefore not shown: 4 to 1 plays 4,
    // 3, 2, 4.
    if (Frame <= LastFrame) {
      Frame = FirstFrame;
      wrapped = true;
    }
  }
  if (wrapped && !Repeat) {
    // A single run rests on its end frame or on frame 1, and Motion 0 keeps Update from stepping
    // further.
    Frame = KeepEndFrame ? LastFrame : 1;
    Motion = 0;
  }
}

// Returns true only when Y has been lifted for a jump; DrawFrame must then put SavedY back, or the
// next tick would move on from the lifted point.
bool TPictureS::Update() {
  now_ = effect_clock::Now();
  ScreenX = X - effect_view::OffsetX + ExtraX;
  ScreenY = Y - effect_view::OffsetY + ExtraY;
  if (Motion == 0) return false;
  // While it leaves a trail the picture holds its frame; the copies play.
  if (!TrailOn) StepFrame();
  if (Motion < 2 || Motion > 4) return false;
  const uint32_t elapsed = now_ - MoveTime;
  MoveTime = now_;
  if (X == TargetX && Y == TargetY) {
    TrailOn = false;  // no copy is added any more; those left play on
  } else {
    Arrived = StepTowardTarget(X, Y, TargetX, TargetY, Speed, elapsed);
    ScreenX = X - effect_view::OffsetX;
    ScreenY = Y - effect_view::OffsetY;
  }
  if (Motion == 4) {
    SavedY = Y;
    Y -= JumpArcHeight(JumpLength, std::hypot(TargetX - X, TargetY - Y));
    ScreenY = Y - effect_view::OffsetY;
    return true;
  }
  if (Motion == 3) {
    constexpr double kDegree = 3.14159265358979323846 / 180.0;
    // Only the screen place circles; X and Y keep to the straight path. Radius 10 shifts 10 right
    // at angle 0 and 10 down at 90.
    ScreenX += static_cast<int32_t>(std::cos(Angle * kDegree) * Radius);
    ScreenY += static_cast<int32_t>(std::sin(Angle * kDegree) * Radius);
    if (now_ - AngleTime >= AngleInterval) {
      AngleTime = now_;
      Angle = std::fmod(Angle + AngleStep, 360.0);
    }
  }
  return false;
}

void TPictureS::StartTrail(uint8_t Count, uint32_t Interval, int8_t LevelStep) {
  TrailCount = std::min(Count, kMaxTrail);
  TrailInterval = Interval;
  TrailLevelStep = LevelStep;
  TrailOn = true;
  trailAdded_ = false;
  Trail.clear();
}

void TPictureS::RecordTrail() {
  if (!TrailOn) return;
  // The first copy goes down where the picture starts; the next ones one interval apart.
  if (trailAdded_ && now_ - TrailTime < TrailInterval) return;
  TrailTime = now_;
  trailAdded_ = true;
  // The size is tested before the push, so a TrailCount of 3 settles at 4 copies.
  if (Trail.size() > TrailCount) Trail.pop_front();
  // Still too many after one removal means TrailCount was lowered; nothing is added until enough
  // are gone.
  if (Trail.size() > TrailCount) return;
  TrailCopy copy;
  // Copies keep map points, not screen points, so they stay in place when the view moves.
  copy.X = static_cast<int16_t>(X);
  copy.Y = static_cast<int16_t>(Y);
  copy.Frame = FirstFrame;
  copy.LastStep = now_;
  Trail.push_back(copy);
}

void TPictureS::StepTrail() {
  // All copies share the delay of the picture's own current frame.
  const uint32_t delay = CurrentDelay();
  for (auto it = Trail.begin(); it != Trail.end();) {
    if (now_ - it->LastStep <= delay) {
      ++it;
      continue;
    }
    it->LastStep = now_;
    const bool past = Backward ? --it->Frame <= LastFrame : ++it->Frame > LastFrame;
    if (!past) {
      ++it;
      continue;
    }
    // A kept copy rests on LastFrame and comes back here after each delay.
    it->Frame = LastFrame;
    it = KeepEndFrame ? std::next(it) : Trail.erase(it);
  }
}

void TPictureS::DrawTrail(rSurface16& Target) {
  const int n = static_cast<int>(Trail.size());
  for (int i = 0; i < n; ++i) {
    const TrailCopy& copy = Trail[size_t(i)];
    const rIndexedPicture* f = FrameToDraw(copy.Frame);
    if (!f) continue;
    // The newest copy differs from Level by one step and the oldest by n: Level 200, step -20 and
    // 3 copies give 140, 160, 180.
    const int level = std::clamp(Level + (n - i) * TrailLevelStep, 0, 255);
    Blit(*f, Target, copy.X - effect_view::OffsetX, copy.Y - effect_view::OffsetY,
         static_cast<uint8_t>(level));
  }
}

void TPictureS::Blit(const rIndexedPicture& F, rSurface16& Target, int32_t AtX, int32_t AtY,
                     uint8_t AtLevel) {
  // The high part is the orientation: +16 mirrored, +32 flipped, +64 transposed.
  const uint8_t low = DrawMode & 15;
  const int kind = low == 1 ? ikHalf : low == 2 ? ikLevel : low == 4 ? ikAdd : ikCopy;
  PlainIndexedBlit(DrawMode >> 4, kind)(F, Target, AtX, AtY, Palette.data(), AtLevel, UseOffsets ? 1 : 0);
}

const rIndexedPicture* TPictureS::FrameToDraw(uint8_t Number) {
  if (Number == 0 || Number > picture_->FrameCount) return nullptr;
  const rIndexedPicture& own = picture_->Frames[Number - 1u];
  if (!own.Pixels) return nullptr;
  if (!scaled_) return &own;
  rIndexedPicture& copy = scaled_->Frames[Number - 1u];
  // Scaled on first use and kept until the scale or the picture changes.
  if (!copy.Pixels) ScaleIndexedPicture(own, copy, ScaleX / 10.0f, ScaleY / 10.0f);
  return copy.Pixels ? &copy : nullptr;
}

uint8_t TPictureS::DrawFrame(rSurface16& Target) {
  // The helpers called below read picture_ without a test, so this check must come first.
  if (!picture_ || Frame > picture_->FrameCount) return 0;
  const bool lifted = Update();
  RecordTrail();
  StepTrail();
  DrawTrail(Target);
  const rIndexedPicture* f = FrameToDraw(Frame);
  uint8_t drawn = 0;
  if (f) {
    // Drawn after the trail, so the picture lies over its copies.
    Blit(*f, Target, ScreenX, ScreenY, Level);
    drawn = Frame;
  }
  if (lifted) Y = SavedY;
  return drawn;
}

uint8_t TPictureS::FrameCount() const {
  return picture_ ? picture_->FrameCount : 0;
}
