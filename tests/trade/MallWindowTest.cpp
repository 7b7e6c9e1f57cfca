/*
 * Checks the main mall window: its tabs and pages of cards, the box of bought items, the gift
 * notices and the exchange with the server on opening and closing. Goods are loaded once per test,
 * then tab, page and slot calls are made on the form and compared with card visibility, sent
 * requests and shown texts. The window shows itself only after a grant, which Open sets by hand
 * for tests that are not about it.
 */
#include <gtest/gtest.h>

#include "MallFixture.h"

namespace mall_test {
namespace {

class MallWindow : public MallTest {
 protected:
  void SetUp() override {
    MallTest::SetUp();
    LoadItems({{501}, {502}, {503, 16, 0, 0, 0, 50, 0, 0, 0x02}});
    std::vector<rGoodsSale> goods;
    // Ten goods in category 1 are one more than a page holds, which forces a second page. Category
    // 6 gets a five-zhu price only, and category 2 the restricted item 503.
    for (int p = 1; p <= 10; ++p) goods.push_back(Goods(1, uint8_t(p), 501));
    goods.push_back(Goods(6, 1, 502, 0, 1, 40));
    goods.push_back(Goods(2, 1, 503));
    Catalogue(goods);
  }
  int ShownCards() const {
    int n = 0;
    for (int i = 1; i <= 9; ++i) n += SM_MallForm->Cards[size_t(i)]->Visible;
    return n;
  }
  void Open() {
    // Setting the grant first lets Show open the window at once, without the 66/4 request and its
    // reply.
    SM_MallForm->OpenGranted = true;
    SM_MallForm->Show();
    sent.clear();
  }
};

TEST_F(MallWindow, PagesOfNineCards) {
  TSM_MallForm& mall = *SM_MallForm;
  mall.SelectTab(1);
  EXPECT_EQ(mall.PageCount, 2);
  EXPECT_EQ(ShownCards(), 9);
  // The argument is a direction, not a page number: 1 goes back and 2 goes forward.
  mall.StepPage(1);
  EXPECT_EQ(mall.Page, 1) << "previous on the first page";
  mall.StepPage(2);
  EXPECT_EQ(mall.Page, 2);
  EXPECT_EQ(ShownCards(), 1) << "the second page: one card, eight cleared";
  mall.StepPage(2);
  EXPECT_EQ(mall.Page, 2) << "next on the last page";
  mall.SelectTab(3);
  EXPECT_EQ(mall.PageCount, 0);
  // An empty category has page 0 of 0, and neither direction may move it to a page that does not
  // exist.
  EXPECT_EQ(mall.Page, 0);
  mall.StepPage(2);
  mall.StepPage(1);
  EXPECT_EQ(mall.Page, 0) << "an empty category steps nowhere";
  EXPECT_EQ(ShownCards(), 0);
}

TEST_F(MallWindow, TabSixShowsFiveZhuPricesWithoutGifts) {
  SM_MallForm->SelectTab(6);
  const TSM_MallItemPanel& card = *SM_MallForm->Cards[1];
  EXPECT_TRUE(card.FiveZhuMode);
  EXPECT_EQ(card.PriceFiveZhu, 40);
  SM_MallForm->BuyGoods(1);
  EXPECT_TRUE(SM_MallPopForm->FiveZhuPriceBox->Visible);
  EXPECT_FALSE(SM_MallPopForm->SilverPriceBox->Visible);
  SM_MallForm->SelectTab(1);
  // Card objects are shared by the tabs, so the five-zhu mode must be taken off again when another
  // tab fills them.
  EXPECT_FALSE(SM_MallForm->Cards[1]->FiveZhuMode);
}

TEST_F(MallWindow, CardButtonsFollowTheItemTable) {
  SM_MallForm->SelectTab(2);
  const TSM_MallItemPanel& card = *SM_MallForm->Cards[1];
  EXPECT_FALSE(card.GiftButton->ButtonEnabled) << "restriction bit 0x02";
  EXPECT_FALSE(card.FitButton->ButtonEnabled);
  // Calls the action directly, past the disabled button, to show that the restriction is checked
  // there too.
  SM_MallForm->GiftGoods(1);
  EXPECT_FALSE(SM_MallPopForm->Visible);
}

TEST_F(MallWindow, TakingOutOfTheBox) {
  Open();
  FillBox(3);
  SM_MallForm->RefreshBox();
  FillBag(25);
  SM_MallForm->BoxIcons[2]->LeftMouseDown(0, 0, 0);
  SM_MallForm->TakeOutSelected();
  EXPECT_TRUE(sent.empty()) << "no free carried slot";
  EXPECT_EQ(shown.back(), "notice16:" + T("角色物品欄已滿，虛寶無法納入物品欄"));
  FillBag(0);
  // Slots 1 and 3 are selected on purpose. The double click must send slot 2 alone and leave no
  // selection behind, as the following request with a count of 0 confirms.
  SM_MallForm->BoxIcons[1]->LeftMouseDown(0, 0, 0);
  SM_MallForm->BoxIcons[3]->LeftMouseDown(0, 0, 0);
  SM_MallForm->BoxIcons[2]->DblClick();
  EXPECT_EQ(sent, (std::vector<std::string>{"66/2 1 2"})) << "exactly the double-clicked slot";
  sent.clear();
  SM_MallForm->TakeOutSelected();
  EXPECT_EQ(sent, (std::vector<std::string>{"66/2 0"})) << "nothing selected sends a count of 0";
  SM_MallForm->SelectBoxPage(2);
  // A box page holds 25 slots, so the second slot of page 2 is 25 + 2 = 27, and that number goes
  // into the request.
  Player->MallBoxes[27].Bytes[0] = 0xF5, Player->MallBoxes[27].Bytes[1] = 1;
  SM_MallForm->RefreshBox();
  SM_MallForm->TakeOutSlot(2);
  EXPECT_EQ(sent.back(), "66/2 1 27");
}

TEST_F(MallWindow, TheFirstFiftyGiftSendersAreAnnounced) {
  // One sender more than the limit is added. The last text names p50, so the 51st is dropped
  // rather than pushing out the first.
  for (int i = 1; i <= 51; ++i) SM_MallForm->AddGiftSender("p" + std::to_string(i));
  SM_MallForm->ShowGiftNotices();
  ASSERT_EQ(shown.size(), 50u);
  EXPECT_EQ(shown.back(), "notice24:p50" + T(" 玩家寄送了禮物給您，請查看聚寶閣百寶箱"));
  shown.clear();
  // Showing the notices uses up the list, so a second call has nothing left to tell.
  SM_MallForm->ShowGiftNotices();
  EXPECT_TRUE(shown.empty());
}

TEST_F(MallWindow, OpeningAsksTheServerFirstAndClosingTellsIt) {
  slotGame = true;
  SM_MallForm->Show();
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(shown.back(), "box2000:" + T("轉轉樂進行中，請稍後再使用聚寶閣"));
  slotGame = false;
  SM_MallForm->Show();
  // Show only asks with 66/4 and the window stays hidden until RevOpenGranted. Hide takes the
  // grant back, so the next opening has to ask again.
  EXPECT_EQ(sent, (std::vector<std::string>{"66/4"}));
  EXPECT_FALSE(SM_MallForm->Visible);
  SM_MallForm->RevOpenGranted();
  EXPECT_TRUE(SM_MallForm->Visible);
  EXPECT_TRUE(SM_MallForm->LeftPanel->Visible) << "the fitting room's view";
  SM_MallForm->Hide();
  EXPECT_EQ(sent.back(), "66/5");
  EXPECT_FALSE(SM_MallForm->OpenGranted);
  sent.clear();
  SM_MallForm->Hide();
  EXPECT_TRUE(sent.empty()) << "a closed window says nothing";
}

TEST_F(MallWindow, ACatalogueChangeClosesTheWindow) {
  Open();
  // The byte 7 reports a changed catalogue. The open window closes and sends its usual 66/5, so
  // the server knows it is no longer in use.
  FConnect->RevMsg(66, S({7}));
  EXPECT_FALSE(SM_MallForm->Visible);
  EXPECT_EQ(sent, (std::vector<std::string>{"66/5"}));
}

}  // namespace
}  // namespace mall_test

namespace mall_test {
namespace {

TEST_F(MallTest, TheCatalogueArrivesThroughItsRoute) {
  std::vector<rGoodsSale> records(1);
  records.push_back(Goods(3, 1, 501));
  // Sends the packed catalogue through the connection instead of calling LoadCatalogue as
  // Catalogue does, so it fails if the route is not wired.
  FConnect->RevMsg(66, TFGoodsSale::PackMessage(records, 1));
  EXPECT_EQ(FGoodsSale->CategoryCount(3), 1);
}

}  // namespace
}  // namespace mall_test
