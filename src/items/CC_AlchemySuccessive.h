#pragma once
#include <cstdint>
#include <string_view>

#include "widgets/Se_panel.h"

class TRefineTab;
class TSe_Button;
class TSe_Editor;

// The panel below the equipment window that refines again and again, paid with official silver,
// until a gem of the next grade comes out or the chosen count is reached.
class TCC_AlchemySuccessive : public TSe_panel {
 public:
  static constexpr int32_t kWidth = 446, kHeight = 150;

  TCC_AlchemySuccessive(TSe_GrBasic* Parent, TRefineTab& Tab);

  void Toggle();
  void Start();
  void Stop();
  void LoopStep();
  void ServerAnswer(std::string_view Payload);
  void Finish();
  void Hide() override;
  void Paint() override;

  bool Stopped = true;
  bool Ready = false;
  int32_t Requested = 0;
  int32_t Done = 0;
  TSe_Editor* CountField = nullptr;
  TSe_Button* OkButton = nullptr;
  TSe_Button* StopButton = nullptr;
  TSe_Button* CancelButton = nullptr;

 private:
  TRefineTab& tab_;
};
