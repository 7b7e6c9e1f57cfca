/*
 * Moves a window vertically with two step counters driven by Paint. ShowStep runs from 1 to 5 and
 * HideStep from 1 to 6; 0 and the last value are idle. Starting one animation zeroes the other's
 * counter, so they do not fight over Y. The last step calls ShowAnimDone or HideAnimDone once.
 */
#include "widgets/MR_FixedForm.h"

#include "platform/Clock.h"
#include "runtime/ClientGlobals.h"
#include "runtime/FrameChange.h"
#include "widgets/WidgetHooks.h"

namespace {

// The clock counts in days, so a difference times this gives milliseconds.
constexpr double kMsPerDay = 86400000.0;

}  // namespace

void TMR_FixedForm::StartShowAnim(int32_t ToX, int32_t ToY) {
  if (ToX == 0 && ToY == 0) {
    ToX = (ScreenWidth - Width) / 2;
    ToY = (ScreenHeight - Height) / 2;
  }
  TargetX = ToX;
  TargetY = ToY;
  ShowStep = 1;
  HideStep = 0;
}

void TMR_FixedForm::StartHideAnim() {
  ShowStep = 0;
  HideStep = 1;
}

void TMR_FixedForm::NextStep(int32_t IntervalMs) {
  StepStart = platform::Now();
  StepInterval = IntervalMs;
  // Taking Y over here lets the next phase start from a position that was clamped to the target.
  AnimY = Y;
}

bool TMR_FixedForm::IntervalPassed() const {
  return (platform::Now() - StepStart) * kMsPerDay >= StepInterval;
}

void TMR_FixedForm::StepShowAnim() {
  if (ShowStep == 0 || ShowStep >= 5) return;
  frame_change::Mark();  // flying in
  if (ShowStep == 1) {
    X = TargetX;
    Y = -Height;
    NextStep(50);
    PlayWidgetSound("sound\\WA0190.ogg");
    ShowStep = 2;
    return;
  }
  Y = AnimY;
  // The interval only delays the start of a phase; once it has passed, the window moves on every
  // paint.
  if (!IntervalPassed()) return;
  switch (ShowStep) {
    case 2:
      AnimY += 50;
      Y = AnimY;
      // A window 200 high with target 120 goes from -200 in steps of 50 to 150, and is then set
      // back to 120.
      if (Y >= TargetY) {
        Y = TargetY;
        NextStep(30);
        PlayWidgetSound("sound\\WA0162.ogg");
        ShowStep = 3;
      }
      break;
    case 3:
      AnimY -= 10;
      Y = AnimY;
      if (Y <= TargetY - 10) {
        NextStep(30);
        ShowStep = 4;
      }
      break;
    case 4:
      AnimY += 10;
      Y = AnimY;
      if (Y >= TargetY - 40) {
        ShowStep = 5;
        ShowAnimDone();
      }
      break;
    default:
      break;
  }
}

void TMR_FixedForm::StepHideAnim() {
  if (HideStep == 0 || HideStep >= 6) return;
  frame_change::Mark();  // flying out
  if (HideStep == 1) {
    NextStep(30);
    PlayWidgetSound("sound\\WA0190.ogg");
    HideStep = 2;
    return;
  }
  Y = AnimY;
  if (HideStep == 5) {
    HideStep = 6;
    HideAnimDone();
    return;
  }
  if (!IntervalPassed()) return;
  switch (HideStep) {
    case 2:
      AnimY += 10;
      Y = AnimY;
      if (Y >= (ScreenHeight - Height) / 2 - 40) {
        NextStep(50);
        HideStep = 3;
      }
      break;
    case 3:
      AnimY -= 60;
      Y = AnimY;
      if (Y <= -Height) {
        NextStep(150);
        HideStep = 4;
      }
      break;
    // The window is already above the screen here; this step only waits out the 150 ms before the
    // hide is finished.
    case 4:
      HideStep = 5;
      break;
    default:
      break;
  }
}

void TMR_FixedForm::Paint() {
  StepShowAnim();
  StepHideAnim();
  TSe_GrBasic::Paint();
}
