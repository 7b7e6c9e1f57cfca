#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "widgets/LH_Form.h"

class TSe_Editor;
class TSe_FixedButton;
class TSM_MallItemPanel;

// The quick-buy window: catalogue category 13, positions 1..6, bought straight into the bag through
// its own dialog (66/12). The server opens it (66/11) when the equipment window asks.
class TCC_QuickBuyForm : public TLH_Form {
 public:
  static constexpr int kCards = 6;

  TCC_QuickBuyForm();

  void RequestOpen();
  void Show() override;
  void Hide() override;
  void Paint() override;
  void FillCards();
  void BuyCard(int Card);
  void ToggleStoreValue();
  void SendBuy(uint8_t Count, uint8_t Category, uint8_t Position, uint16_t ItemId, uint16_t UnitPrice,
               uint8_t Currency);
  void ShowResult(std::string_view Payload);  // 66/12

  std::array<TSM_MallItemPanel*, kCards + 1> Cards{};
  TSe_Editor* SilverBox = nullptr;
  TSe_FixedButton* FillButton = nullptr;
  TSe_FixedButton* LeaveButton = nullptr;
  std::string BuyRequest;
};

inline std::unique_ptr<TCC_QuickBuyForm> CC_QuickBuyForm;
