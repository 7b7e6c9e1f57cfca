/*
 * Tests the two shops that characters in the game world open, the ordinary one and the army one,
 * which share the base form TLH_SaleForm. Goods are added to a list, shown eight to a page, chosen
 * by cell and bought by their place in the whole list, with requests going out under message 27.
 * Closing a shop empties it and hands control back to EventManage. The last test lets the event
 * engine's hooks fill and show the shops instead of calling them directly.
 */
#include <gtest/gtest.h>

#include "TradeFixture.h"
#include "army/CY_Organ.h"
#include "map/EventManage.h"
#include "map/EventSeams.h"
#include "shell/NpcServiceWiring.h"
#include "trade/LH_NpcSaleForm.h"
#include "trade/MR_NpcSaleForm.h"
#include "trade/NpcServiceTalk.h"
#include "widgets/Se_Editor.h"

namespace {

using trade_test::TradeTest;

// Both shops built with nine goods of the small table (items 601..609; 609 a repair kit of class 38,
// sub-class 10) and an event engine to hand the conversation back to.
class NpcShopTest : public TradeTest {
 protected:
  void SetUp() override {
    TradeTest::SetUp();
    std::vector<Spec> specs;
    for (uint16_t id = 601; id <= 608; ++id) specs.push_back({id});
    specs.push_back({609, 38, 10});
    LoadItems(specs);
    LH_NpcSaleForm = std::make_unique<TLH_NpcSaleForm>();
    MR_NpcSaleForm = std::make_unique<TMR_NpcSaleForm>();
    EventManage = std::make_unique<TEventManage>();
  }
  void TearDown() override {
    // The event engine goes before the shop windows, and the base fixture last. CY_OrganManage
    // exists only in the army price test; resetting it elsewhere has no effect.
    EventManage.reset();
    CY_OrganManage.reset();
    FreeNpcServiceForms();
    TradeTest::TearDown();
  }
  static void Fill(TLH_SaleForm& shop, int goods, int32_t price = 100) {
    // The nine ids repeat for longer lists, but each entry costs one more than the last, so a
    // price tells which entry is shown.
    for (int n = 0; n < goods; ++n) shop.AddGoods(uint16_t(601 + n % 9), price + n, 1);
  }
  static std::vector<int32_t> ShownGoods(const TLH_SaleForm& shop) {
    std::vector<int32_t> out;
    // GoodsIndex counts from 0, and -1 stands for an empty cell.
    for (const TLH_SalePanel* cell : shop.Cells) out.push_back(cell->HasGoods ? cell->GoodsIndex : -1);
    return out;
  }
  TLH_NpcSaleForm& Shop() { return *LH_NpcSaleForm; }
};

TEST_F(NpcShopTest, NineGoodsMakeTwoPagesThatStopAtTheirEnds) {
  Shop().Show();
  EXPECT_FALSE(Shop().Visible) << "no goods, no window";
  Fill(Shop(), 9);
  Shop().Show();
  ASSERT_TRUE(Shop().Visible);
  EXPECT_EQ(Shop().PageCount, 2);
  EXPECT_EQ(ShownGoods(Shop()), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7}));
  Shop().PrevPage();
  EXPECT_EQ(Shop().Page, 1);
  Shop().NextPage();
  Shop().NextPage();
  EXPECT_EQ(Shop().Page, 2);
  // Eight cells make a page, so the ninth entry stands alone on page 2. Its price is 100 + 8 =
  // 108.
  EXPECT_EQ(ShownGoods(Shop()), (std::vector<int32_t>{8, -1, -1, -1, -1, -1, -1, -1}));
  EXPECT_EQ(Shop().Cells[0]->PriceLabel->GetText(), "108");
}

TEST_F(NpcShopTest, BuyingSendsTheEntryOfTheWholeListAndTheTypedQuantity) {
  Fill(Shop(), 10);
  Shop().Show();
  Shop().Buy();
  EXPECT_TRUE(sent.empty()) << "nothing chosen";
  Shop().NextPage();
  Shop().HighlightCell(1);
  Shop().QuantityEdit->SetText("4");
  Shop().Buy();
  // Cells count from 1, so the first cell of page 2 is entry 8 + 1 = 9, followed by the quantity
  // 4.
  EXPECT_EQ(sent, (std::vector<std::string>{"27/1 9 4 0"}));
  sent.clear();
  Shop().QuantityEdit->SetText("");
  Shop().Buy();
  EXPECT_TRUE(sent.empty()) << "an empty quantity field";
  // Ten goods leave only two on page 2, so cell 5 is empty.
  Shop().HighlightCell(5);
  EXPECT_EQ(Shop().SelectedIndex, 9) << "an empty cell keeps the choice";
  trade_seams::TradeHooks.TableGameActive = [] { return true; };
  Shop().QuantityEdit->SetText("2");
  Shop().Buy();
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(shown, (std::vector<std::string>{"box1200:" + T("參加自摸棋中，無法使用此功能。")}));
}

TEST_F(NpcShopTest, TheQuantityStaysWithinOneTo255AndTheArrowsStepTheStoredOne) {
  Fill(Shop(), 1);
  Shop().Show();
  Shop().QuantityEdit->SetText("300");
  Shop().ClampQuantityText();
  EXPECT_EQ(Shop().QuantityEdit->GetText(), "255");
  // SetText alone does not store the number. The arrows step from the stored 1, which gives 2, and
  // not from the 7 in the field.
  Shop().QuantityEdit->SetText("7");
  Shop().QuantityUp();
  EXPECT_EQ(Shop().QuantityEdit->GetText(), "2") << "Show stored 1";
  Shop().QuantityDown();
  Shop().QuantityDown();
  EXPECT_EQ(Shop().Quantity, 1);
  Shop().Quantity = 254;
  Shop().QuantityUp();
  Shop().QuantityUp();
  EXPECT_EQ(Shop().Quantity, 255);
  EXPECT_EQ(Shop().QuantityEdit->GetText(), "255");
}

