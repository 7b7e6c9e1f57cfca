#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "widgets/Se_Form.h"

class TFT_ItemImage;
class TSe_Button;
class TSe_FixedButton;

// The sell window of a grocer NPC (mode 0) or of the portable grocer (mode 1): the carried items a
// grocer may buy, marked by clicks or by the quick-sale choices and sold together with 27/2.
class TThingSaleForm : public TSe_Form {
 public:
  static constexpr int kSlots = 25;
  static constexpr int kChoices = 39;
  static constexpr int32_t kMoneyCap = 9'999'999;

  TThingSaleForm();

  // 27/3 with its mode byte (other values than 1 count as 0).
  void OpenFromServer(uint8_t Mode);
  void Show() override;
  void Hide() override;
  void CloseWindow();
  void ToggleMark(int Slot);
  void QuickSale();
  void Sell();
  void SetTextColor(uint32_t Color) override;
  void Render(TSe_HInputDevice& Input) override;
  void RefreshSaleList();

  // Whether carried slot n holds an item a grocer may buy.
  static bool Sellable(int Slot);
  // The quick-sale choice index of an item, -1 for an item of no category.
  static int QuickSaleCategory(uint16_t ThingId);
  static int32_t SellPrice(uint16_t ThingId);

  std::array<TFT_ItemImage*, kSlots + 1> SlotIcons{};  // 1..25
  std::array<uint8_t, kSlots + 1> Marks{};             // 1..25
  uint8_t MarkedCount = 0;
  TSe_FixedButton* SellButton = nullptr;
  TSe_FixedButton* CloseButton = nullptr;
  TSe_FixedButton* CloseCornerButton = nullptr;
  TSe_Button* QuickSaleSetupButton = nullptr;
  TSe_Button* QuickSaleButton = nullptr;
  int32_t CurrencyIcon = -1;
  std::string SaleList;
  int32_t Total = 0;
  uint8_t GrocerMode = 0;

 private:
  void ClearMarks();
  void QuickSaleChoice(uint16_t ThingId, int Slot);
};

inline std::unique_ptr<TThingSaleForm> ThingSaleForm;
