#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "widgets/Se_Form.h"

// The army war's panel: both sides' names and strongholds and, on scene 47103, their fighters. It
// shows itself on the battlefield scenes and hides itself elsewhere.
class TMR_BattleForm : public TSe_Form {
 public:
  TMR_BattleForm();

  void Show() override;
  void PreRender() override;
  void Paint() override;
  // The fighters of each side on scene 47103: the local player and the present figures.
  void CountFighters();
  // The side names as the panel shows them (filled when empty).
  void FillNames();

  std::string LeftName, RightName;
  int32_t LeftCount = 0;
  int32_t RightCount = 0;
};

inline std::unique_ptr<TMR_BattleForm> MR_BattleForm;
