/*
 * Pins the payload bytes for item, trade, bank, upgrade, wardrobe and auction requests, among
 * others, across families 23 to 90. Each row fills part of the state, names a family and sub-code,
 * and gives the expected hex, where an empty list means nothing is queued. Field values are mostly
 * small and distinct, so a swapped or resized field shows in the bytes. A separate test covers the
 * one side effect checked here: sending a card sale empties two of its boxes.
 */
#include "CatalogueFixture.h"

namespace {

using V = std::vector<std::string>;

// Shared by the six rows 23/11, 23/12, 23/13, 23/17, 23/18 and 23/19. The four values differ, so
// the bytes show which fields a sub-code takes and in what order: 23/12 gives 04 03 02, that is
// kind, slot, carried, while 23/18 gives 01 03 02, target, slot, carried.
void Equip(TFConnect& c) {
  auto& i = c.State.Item;
  i.EquipTarget = 1, i.EquipCarried = 2, i.EquipSlot = 3, i.EquipKind = 4;
}

// Used by the 23/39 layout row and by the test that sends the same sale twice.
void Card(TFConnect& c) {
  c.State.Trade.CardNumber = "12";
  c.State.Trade.CardPassword = "ab";
  // The first and last bytes differ, so the price shows its byte order: it goes out as 05 00 00
  // 01.
  c.State.Trade.CardPrice = 0x01000005;
}

// Field widths differ between neighbouring requests, so a new row should use a value that shows
// the width. In 23/4 the item number 300 goes out as 2C 01 and the count 2 as 02 00, while the
// count in 23/3 takes a single byte.
TEST_F(Catalogue, ItemRequestsComeOutInTheirLayout) {
  // Strings that hold a zero byte are built with an explicit length, as in 23/90; without it the
  // text would end at the first zero and the later bytes would be missing.
  RunCases({
      {"23/2", [](TFConnect& c) { c.State.Item.GroundItem = 0x0201; }, 23, 2, V{"17 02 01 02"}},
      {"23/3", [](TFConnect& c) { c.State.Item.DropSlot = 5, c.State.Item.DropCount = 2; }, 23, 3,
       V{"17 03 05 02"}},
      {"23/4", [](TFConnect& c) { c.State.Gm.ItemNumber = 300, c.State.Gm.ItemCount = 2; }, 23, 4,
       V{"17 04 2C 01 02 00"}},
      {"23/10",
       [](TFConnect& c) {
         c.State.Item.MoveSource = 1, c.State.Item.MoveCount = 2, c.State.Item.MoveTarget = 3;
       },
       23, 10, V{"17 0A 01 02 03"}},
      {"23/11", Equip, 23, 11, V{"17 0B 02 04"}},
      {"23/12", Equip, 23, 12, V{"17 0C 04 03 02"}},
      {"23/13", Equip, 23, 13, V{"17 0D 04 03"}},
      {"23/17", Equip, 23, 17, V{"17 11 01 02"}},
      {"23/18", Equip, 23, 18, V{"17 12 01 03 02"}},
      {"23/19", Equip, 23, 19, V{"17 13 01 03"}},
      {"23/15",
       [](TFConnect& c) {
         // The four members go out in order as single bytes, and the leading 0 is sent too.
         c.State.Item.Use = {0, 7, 8, 9};
       },
       23, 15, V{"17 0F 00 07 08 09"}},
      {"23/16", [](TFConnect& c) { c.State.Item.ThrowMoney = 10; }, 23, 16, V{"17 10 0A 00 00 00"}},
      {"23/20 is eleven bytes",
       [](TFConnect& c) {
         auto& h = c.State.Hud;
         // The two header bytes are followed by fields of 1, 2, 1, 1 and 4 bytes, which makes
         // eleven. UseNumber 0x0203 appears as 03 02.
         h.UseKind = 1, h.UseNumber = 0x0203, h.UseTargetKind = 4, h.UseTargetIndex = 5, h.UseTargetId = 6;
       },
       23, 20, V{"17 14 01 03 02 04 05 06 00 00 00"}},
      {"23/30",
       [](TFConnect& c) {
         // The name carries a one-byte count, 01 73, but the offers have none and run to the end
         // of the payload, so they must stay last.
         c.State.Trade.StallName = "s", c.State.Trade.StallOption = 2, c.State.Trade.StallOffers = "\x09";
       },
       23, 30, V{"17 1E 01 73 02 09"}},
      {"23/33",
       [](TFConnect& c) {
         // The owner id takes four bytes, the entry and the quantity one each.
         c.State.Trade.StallOwnerId = 1, c.State.Trade.StallEntry = 2, c.State.Trade.StallQuantity = 3;
       },
       23, 33, V{"17 21 01 00 00 00 02 03"}},
      {"23/36 slot list", [](TFConnect& c) { c.State.Item.BagList = "\x01\x02"; }, 23, 36, V{"17 24 01 02"}},
      {"23/39 two counted texts and the price", Card, 23, 39, V{"17 27 02 31 32 02 61 62 05 00 00 01"}},
      {"23/49",
       [](TFConnect& c) {
         // 23/49 sends all four bytes of the record; 25 is hex 19.
         c.State.Item.SlotRequest = {25, 1, 3, 0};
       },
       23, 49, V{"17 31 19 01 03 00"}},
      {"23/46", [](TFConnect& c) { c.State.Item.BagItemSlot = 1, c.State.Item.BagSlot = 2; }, 23, 46,
       V{"17 2E 01 02"}},
      {"23/75", [](TFConnect& c) { c.State.Item.ElementItem = 1, c.State.Item.Element = 2; }, 23, 75,
       V{"17 4B 01 02"}},
      {"23/76", [](TFConnect& c) { c.State.Item.BirthplaceItem = 1, c.State.Item.Birthplace = 2; }, 23, 76,
       V{"17 4C 01 02"}},
      {"23/77", [](TFConnect& c) { c.State.Item.DailyItem = 4, c.State.Item.DailyDungeon = 0x0102; }, 23, 77,
       V{"17 4D 04 02 01"}},
      {"23/84",
       [](TFConnect& c) {
         // 23/84 reads the same record as 23/49 but sends its first byte alone, so the zeros do
         // not appear in the payload.
         c.State.Item.SlotRequest = {7, 0, 0, 0};
       },
       23, 84, V{"17 54 07"}},
      {"23/86", [](TFConnect& c) { c.State.Trade.CityMoney = 500; }, 23, 86, V{"17 56 F4 01 00 00"}},
      {"23/87", [](TFConnect& c) { c.State.Item.StageDestination = 3; }, 23, 87, V{"17 57 03 00"}},
      {"23/89", nullptr, 23, 89, V{"17 59"}},
      {"23/90 copies the award arguments", [](TFConnect&) { AwardArgs = std::string("\x01\x00\x02\x05", 4); },
       23, 90, V{"17 5A 01 00 02 05"}},
      {"23/90 with no award arguments", [](TFConnect&) { AwardArgs.clear(); }, 23, 90, V{"17 5A"}},
      {"23/5 has no case", nullptr, 23, 5, V{}},
      {"25/2", [](TFConnect& c) { c.State.Trade.OfferMoney = 1, c.State.Trade.OfferSlots = "\x03"; }, 25, 2,
       V{"19 02 01 00 00 00 03"}},
      {"25/11", [](TFConnect& c) { c.State.Trade.OfferMoney = 1, c.State.Trade.OfferGeneral = 2; }, 25, 11,
       V{"19 0B 01 00 00 00 02"}},
      {"25/57", [](TFConnect& c) { c.State.Trade.Quantity = 1, c.State.Trade.Price = 2; }, 25, 57,
       V{"19 39 01 00 02 00 00 00"}},
      {"25/41", [](TFConnect& c) { c.State.Player.TradeRequestValue = 6; }, 25, 41, V{"19 29 06"}},
      {"25/52",
       [](TFConnect& c) {
         auto& t = c.State.Trade;
         // OfferThird takes two bytes, 04 03, and the uncounted slot list closes the payload.
         t.OfferMoney = 2, t.OfferGeneral = 1, t.OfferThird = 0x0304, t.OfferSlots = "\x05";
       },
       25, 52, V{"19 34 02 00 00 00 01 04 03 05"}},
      {"25/58",
       [](TFConnect& c) {
         auto& t = c.State.Trade;
         // The quantity is two bytes wide here, 03 00, between a four-byte order id and a
         // four-byte price.
         t.OrderByte = 1, t.OrderId = 2, t.Quantity = 3, t.Price = 4;
       },
       25, 58, V{"19 3A 01 02 00 00 00 03 00 04 00 00 00"}},
      {"25/63 fight-soul arguments", [](TFConnect&) { FightSoulArgs = "\x07"; }, 25, 63, V{"19 3F 07"}},
      {"26/2", [](TFConnect& c) { c.State.Gm.MoneyAmount = -1; }, 26, 2, V{"1A 02 FF FF FF FF"}},
      {"27/1", [](TFConnect& c) { c.State.Trade.GoodsEntry = 2, c.State.Trade.GoodsQuantity = 10; }, 27, 1,
       V{"1B 01 02 0A 00"}},
      {"30/1", [](TFConnect& c) { c.State.Trade.BankPage = 2, c.State.Trade.BankList = "\x01"; }, 30, 1,
       V{"1E 01 02 01"}},
      {"30/10", [](TFConnect& c) { c.State.Trade.MarketAmount = 0xFFFFFFFE; }, 30, 10,
       V{"1E 0A FE FF FF FF"}},
      {"47/1",
       [](TFConnect& c) {
         auto& i = c.State.Item;
         // Option1 goes out as 01 after the slot and the two materials. The 00 that ends the
         // payload is a further byte, sent although this setup leaves it alone.
         i.UpgradeSlot = 1, i.Material1 = 2, i.Material2 = 3, i.Option1 = true;
       },
       47, 1, V{"2F 01 01 02 03 01 00"}},
      {"47/2", [](TFConnect& c) { c.State.Item.SpecialOption = 4, c.State.Item.SpecialSwitch = true; }, 47, 2,
       V{"2F 02 00 04 01"}},
      {"47/3",
       [](TFConnect& c) {
         auto& i = c.State.Item;
         // The same three fields as in 47/1, but 47/3 ends after them with no option bytes.
         i.UpgradeSlot = 1, i.Material1 = 2, i.Material2 = 3;
       },
       47, 3, V{"2F 03 01 02 03"}},
      {"47/6",
       [](TFConnect& c) {
         auto& i = c.State.Item;
         i.UpgradeSlot = 1, i.ClearValue1 = 2, i.ClearValue2 = 3;
       },
       47, 6, V{"2F 06 01 02 03"}},
      {"47/8", [](TFConnect& c) { c.State.Item.IconSlot1 = 1, c.State.Item.IconSlot2 = 2; }, 47, 8,
       V{"2F 08 01 02"}},
      {"47/5 has no case", nullptr, 47, 5, V{}},
      {"66/12", [](TFConnect& c) { c.State.Trade.PurchaseEntry = "xy"; }, 66, 12, V{"42 0C 78 79"}},
      {"66/50", [](TFConnect& c) { c.State.Trade.OfferedGoods = 0x0102; }, 66, 50, V{"42 32 02 01"}},
      {"67/2", [](TFConnect& c) { c.State.Item.CostumeSet = 1, c.State.Item.CostumeSlot = 2; }, 67, 2,
       V{"43 02 01 02"}},
      {"83/3",
       [](TFConnect& c) {
         auto& i = c.State.Item;
         // The wardrobe sub-codes order the shared fields differently. 83/3 sends set, Place2,
         // cabinet, place, while 83/2 sends cabinet, place, set, so one row's order cannot be
         // reused for another.
         i.Set = 1, i.Place2 = 2, i.Cabinet = 3, i.Place = 4;
       },
       83, 3, V{"53 03 01 02 03 04"}},
      {"83/2",
       [](TFConnect& c) {
         auto& i = c.State.Item;
         i.Cabinet = 1, i.Place = 2, i.Set = 3;
       },
       83, 2, V{"53 02 01 02 03"}},
      {"83/10", [](TFConnect& c) { c.State.Item.Place = 1, c.State.Item.Set = 2; }, 83, 10, V{"53 0A 01 02"}},
      {"83/11",
       [](TFConnect& c) {
         auto& i = c.State.Item;
         // Both places are sent here, Place2 ahead of Place.
         i.Set = 1, i.Place2 = 2, i.Place = 3;
       },
       83, 11, V{"53 0B 01 02 03"}},
      {"83/5",
       [](TFConnect& c) {
         c.State.Item.Tab = 1, c.State.Item.Cabinet = 2, c.State.Item.WardrobeList = "\x03";
       },
       83, 5, V{"53 05 01 02 03"}},
      {"83/21", [](TFConnect& c) { c.State.Item.ColourValue = 9, c.State.Item.ColourText = "r"; }, 83, 21,
       V{"53 15 09 72"}},
      {"83/22", [](TFConnect& c) { c.State.Item.ColourNumber = 0x0A0B; }, 83, 22, V{"53 16 0B 0A"}},
      {"84/4", [](TFConnect& c) { c.State.Trade.CoinPackage = 3; }, 84, 4, V{"54 04 03"}},
      {"90/3", [](TFConnect& c) { c.State.Trade.AuctionSlot = 2, c.State.Trade.AuctionPrice = 1; }, 90, 3,
       V{"5A 03 02 01 00 00 00"}},
      {"90/4 always sixteen record bytes", [](TFConnect& c) { c.State.Trade.BidRecord[15] = 0xFF; }, 90, 4,
       V{"5A 04 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 FF"}},
  });
}

// Building 23/39 also changes the state: the card number and password are emptied once they are in
// the payload, while the price stays.
TEST_F(Catalogue, CardSaleEmptiesTheCardBoxes) {
  Card(connect);
  // Stops the test if no payload was queued, since the checks on the emptied boxes would then say
  // nothing about a sale.
  ASSERT_EQ(Send(23, 39).size(), 1u);
  EXPECT_TRUE(connect.State.Trade.CardNumber.empty());
  EXPECT_TRUE(connect.State.Trade.CardPassword.empty());
  // Card is not called again, so both texts shrink to a zero count, 00 00, and the kept price
  // follows as 05 00 00 01.
  EXPECT_EQ(Send(23, 39), V{"17 27 00 00 05 00 00 01"}) << "a second sale sends the empty boxes";
}

}  // namespace
