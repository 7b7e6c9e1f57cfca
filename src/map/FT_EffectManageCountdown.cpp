// The on-screen countdown, the New-Year celebration and the title light, drawn over the windows.
#include <algorithm>
#include <cmath>
#include <string>

#include "map/CombineBitmapManage.h"
#include "map/FT_EffectManage.h"
#include "map/PictureS.h"
#include "platform/Clock.h"
#include "render/FigureServices.h"
#include "runtime/ClientGlobals.h"
#include "runtime/EffectView.h"
#include "runtime/FrameChange.h"
#include "widgets/CL_Font.h"

namespace {

constexpr int kCountdownFont = 6;
constexpr int32_t kCelebrationTop = 140;  // where the rising text stops

// Now() counts in days and a day has 86400000 ms, so a difference of 1/86400 day gives 1000.
double MsSince(double then) {
  return (platform::Now() - then) * 86400000.0;
}

}  // namespace

// Cancels a running celebration and gives the first number size 30. Height 250 is the value
// StartCelebration recognises as left by a countdown. Number is narrowed to a signed byte, so 200
// becomes -56 and nothing counts.
void TFT_EffectManage::StartCountdown(int32_t Number) {
  Countdown = static_cast<int8_t>(Number);
  CountdownSize = 30;
  CelebrationHeight = 250;
  CelebrationOn = false;
  StepTime = platform::Now();
  frame_change::Mark();
}

// StepTime 0 makes the next elapsed-time check pass at once. CelebrationKind is zeroed later, by
// RunCountdownAndCelebration.
void TFT_EffectManage::ClearCountdown() {
  Countdown = 0;
  CelebrationFrames = 0;
  StepTime = 0;
  CelebrationHeight = 0;
  CelebrationOn = false;
  CountdownSize = 0;
}

// Ends any countdown and reuses CountdownSize for the text's size. Kind 1 shows only the text, 2
// only the two pictures, 3 both. A height other than 0 or 250 is kept, so text already at 180 goes
// on rising from there.
void TFT_EffectManage::StartCelebration(int32_t Kind) {
  Countdown = 0;
  CelebrationOn = true;
  CountdownSize = 5;
  CelebrationKind = static_cast<uint8_t>(Kind);
  CelebrationFrames = 0;
  CelebrationLoops = 0;
  // The text starts a little below the countdown's place (also without a countdown before it).
  if (CelebrationHeight == 0 || CelebrationHeight == 250) CelebrationHeight = 260;
  if ((Kind != 2 && Kind != 3) || !CombineBitmapManage) return;
  const uint16_t numbers[2] = {14066, 14065};
  const float factors[2] = {0.8f, 0.6f};
  for (int i = 0; i < 2; ++i) {
    auto& p = celebration_[i];
    if (!p) p = std::make_unique<TPictureS>(*CombineBitmapManage);
    if (!p->SetPicture(numbers[i], false, 0, 0)) continue;
    p->SetColourEffect(255, 0, 30, 10, 0);
    p->StartAnimation(numbers[i], 1, false, 1, p->FrameCount(), ScreenWidth / 2, ScreenHeight / 2 - 100, 0, 0,
                      0, factors[i], 4, true, true, 10, 10);
  }
}

void TFT_EffectManage::RunCountdownAndCelebration() {
  const bool fighting = figure_services::CurrentWorld().InFight;
  if (Countdown > 0) {
    frame_change::Mark();
    // One number is taken per step, however late the call. The count stops at 1 and stays until a
    // start or clear method changes it. Going from 12 to 11 gives size 10; from 11 to 10 gives 30,
    // which then shrinks over the next calls to 26, 22, 18, 14 and 10.
    if (MsSince(StepTime) >= 1000) {
      StepTime = platform::Now();
      Countdown = static_cast<int8_t>(std::max(1, Countdown - 1));
      CountdownSize = Countdown < 11 ? 30 : 10;
    }
    if (!fighting && StripFont)
      StripFont->DrawNumber(ScreenWidth / 2, ScreenHeight / 2 - 30, std::to_string(Countdown), kCountdownFont,
                            CountdownSize);
    if (CountdownSize > 10) CountdownSize = std::max(10, CountdownSize - 4);
  }
  if (!CelebrationOn) {
    CelebrationKind = 0;
    return;
  }
  frame_change::Mark();
  if (MsSince(StepTime) >= 100) {
    StepTime = platform::Now();
    // The text rises until it reaches its place, so that a kind-1 celebration can end.
    CelebrationHeight = std::max(kCelebrationTop, CelebrationHeight - 10);
  }
  DrawCelebration(fighting);
  if (!CelebrationOn) CelebrationKind = 0;
}

