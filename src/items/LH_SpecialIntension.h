#pragma once
#include <array>
#include <cstdint>

#include "widgets/Se_panel.h"

class TLH_CheckBox;
class TSe_Button;
class TSe_Editor;

// The paid repeated strengthening beside the strengthening window: one 47/2 each time the previous
// answer has come and 500 ms have passed, until the target strength, the attempt count, the
// server's "no official silver" or the stop button ends the run.
class TLH_SpecialIntension : public TSe_panel {
 public:
  static constexpr uint32_t kGapMs = 500;
  static constexpr int32_t kPrices[3] = {0, 6, 10};

  explicit TLH_SpecialIntension(TSe_GrBasic* Parent);

  void Show() override;
  void Hide() override;
  void Paint() override;

  void ClampTarget();
  void OptionClicked(int Option);
  void StopClicked();
  void Begin();
  void Stop();
  void Step();
  // The answer of one attempt: result, new strength and the two amounts; true when the run ended.
  void Answer(uint8_t Result, uint8_t NewStrength, uint16_t Amount1, uint16_t Amount2);
  bool Running() const { return !Stopped; }
  // The field's number, 0 when it holds none.
  static int32_t FieldNumber(const TSe_Editor& Field);

  uint8_t Option = 1;
  uint8_t Target = 0;
  uint8_t Current = 0;
  int32_t MaxAttempts = 0;
  int32_t Sent = 0;
  bool GotAnswer = false;
  bool Stopped = true;
  bool ExtraFlag = false;
  uint32_t LastRequest = 0;
  int64_t Total1 = 0, Total2 = 0;

  TSe_Editor* TargetField = nullptr;
  TSe_Editor* CountField = nullptr;
  std::array<TLH_CheckBox*, 3> Options{};  // 1..2
  TSe_Button* OkButton = nullptr;
  TSe_Button* StopButton = nullptr;
  TSe_Button* CancelButton = nullptr;

 private:
  void SetControls(bool Enabled);
};
