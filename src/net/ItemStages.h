#pragma once
#include <array>
#include <cstdint>
#include <string>

// State the item, trade, shop and mall requests read: the staging records of the item managers and
// the values the item, trade and shop windows prepared. Lists ("slot list", "offer list") are the
// bytes the window prepared, sent as they are.

// Item managers and windows.
struct TItemStage {
  uint16_t GroundItem = 0;  // the ground item manager's picked-up item
  // The item manager: drop (23/3), move (23/10), use (23/15).
  uint8_t DropSlot = 0;
  uint8_t DropCount = 0;
  uint8_t MoveSource = 0;
  uint8_t MoveCount = 0;
  uint8_t MoveTarget = 0;
  std::array<uint8_t, 4> Use{};  // carried slot, count, general (0 the player), extra
  // The equipment manager.
  uint8_t EquipTarget = 0;  // 0 the player, 1 to 4 a general's roster slot
  uint8_t EquipCarried = 0;
  uint8_t EquipSlot = 0;
  uint8_t EquipKind = 0;  // 1 or 2
  int32_t ThrowMoney = 0;
  std::string TreasuryList;  // 23/34, 23/35
  std::string BagList;       // 23/36, 23/37
  std::string DyeValues;     // 23/38
  uint8_t BagItemSlot = 0;
  uint8_t BagSlot = 0;
  // The equipment window: slot operations (23/49 to 23/51), timed action, icons, costumes.
  std::array<uint8_t, 4> SlotRequest{};  // slot 1 to 25, owner, repair kind, general
  uint8_t TimedAction = 0;
  uint8_t IconSlot1 = 0;
  uint8_t IconSlot2 = 0;
  uint8_t CostumeSlot = 0;
  uint8_t CostumeSet = 0;
  uint8_t CostumeDisplay = 0;
  std::string ScrollEntry;  // 23/73
  uint8_t ElementItem = 0;
  uint8_t Element = 0;
  uint8_t BirthplaceItem = 0;
  uint8_t Birthplace = 0;
  uint8_t DailyItem = 0;
  uint16_t DailyDungeon = 0;
  std::string TrashList;  // 23/78, 23/79, 23/81, 23/82
  int32_t SwapNumber = 0;
  uint16_t StageDestination = 0;
  // Strengthening (47/x).
  uint8_t UpgradeSlot = 0;
  uint8_t Material1 = 0;
  uint8_t Material2 = 0;
  bool Option1 = false;
  bool Option2 = false;
  uint8_t SpecialOption = 0;
  bool SpecialSwitch = false;
  uint8_t ClearValue1 = 0;
  uint8_t ClearValue2 = 0;
  // The wardrobe (83/x).
  uint8_t Cabinet = 0;
  uint8_t Place = 0;
  uint8_t Place2 = 0;
  uint8_t Set = 0;
  uint8_t Tab = 0;
  std::string WardrobeList;
  uint8_t StyleValue = 0;
  std::string StyleName;
  uint8_t ColourValue = 0;
  std::string ColourText;
  uint16_t ColourNumber = 0;
};

// Trade, stalls, the official-silver market, shops, the bank, the mall, the slot machine, auctions.
struct TTradeStage {
  std::string StallName;
  uint8_t StallOption = 0;
  std::string StallOffers;
  int32_t StallOwnerId = 0;
  uint8_t StallEntry = 0;
  uint8_t StallQuantity = 0;
  // The card-stall window: its two text boxes and the typed price (23/39).
  std::string CardNumber;
  std::string CardPassword;
  uint32_t CardPrice = 0;
  int32_t CityMoney = 0;  // 23/85, 23/86
  // Trade with a player, of generals, combined.
  int32_t PartnerId = 0;
  int32_t OfferMoney = 0;
  std::string OfferSlots;
  uint8_t OfferGeneral = 0;
  uint16_t OfferThird = 0;
  uint8_t Answer = 0;  // 1 agree, 2 cancel
  int32_t GiftRecipientId = 0;
  // The official-silver market.
  uint8_t OrderByte = 0;
  int32_t OrderId = 0;
  uint16_t Quantity = 0;
  int32_t Price = 0;
  uint32_t MarketAmount = 0;  // 30/10
  // Shops and the bank.
  uint8_t GoodsEntry = 0;
  uint16_t GoodsQuantity = 0;
  std::string SaleList;
  uint8_t BankPage = 0;
  std::string BankList;
  int32_t BankMoney = 0;
  uint8_t RentalLength = 0;
  // The mall, the slot machine, the auction house.
  std::string PurchaseList;
  std::string CartList;
  std::string PurchaseEntry;
  uint16_t OfferedGoods = 0;
  uint8_t CoinPackage = 0;
  uint8_t AuctionSlot = 0;
  int32_t AuctionPrice = 0;
  std::array<uint8_t, 16> BidRecord{};
};
