#pragma once
#include <cstdint>
#include <memory>

#include "items/FightSoul.h"
#include "widgets/LH_Form.h"

class TSe_FixedButton;

// The level-up window ("Form_FightSoul_2"): the player raises the target level step by step, sees
// the summed money and essence costs, and confirms (62/3). The result updates it in place.
class TFightSoul_LvUp2 : public TLH_Form {
 public:
  TFightSoul_LvUp2();

  void SetSoul(uint16_t NewSoulId, int Level);
  void AddLevel();
  void RemoveLevel();
  void Confirm();
  void Paint() override;

  uint16_t SoulId = 0;
  uint16_t Current = 0;
  uint16_t Target = 0;
  int32_t MoneyTotal = 0;
  int32_t EssenceTotal = 0;
  TSoulEffects Effects{};
  TSe_FixedButton* PlusButton = nullptr;
  TSe_FixedButton* MinusButton = nullptr;
  TSe_FixedButton* OkButton = nullptr;
  TSe_FixedButton* CancelButton = nullptr;
};

inline std::unique_ptr<TFightSoul_LvUp2> FightSoul_LvUp2;
