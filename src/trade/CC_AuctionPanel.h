#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "items/ItemStack.h"
#include "widgets/Se_panel.h"

class TCY_ItemImage;
class TSe_Editor;
class TSe_FixedButton;

// One lot of the auction house.
struct rAuctionSale {
  int32_t SellerId = 0;  // 0: empty
  std::string SellerName;
  uint8_t SellerSlot = 0;
  TItemBytes LotItem{};
  int32_t TopBidderId = 0;
  std::string TopBidderName;
  int32_t CurrentPrice = 0;
  int32_t MinIncrement = 0;
  uint32_t OrderKey = 0;
  uint32_t Unused = 0;
  uint32_t CountdownOn = 0;
  uint32_t CountdownElapsed = 0;

  uint16_t ItemId() const { return item_stack::ItemIdOf(LotItem); }
};

// The colour of an item's name in the trade, auction and market lists: by grade for worn items.
uint32_t LotNameColour(uint16_t ItemId);

// A lot panel of the auction window: the lot's item, its price, seller and leading bidder, the bid
// and raise boxes with their buttons, and the three bulbs of the closing countdown.
class TCC_AuctionPanel : public TSe_panel {
 public:
  static constexpr uint32_t kBulbMs = 10000;

  TCC_AuctionPanel(TSe_GrBasic* Parent, int Index);

  void SetLot(const rAuctionSale& Lot);
  void Clear();
  void ClampBid();
  void ClampRaise();
  void Paint() override;
  void DrawBulbs();
  // Whether bulb k (1..3) is lit at the tick Now.
  bool BulbLit(int K, uint32_t Now) const;

  int Index = 0;
  rAuctionSale Lot;
  int32_t BidValue = 0;
  int32_t RaiseValue = 0;
  std::array<uint32_t, 3> Stamps{};
  TCY_ItemImage* Icon = nullptr;
  TSe_Editor* BidBox = nullptr;
  TSe_Editor* RaiseBox = nullptr;
  TSe_FixedButton* BidButton = nullptr;
  TSe_FixedButton* RaiseButton = nullptr;
  int32_t BulbPicture = -1;
};
