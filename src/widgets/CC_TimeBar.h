#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "widgets/Se_panel.h"

// A progress bar that fills over a duration on the tick counter and tells its owner once when the
// duration has passed.
class TCC_TimeBar : public TSe_panel {
 public:
  explicit TCC_TimeBar(TSe_GrBasic* Parent = nullptr);

  void SetFillPicture(const std::string& Name);
  // Value, maximum, start and duration cleared.
  void Reset(int32_t NewValue = 0, int32_t NewMaximum = 0);
  // Starts when both are positive.
  void Start(int32_t DurationMs, uint32_t Tick);
  // Advances to Tick (the elapsed milliseconds); past the duration: the completion event once,
  // the value at the maximum, stopped.
  void Update(uint32_t Tick);
  bool Running() const { return Duration > 0; }
  void Paint() override;

  std::function<void()> OnComplete;
  int32_t Value = 0;
  int32_t Maximum = 0;
  uint32_t StartTick = 0;
  int32_t Duration = 0;
  int32_t FillPicture = -1;
};
