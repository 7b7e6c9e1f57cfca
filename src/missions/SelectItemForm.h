#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "widgets/LH_Form.h"
#include "widgets/Se_FixedButton.h"

class TLH_ItemImage;
class TSe_Button;

// A 16 x 16 check box of the choose-items window; its picture follows Checked.
class TCheckBtn : public TSe_FixedButton {
 public:
  explicit TCheckBtn(TSe_GrBasic* Parent = nullptr);
  // The left button's release on the box (through the base's left-up handling).
  void Click() override;
  void SetChecked(bool On);
  void Hide() override;

  bool Checked = false;
  bool Enabled = true;
  std::function<void(bool Checked)> OnChange;
  std::function<void(int32_t Tag, bool Checked)> OnTagChange;
};

// One offered item of the choice group.
struct TSelItemObj {
  int32_t Position = 0;  // 1..10, the tag of its check box
  uint8_t Count = 0;
  bool Shown = false;
  TCheckBtn* Check = nullptr;
  TLH_ItemImage* Icon = nullptr;
};

// The choose-items window: a choice box's items, of which exactly the box's number are ticked and
// sent (23/90).
class TSelectItemForm : public TLH_Form {
 public:
  static constexpr int kRows = 10;

  TSelectItemForm();
  // The box item's 421-byte item table record.
  void Open(std::string_view Record);
  void Hide() override;
  void Paint() override;
  void SelectionChanged(int32_t Tag, bool Checked);
  void Confirm();
  // 23/90 from the sub-code byte on.
  void HandleResult(std::string_view Payload);

  uint16_t GroupId = 0;
  std::string BoxName;
  uint16_t PairCount = 0;
  uint16_t Selected = 0;
  uint16_t ToChoose = 0;
  std::array<TSelItemObj, kRows> Rows{};
  TLH_ItemImage* Header = nullptr;
  TSe_Button* OkButton = nullptr;
};

inline std::unique_ptr<TSelectItemForm> SelectItemForm;
