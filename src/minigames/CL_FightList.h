#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "widgets/Se_Form.h"

class TSe_Button;

// The fighters of the fight field as twenty buttons, two rows per side: a click picks the fighter
// as the pending action's target, as a click on the field would.
class TCL_FightList : public TSe_Form {
 public:
  static constexpr int32_t kWidth = 280, kHeight = 230;
  static constexpr int kButtons = 20;

  TCL_FightList();

  void Show() override;
  void Paint() override;
  void Refresh();
  void PickFighter(int32_t Tag);

  std::array<TSe_Button*, kButtons> Buttons{};
  TSe_Button* CloseButton = nullptr;
};

inline std::unique_ptr<TCL_FightList> CL_FightList;
