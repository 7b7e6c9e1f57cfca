#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "trade/LH_LifeSkillForm.h"

class TSe_Editor;
class TSe_FixedButton;

// The workbench: the recipe window with a count, making one series or as many pieces as the
// materials allow (48/11), cancelling (48/12) and a five-second progress bar per piece.
class TLH_LifeSkillMakeForm : public TLH_LifeSkillForm {
 public:
  static constexpr uint32_t kPieceMs = 5000;
  static constexpr int32_t kBarWidth = 177;

  TLH_LifeSkillMakeForm();

  // 48/12 with its kind.
  void OpenKind(int Kind) override;
  // 48/11, the payload from the sub-code on.
  void HandleResult(std::string_view Payload);
  int32_t MaxMakeCount() const;
  void MakeClick();
  void MakeAllClick();
  void CountUp();
  void CountDown();
  void CancelClick();
  void Hide() override;
  void Paint() override;

  int32_t MakeCount = 1;
  bool Making = false;
  uint32_t PieceStart = 0;  // tick
  int32_t ProgressPicture = -1;
  TSe_Editor* CountEdit = nullptr;
  TSe_Button* MakeButton = nullptr;
  TSe_Button* MakeAllButton = nullptr;

 private:
  void StartMaking();
  void StopMaking();
  void ShowCount();
};

inline std::unique_ptr<TLH_LifeSkillMakeForm> LH_LifeSkillMakeForm;