void TFT_EffectManage::DrawCelebration(bool Fighting) {
  if (CelebrationKind == 1 || CelebrationKind == 3) {
    if (!Fighting && StripFont)
      StripFont->DrawLetters(ScreenWidth / 2 - 50, CelebrationHeight + 40, "HAPPY NEW YEAR", 1,
                             CountdownSize);
    // Starting from 5, the size reaches 13 after eight calls and stays there, because neither
    // branch takes 13.
    if (CountdownSize < 13)
      ++CountdownSize;
    else if (CountdownSize > 13)
      CountdownSize = 15;
    if (CelebrationKind == 1) {
      CelebrationFrames = CelebrationHeight == kCelebrationTop ? CelebrationFrames + 1 : 0;
      // Counted in calls, not time: the 31st in a row at the final height ends it. Kind 3 waits
      // for the pictures instead.
      if (CelebrationFrames > 30) CelebrationOn = false;
    }
  }
  if (CelebrationKind != 2 && CelebrationKind != 3) return;
  rSurface16* target = figure_services::BackBuffer;
  for (auto& p : celebration_) {
    if (!p || !target) continue;
    if (!Fighting) p->DrawFrame(*target);
  }
  TPictureS* second = celebration_[1].get();
  // An end counts only when the motion has stopped on the last frame. Without a second picture the
  // celebration stops at once, since nothing else here would end kinds 2 and 3.
  if (!second || second->Motion != 0 || second->Frame != second->LastFrame) {
    if (!second) CelebrationOn = false;
    return;
  }
  // The second picture loops from frame 15; its second end ends the celebration.
  if (++CelebrationLoops >= 2) {
    CelebrationOn = false;
    return;
  }
  second->Frame = 15;
  second->Motion = 1;
}

// title_ is set only after each loading step has succeeded, so a non-null title_ means the light
// is playing and a failure leaves none.
void TFT_EffectManage::StartTitleEffect(uint8_t Frame) {
  constexpr uint16_t kTitleLight = 14065;
  title_.reset();
  if (!CombineBitmapManage) return;
  auto p = std::make_unique<TPictureS>(*CombineBitmapManage);
  if (!p->SetPicture(kTitleLight, false, 0, 0)) return;
  const uint8_t last = p->FrameCount();
  if (!p->StartAnimation(kTitleLight, 1, false, 1, last, ScreenWidth / 2, ScreenHeight / 2, 0, 0, 0, 1.0f, 4,
                         false, true, 10, 10))
    return;
  p->Frame = std::min(Frame, last);
  title_ = std::move(p);
  frame_change::Mark();
}

void TFT_EffectManage::DrawTitleEffect() {
  rSurface16* target = figure_services::BackBuffer;
  if (!title_ || !target) return;
  // A screen point: the map's view does not move it.
  const int32_t keepX = effect_view::OffsetX, keepY = effect_view::OffsetY;
  // The offsets are shared globals, so they are put back right after the draw, before either way
  // out.
  effect_view::OffsetX = effect_view::OffsetY = 0;
  title_->X = ScreenWidth / 2;
  title_->Y = ScreenHeight / 2;
  const bool drawn = title_->DrawFrame(*target) != 0;
  effect_view::OffsetX = keepX;
  effect_view::OffsetY = keepY;
  // Freeing the picture here is what makes TitleEffectPlaying answer false.
  if (!drawn || title_->Motion == 0) {
    title_.reset();
    return;
  }
  frame_change::Mark();
}

bool TFT_EffectManage::TitleEffectPlaying() const {
  return title_ != nullptr;
}
