#pragma once
#include <memory>

#include "trade/SM_MallPopForm.h"

// The quick buy's purchase dialog: the mall's dialog in buy mode, checking the bag's free slots
// instead of the item box and sending 66/12; no box limit and no price cap.
class TCC_QuickBuyPopForm : public TSM_MallPopForm {
 public:
  TCC_QuickBuyPopForm();

  void Confirm() override;
  void CountChanged(TSe_Editor& Box) override;
  // No receiver: the goods go into the buyer's bag.
  void Buy(uint8_t NewCurrency, int Units);

 protected:
  void SendPurchase(const std::string& Receiver, int Units, uint16_t UnitPrice, uint8_t NewCurrency) override;
};

inline std::unique_ptr<TCC_QuickBuyPopForm> CC_QuickBuyPopForm;
