#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "widgets/Se_Form.h"

class TLH_RadioBox;
class TSe_Editor;
class TSe_FixedButton;

// The founding dialog: the new army's name and the way to pay the fee (100,000 money or an army
// seal). The server opens it during an NPC conversation; closing it lets the conversation go on.
class TSe_ArmyCreateForm : public TSe_Form {
 public:
  static constexpr uint16_t kSealItem = 37504;
  static constexpr int32_t kFee = 100000;

  TSe_ArmyCreateForm();

  void Show() override;
  void Hide() override;
  void Paint() override;
  void SelectPayment(int32_t Tag);
  void Confirm();
  // 39/64: the result of the founding's response period.
  void ShowRespondResult(std::string_view Payload);
  void ClearName();

  uint8_t Payment = 0;  // 0 money, 1 army seal
  TSe_Editor* NameEditor = nullptr;
  std::array<TLH_RadioBox*, 2> Radios{};
  TSe_FixedButton* OkButton = nullptr;
  TSe_FixedButton* CancelButton = nullptr;
  TSe_FixedButton* CloseCross = nullptr;
  int32_t TitlePicture = -1;
};

inline std::unique_ptr<TSe_ArmyCreateForm> Se_ArmyCreateForm;
