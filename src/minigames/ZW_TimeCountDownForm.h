#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "widgets/Se_panel.h"

// The war's countdown at the bottom right: shown by 92/11 with the war's end time and kept on
// screen until the war ends (92/10 result 3 clears KeepShown first).
class TZW_TimeCountDownForm : public TSe_panel {
 public:
  static constexpr int32_t kWidth = 400, kHeight = 240;

  TZW_TimeCountDownForm();

  void Show() override;
  void Hide() override;
  void Paint() override;
  bool HitTest(int32_t X, int32_t Y) override;
  // 92/11 (payload from the sub-code on).
  void RevEndTime(std::string_view Payload);
  // The time left (days) at the server time Now, 0 once passed.
  double Remaining(double Now) const;
  // Hour of the day, minutes and seconds of a time left.
  struct TParts {
    int32_t Hours = 0, Minutes = 0, Seconds = 0;
  };
  static TParts Split(double Days);

  double EndTime = 0;
  uint8_t KeepShown = 0;
};

inline std::unique_ptr<TZW_TimeCountDownForm> ZW_TimeCountDownForm;
