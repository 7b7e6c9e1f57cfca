#pragma once
#include <cstdint>
#include <string>

#include "widgets/Se_panel.h"

class TSe_Button;
class TSe_Editor;

// The upgrade window's side panel for a series of paid upgrades: target level, most tries, and the
// requests paced by the results.
class TLH_SuccessiveNpcUpgrade : public TSe_panel {
 public:
  explicit TLH_SuccessiveNpcUpgrade(TSe_GrBasic* Parent);

  void Hide() override;
  void Paint() override;
  // Starts a series for the general of that order; false when none can run.
  bool Begin(int32_t Order);
  // One step at every paint: sends the next request once the last result came, or stops.
  void Step();
  void Stop();
  bool Running() const { return Stopped == 0; }
  // The number an editor holds, 0 when it holds none.
  static int32_t NumberIn(const std::string& Text);

  uint8_t TargetLevel = 0;
  uint8_t CurrentLevel = 0;
  int32_t Tries = 0;
  int32_t RequestsSent = 0;
  uint8_t Stopped = 1;
  uint8_t Ready = 0;
  uint8_t RunningSlot = 0;
  TSe_Editor* TargetBox = nullptr;
  TSe_Editor* TriesBox = nullptr;
  TSe_Button* OkButton = nullptr;
  TSe_Button* CancelButton = nullptr;
  TSe_Button* StopButton = nullptr;
};
