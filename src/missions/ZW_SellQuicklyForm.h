#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "widgets/LH_Form.h"

class TLH_CheckBox;
class TSe_Button;

// What the quick-sale filter reads and writes elsewhere: the 39 flags of the player settings and the
// sell window. Wired in src/shell; an empty hook reads as off and a window not shown.
struct TQuickSaleHooks {
  std::function<bool(int Index)> Flag;
  std::function<void(const std::array<uint8_t, 39>& Flags)> StoreFlags;
  std::function<bool()> SellWindowShown;
  std::function<void()> ApplyQuickFilter;
};

inline TQuickSaleHooks QuickSaleHooks;

// The quick-sale filter: which kinds of carried items the sell window offers for quick sale, as 39
// boxes (equipment by position and quality, accessories by kind and quality, three item groups).
class TZW_SellQuicklyForm : public TLH_Form {
 public:
  static constexpr int kFlags = 39;

  TZW_SellQuicklyForm();

  void Show() override;
  void Hide() override;
  void Paint() override;
  // The all box follows the others: checked exactly when all 39 are.
  void UpdateAllBox();
  void SetAll(bool On);
  void Confirm();

  std::array<TLH_CheckBox*, kFlags> Boxes{};
  TLH_CheckBox* AllBox = nullptr;
  TSe_Button* OkButton = nullptr;
};

inline std::unique_ptr<TZW_SellQuicklyForm> ZW_SellQuicklyForm;
