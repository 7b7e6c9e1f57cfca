#pragma once
#include <cstdint>

#include "widgets/Se_FixedForm.h"

// A fixed window that drops in from above the screen when shown and flies out upward when hidden,
// one step per frame from its paint, timed on the clock.
class TMR_FixedForm : public TSe_FixedForm {
 public:
  TMR_FixedForm() { Name = "TMR_FixedForm"; }

  virtual void ShowAnimDone() {}
  virtual void HideAnimDone() { Hide(); }
  // (0, 0) centres the window on the screen.
  void StartShowAnim(int32_t ToX, int32_t ToY);
  void StartHideAnim();
  void Paint() override;

  uint8_t ShowStep = 0;
  uint8_t HideStep = 0;
  int32_t AnimY = 0;
  double StepStart = 0;
  int32_t StepInterval = 0;
  int32_t TargetX = 0;
  int32_t TargetY = 0;

 private:
  void StepShowAnim();
  void StepHideAnim();
  void NextStep(int32_t IntervalMs);
  bool IntervalPassed() const;
};
