// The mall's messages over random payloads: the catalogue block (66/6: descramble, inflate, index),
// the purchase and quick-buy results (66/1, 66/12), the store's JSON reply (66/13), the payment
// address (35/10) and the card flip's messages (66/50..66/53), with the windows built.
// ctest runs: 3000
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "characters/Player.h"
#include "trade/CC_QuickBuyForm.h"
#include "trade/FDiscountItemData.h"
#include "trade/FGoodsSale.h"
#include "trade/MS_OpportunityAndFateForm.h"
#include "trade/SM_GSFillForm.h"
#include "trade/SM_MallForm.h"
#include "trade/SM_MallPopForm.h"

// Uses the first byte modulo nine to choose a mall message, and passes the remaining bytes to its
// handler as the payload. The player, the windows and the discount data are built afresh for each
// input and torn down at the end, while the goods catalogue stays for the life of the process.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  Player = std::make_unique<TPlayer>();
  // Built only once, so a catalogue loaded by one input is still there when later inputs run other
  // cases.
  if (!FGoodsSale) FGoodsSale = std::make_unique<TFGoodsSale>();
  FDiscountItemData = std::make_unique<TFDiscountItemData>();
  SM_MallForm = std::make_unique<TSM_MallForm>();
  SM_MallPopForm = std::make_unique<TSM_MallPopForm>();
  CC_QuickBuyForm = std::make_unique<TCC_QuickBuyForm>();
  MS_OpportunityAndFateForm = std::make_unique<TMS_OpportunityAndFateForm>();
  TSM_GSFillForm fill;
  TSteamHttpManager steam;
  const std::string p(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 9) {
    case 0:
      FGoodsSale->LoadCatalogue(p);
      // Category numbers are asked for whether or not the load succeeded, so the counts must cope
      // with an empty or partly filled catalogue.
      for (uint8_t c = 0; c <= 14; ++c) FGoodsSale->CategoryCount(c);
      break;
    case 1:
      SM_MallForm->ShowResult(p);
      break;
    case 2:
      CC_QuickBuyForm->ShowResult(p);
      break;
    case 3:
      steam.HandleStoreValueReply(p);
      break;
    case 4:
      fill.ShowPaymentPage(p);
      break;
    case 5:
      MS_OpportunityAndFateForm->RevPage(p);
      break;
    case 6:
      MS_OpportunityAndFateForm->RevItems(p);
      // The same bytes go in again as a single item, on top of whatever RevItems left.
      MS_OpportunityAndFateForm->RevItem(p);
      break;
    case 7:
      MS_OpportunityAndFateForm->RevBuyResult(p);
      break;
    default:
      FDiscountItemData->Load(p);
      // A payload over 23 bytes passes on just its last five: with 30 bytes, the item starts at
      // offset 25. Shorter ones go in whole.
      MS_OpportunityAndFateForm->RevItem(p.substr(p.size() > 23 ? p.size() - 5 : 0));
      break;
  }
  MS_OpportunityAndFateForm.reset();
  CC_QuickBuyForm.reset();
  SM_MallPopForm.reset();
  SM_MallForm.reset();
  FDiscountItemData.reset();
  Player.reset();
  return 0;
}