TEST_F(NpcShopTest, ADoubleClickBuysOneUnitInEitherShop) {
  struct Case {
    TLH_SaleForm* shop;
    const char* sent;
  } cases[] = {{LH_NpcSaleForm.get(), "27/1 2 1 0"}, {MR_NpcSaleForm.get(), "27/3 2 1 0"}};
  for (const Case& c : cases) {
    sent.clear();
    Fill(*c.shop, 3);
    c.shop->Show();
    c.shop->QuantityEdit->SetText("9");
    // With three goods, cell 5 is empty and must not buy.
    c.shop->SelectGoods(5);
    EXPECT_TRUE(sent.empty()) << "an empty cell";
    c.shop->SelectGoods(2);
    EXPECT_EQ(sent, std::vector<std::string>{c.sent});
    // The single unit applies to this request only, and the quantity typed in the field is in
    // force again afterwards.
    EXPECT_EQ(c.shop->Quantity, 9) << "the field's number again afterwards";
    c.shop->Hide();
  }
}

TEST_F(NpcShopTest, GoodsPastThe256thCannotBeBought) {
  Fill(Shop(), 260);
  Shop().Show();
  // 260 goods need 33 pages, 32 full ones with 256 entries and a last one with 4. Starting from
  // page 1, that takes 32 steps.
  for (int p = 1; p < 33; ++p) Shop().NextPage();
  ASSERT_EQ(Shop().Page, 33);
  Shop().SelectGoods(1);  // entry 257, whose 8-bit index would name entry 1
  EXPECT_TRUE(sent.empty());
  Shop().PrevPage();
  // Page 32 starts after 31 * 8 = 248 entries, so cell 7 is entry 255, which still fits in a byte.
  Shop().SelectGoods(7);  // entry 255
  EXPECT_EQ(sent, std::vector<std::string>{"27/1 255 1 0"});
}

TEST_F(NpcShopTest, ClosingAShopHandsTheConversationBack) {
  for (TLH_SaleForm* shop :
       {static_cast<TLH_SaleForm*>(LH_NpcSaleForm.get()), static_cast<TLH_SaleForm*>(MR_NpcSaleForm.get())}) {
    // Both fields start with values the shop has to change. Handing back sets the answer to 40 and
    // ends the service without sending anything to the server.
    EventManage->ServiceOpen = true;
    EventManage->ChoiceAnswer = 0;
    Fill(*shop, 2);
    shop->Show();
    shop->Hide();
    EXPECT_FALSE(shop->Visible);
    EXPECT_EQ(shop->GoodsCount, 0);
    EXPECT_EQ(EventManage->ChoiceAnswer, 40);
    EXPECT_FALSE(EventManage->ServiceOpen);
    EXPECT_TRUE(sent.empty());
  }
}

TEST_F(NpcShopTest, ArmyPricesFollowTheInternalAffairsSetting) {
  // The setting counts in tenths of the price, and a half goes to the even neighbour: 105 * 0.9 =
  // 94.5 gives 94, while 115 * 0.9 = 103.5 gives 104.
  EXPECT_EQ(TMR_NpcSaleForm::DonatePrice(105, 9), 94);
  EXPECT_EQ(TMR_NpcSaleForm::DonatePrice(115, 9), 104);
  EXPECT_EQ(TMR_NpcSaleForm::DonatePrice(105, 10), 105);
  EXPECT_EQ(TMR_NpcSaleForm::DonatePrice(100, 8), 80);
  CY_OrganManage = std::make_unique<TCY_OrganManage>();
  CY_OrganManage->Policies[3] = 9;
  TMR_NpcSaleForm& army = *MR_NpcSaleForm;
  army.AddGoods(609, 105, 1);
  army.AddGoods(601, 1200, 1);
  army.Show();
  EXPECT_EQ(army.Cells[0]->PriceLabel->GetText(), "94");
  EXPECT_EQ(army.Cells[1]->PriceLabel->GetText(), "1,200") << "an item no setting prices";
  CY_OrganManage->Policies[3] = 12;
  army.RefreshDonatePrices();
  // 105 * 1.2 = 126, so the refresh starts from the original price. Starting from the 94 shown
  // before would give about 113.
  EXPECT_EQ(army.Cells[0]->PriceLabel->GetText(), "126");
}

TEST_F(NpcShopTest, TheEventEngineFillsAndShowsTheShops) {
  WireNpcServices(*FConnect);
  // Replaces the table from SetUp. Here 602 has class 38, sub-class 10 and the pair {110, 1},
  // which makes it acceptable to the army shop, while 601 has none of these.
  LoadItems({{601}, {602, 38, 10, 0, 0, 50, 0, 0, 0, {{110, 1}}}});
  auto& w = event_engine_seams::Windows;
  w.AddShopItem(1, 601, 20);
  w.AddShopItem(1, 999, 20);  // not in the table
  w.AddShopItem(3, 601, 20);  // not for the army shop
  w.AddShopItem(3, 602, 30);
  w.ShowShop(1);
  w.ShowShop(3);
  EXPECT_EQ(Shop().GoodsCount, 1);
  EXPECT_TRUE(Shop().Visible);
  EXPECT_EQ(MR_NpcSaleForm->GoodsCount, 1);
  EXPECT_EQ(MR_NpcSaleForm->Goods[0].ThingId, 602);
  // The hooks are shared by the whole program, so they are emptied here to keep later tests from
  // calling into these shops.
  w = {};
}

}  // namespace
