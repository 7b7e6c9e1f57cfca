/*
 * Checks general stalls by feeding server messages through General15 or calling the windows'
 * methods directly, then comparing window state, the texts collected in shown and the outgoing
 * messages in sent. The first tests follow lists, details, sales and closings as they arrive, the
 * next ones the player's own stall window, the last ones a purchase from Ann. Both vectors gather
 * entries across calls, so a test clears them before the step whose effect it compares. A purchase
 * runs through Browse, Goods, ChooseGeneral and Buy in that order.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "StallFixture.h"
#include "render/Se_CachePicDB.h"
#include "runtime/RunTime.h"
#include "support/PictureFixtures.h"
#include "trade/CY_TradeFNpcMenu.h"
#include "trade/MS_FNpcVenderImg.h"
#include "trade/MS_FNpcVenderInfo.h"
#include "trade/MS_TradePlusMenu.h"
#include "widgets/Se_Editor.h"

namespace {

using stall_test::StallTest;
using stall_test::U16;
using stall_test::U32;

// A 15/34 stall general record of NPC 101 with a loyalty base, no skills, the given wire items,
// and the bind state and unbinding time after them.
std::string StallGeneral(uint8_t loyalty, const std::vector<std::string>& items, uint8_t bind,
                         uint32_t unbindMs) {
  // The type byte, two numbers, six attributes and four values take 1 + 4 + 12 + 8 bytes, which
  // puts the loyalty at offset 25. Another 24 bytes follow it, so the item count stands at offset
  // 50. A test below patches that offset directly; a field added before the count moves it.
  std::string m = "\x22" + U16(101) + U16(12);
  for (uint16_t a : {11, 22, 33, 44, 55, 66}) m += U16(a);
  m += U16(500) + U16(400) + U16(90) + U16(80);
  m += char(loyalty) + U16(100) + U16(75) + char(3) + char(2) + char(0) + char(1) + char(2);
  m += std::string(12, '\0') + std::string(3, '\0') + char(items.size());
  for (const std::string& w : items) m += w;
  return m + char(bind) + U32(unbindMs);
}

// Ann (20) keeps a general stall of her generals 1 and 2; the player carries generals 1 and 2.
class GeneralStallTest : public StallTest {
 protected:
  // The base SetUp has to run first, because Player is used right after it. Ann's generals have
  // the ids 7001 and 7002 while the player's are 9001 and 9002, so the id bytes of a sent message
  // tell whose general is meant. Ann's second general starts at loyalty 20, the value at which
  // buying asks for confirmation.
  void SetUp() override {
    StallTest::SetUp();
    LoadItems({{501, 16, 0, 0, 3}, {502, 16, 0, 0, 15}});
    Player->GeneralCarryLimit = 3;
    AddGeneral(1, 20);
    AddGeneral(2, 30);
    ann = &Other(20, "Ann");
    OwnerGeneral(*ann, 1, 7001).Loyalty = 40;
    OwnerGeneral(*ann, 2, 7002).Loyalty = 20;
  }
  TMS_FNpcVenderMenu& Own() { return *MS_FNpcVenderMenu; }
  TMS_BuyFNpcVenderMenu& Buy() { return *MS_BuyFNpcVenderMenu; }
  // 15/33 of Ann with (general number, price) entries.
  void Goods(const std::vector<std::pair<uint8_t, int32_t>>& entries, int count = -1) {
    // A negative count stands for the real number of entries; any other value lets the count byte
    // disagree with the entries that follow.
    std::string m = "\x21" + U32(20) + char(count < 0 ? entries.size() : size_t(count));
    for (auto [n, price] : entries) m += char(n) + U32(uint32_t(price)) + char(1) + char(0);
    General15(m);
  }
  void Browse() {
    // The buy window takes its owner from this connection state, so the id is set before the hook
    // opens the window.
    FConnect->State.General.StallOwnerId = 20;
    ItemHooks.ShowGeneralStallBuy("title");
  }
  // Lists the player's general shown at order Order.
  void List(int order) {
    // Starts one place earlier and steps forward, so the info window reaches the wanted general
    // through its own NextGeneral and AddShownGeneral then lists what it shows.
    Own().Info->GeneralOrder = order - 1;
    Own().Info->NextGeneral();
    Own().AddShownGeneral();
  }

  TPlayers* ann = nullptr;
};

// ---- The manager ----

TEST_F(GeneralStallTest, GoodsFillTheBuyWindowAndTooManyResetIt) {
  Browse();
  Goods({{1, 500}, {2, 700}});
  EXPECT_EQ(Buy().GeneralCount, 2);
  EXPECT_EQ(Buy().ListImages[2]->General->Id, 7002);
  EXPECT_EQ(Buy().ListPrices[2]->GetText(), "700");
  // Five entries are one more than the four rows. The rows are emptied, yet GeneralCount keeps the
  // 2 of the message before, so the count alone does not tell whether a row is filled.
  Goods({{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}});
  EXPECT_EQ(Buy().GeneralCount, 2);
  for (int i = 1; i <= 4; ++i) EXPECT_FALSE(Buy().ListImages[size_t(i)]->HasGeneral());
}

TEST_F(GeneralStallTest, GoodsOfAnUnknownOwnerOrNumberAreIgnored) {
  Browse();
  std::string m = "\x21" + U32(99) + char(1) + char(1) + U32(5) + char(0) + char(0);
  General15(m);
  EXPECT_EQ(Buy().OwnerId, 20);
  // Ann has no general 9. That entry leaves row 1 empty without stopping the message: the entry
  // after it still fills row 2.
  Goods({{9, 500}, {2, 700}});
  EXPECT_FALSE(Buy().ListImages[1]->HasGeneral());
  EXPECT_TRUE(Buy().ListImages[2]->HasGeneral());
}

TEST_F(GeneralStallTest, TheListHandlesTheFirstThousandStalls) {
  TPlayers& bob = Other(21, "Bob");
  std::string m = "\x1F";
  for (int k = 0; k < 1200; ++k) {
    // Counting from zero, k = 999 is the thousandth entry and k = 1000 the first one past the
    // limit. Bob and Ann therefore sit on either side of the boundary.
    const int32_t id = k == 999 ? 21 : k == 1000 ? 20 : 50000 + k;
    m += U32(uint32_t(id)) + char(1) + "t" + char(1);
  }
  General15(m);
  EXPECT_TRUE(bob.GeneralStallOpen);
  EXPECT_FALSE(ann->GeneralStallOpen);
}

TEST_F(GeneralStallTest, ClosingOfAnUnknownPlayerChangesNothing) {
  Browse();
  Goods({{1, 500}});
  General15("\x20" + U32(99));
  EXPECT_TRUE(Buy().Visible);
  EXPECT_TRUE(shown.empty());
  // Ann's stall is opened by hand so that the closing message has a flag to clear; the list
  // message alone filled just the buy window.
  ann->OpenGeneralStall("t", 1);
  General15("\x20" + U32(20));
  EXPECT_FALSE(ann->GeneralStallOpen);
  EXPECT_FALSE(Buy().Visible);
  EXPECT_EQ(shown, (std::vector<std::string>{"box1500:" + T("對方收攤摟！")}));
}

TEST_F(GeneralStallTest, TheDetailsKeepADeadlineOnlyForANonZeroUnbindingTime) {
  Browse();
  Goods({{1, 500}});
  // A general is chosen before the record arrives, so the details have a general to fill in. Its
  // id 7001 comes from Ann's general, since the record carries an NPC number and no such id.
  Buy().ChooseGeneral(1);
  clock.SetTickCount(1000);
  General15(StallGeneral(30, {Wire(501, 1), Wire(502, 1)}, 1, 0));
  const TFollowNpc& shownGeneral = *Buy().Info->General;
  EXPECT_EQ(shownGeneral.UnbindAt, 0);
  EXPECT_EQ(shownGeneral.Loyalty, 30);
  EXPECT_EQ(shownGeneral.Id, 7001);
  EXPECT_EQ(shownGeneral.Equip[3].ItemId(), 501);  // position 15 is a costume place: skipped
  // The unbinding time is a remaining span in milliseconds and is turned into a tick deadline:
  // 1000 + 5000 = 6000. A span of zero gave 0 above, not 1000, so 0 means that no deadline runs.
  General15(StallGeneral(30, {}, 1, 5000));
  EXPECT_EQ(Buy().Info->General->UnbindAt, 6000);
}

TEST_F(GeneralStallTest, TheDetailsFrameTheGeneralByItsEquipment) {
  trade_test::PictureScreen screen(
      400, 200, {{"Citizen_Normal", 8, 8, {0, 0, 255}}, {"Citizen_Best", 8, 8, {255, 0, 0}}});
  TMS_FNpcVenderInfo info(nullptr, false);
  const int32_t frameX = info.X + 74 + 2, frameY = info.Y + 92 + 2;
  const struct {
    int items;
    uint8_t strength;
    uint8_t variant;
    uint16_t colour;  // at the frame's place; 0 none drawn
  } cases[] = {{5, 8, 3, 0xF800}, {3, 5, 1, 0x001F}, {2, 10, 0, 0}};
  // Both the number of items and their strength count. Five items of strength 8 give variant 3 in
  // red, three of strength 5 give variant 1 in blue, and two of strength 10 give no frame although
  // they are the strongest.
  for (const auto& c : cases) {
    TFollowNpc g(-2);
    g.SetId(7001);
    for (int p = 1; p <= c.items; ++p) {
      g.Equip[size_t(p)].Record = Item(501, 1);
      // The strength is written after the record is assigned, since the assignment would replace
      // it.
      g.Equip[size_t(p)].Record[12] = c.strength;
    }
    info.ShowGeneral(g);
    // Wiping the pixels leaves just this case's painting to be sampled; otherwise the blue of the
    // second case could still stand there in the third.
    std::fill(screen.pixels.begin(), screen.pixels.end(), 0);
    info.Paint();
    EXPECT_EQ(info.FrameVariant, c.variant) << c.items << " of " << int(c.strength);
    EXPECT_EQ(screen.At(frameX, frameY), c.colour) << c.items << " of " << int(c.strength);
  }
}

TEST_F(GeneralStallTest, DetailsWithItemsCutShortKeepWhatArrivedWhole) {
  Browse();
  Goods({{1, 500}});
  Buy().ChooseGeneral(1);
  std::string m = StallGeneral(30, {Wire(501, 1)}, 0, 0);
  m[50] = 2;  // two items announced, one sent
  // The cut removes the bind byte and the four bytes of unbinding time. The data then ends right
  // after the first item, where the announced second one would begin.
  General15(m.substr(0, m.size() - 5));
  EXPECT_EQ(Buy().Info->General->Equip[3].ItemId(), 501);
}

TEST_F(GeneralStallTest, RefusalCodesHaveTheirTexts) {
  // Four codes go in and three notices come out, so at least one code passes silently.
  for (uint8_t code : {1, 2, 3, 4}) General15(std::string{'\x24', char(code)});
  EXPECT_EQ(shown, (std::vector<std::string>{"notice:" + T("自己有重覆的武將在客棧,無法購買此武將！"),
                                             "notice:" + T("武將綁定不能交易"),
                                             "notice:" + T("武將穿著異常裝備，不可購買！")}));
}

TEST_F(GeneralStallTest, TheOwnStallOpensAndSellsFromTheServer) {
  // After the title come the logo number 2, the count 2 and the pairs of general number and price.
  // Listed prices become read-only once the stall is open.
  General15("\x1E" + Title("abc") + char(2) + char(2) + char(1) + U32(300) + char(2) + U32(400));
  EXPECT_TRUE(Player->GeneralStallOpen);
  EXPECT_TRUE(Own().Visible);
  EXPECT_EQ(Own().LogoNo, 2);
  EXPECT_EQ(Own().ListCount, 2);
  EXPECT_EQ(Own().ListPrices[2]->GetText(), "400");
  EXPECT_TRUE(Own().ListPrices[1]->ReadOnly);
  EXPECT_TRUE(Player->General(1)->OnStall);
  // A sale names the general and its price. It leaves the list, its price joins the profit, and
  // its stall mark is cleared.
  General15("\x23\x01" + U32(300));
  EXPECT_EQ(Own().ListCount, 1);
  EXPECT_EQ(Own().ProfitTotal, 300);
  EXPECT_FALSE(Player->General(1)->OnStall);
  // Closing has to release general 2 as well, which was still on offer.
  General15("\x20" + U32(10));
  EXPECT_FALSE(Player->GeneralStallOpen);
  EXPECT_FALSE(Player->General(2)->OnStall);
}

// ---- The own general stall window ----

TEST_F(GeneralStallTest, CapacityDecidesHowManyGeneralsAreListed) {
  AddGeneral(3, 40);
  AddGeneral(4, 50);
  Player->GeneralCarryLimit = 4;
  for (auto [capacity, fits] : {std::pair{0, 1}, std::pair{16, 4}}) {
    SCOPED_TRACE(capacity);
    Player->StallPlaceCount = uint8_t(capacity);
    Own().Show();
    shown.clear();
    // Tries one general more than should fit where the player has one: with capacity 0 the second
    // is refused, with capacity 16 the four carried generals go in.
    for (int order = 1; order <= fits + 1 && order <= 4; ++order) List(order);
    EXPECT_EQ(Own().ListCount, fits);
    if (fits < 4) {
      EXPECT_EQ(shown, (std::vector<std::string>{"notice:" + T("可擺攤的武將數量已達上限！")}));
    }
  }
}

TEST_F(GeneralStallTest, OpeningSendsTheGeneralsLeftInTheList) {
  Player->StallPlaceCount = 8;
  Own().Show();
  Own().ShopNameEdit->SetText("ab");
  List(1);
  List(2);
  Own().ListImages[1]->Selected = 1;
  // Removing row 1 does not move row 2 up, so the price below is still set at index 2.
  Own().RemoveSelected();
  Own().ListPrices[2]->SetText("300");
  Own().OpenStall();
  // The general goes out by id and price, low byte first: 42 35 is 42 + 35 * 256 = 9002, and 44 1
  // 0 0 is 300.
  EXPECT_EQ(sent, (std::vector<std::string>{"15/30 2 97 98 1 1 2 42 35 44 1 0 0"}));
}

TEST_F(GeneralStallTest, ListingRefusesActiveQuestAndDoubleGenerals) {
  Player->StallPlaceCount = 16;
  Own().Show();
  // 9001 is the id of the player's general 1, so the first attempt meets the fighting check. The
  // three refusals come in the order of the attempts, and the third List call is the one that
  // succeeds.
  Player->FightingGeneralId = 9001;
  List(1);
  Player->FightingGeneralId = 0;
  Player->General(2)->GeneralState = 0;
  List(2);
  List(1);
  List(1);
  EXPECT_EQ(shown, (std::vector<std::string>{"notice:" + T("武將出戰中，無法販賣！"),
                                             "notice:" + T("任務的Npc不能交易"),
                                             "notice:" + T("此武將已在販賣清單中！")}));
  EXPECT_EQ(Own().ListCount, 1);
}

TEST_F(GeneralStallTest, AGeneralOfferedInEitherTradeWindowIsNeitherListedNorSold) {
  CY_TradeFNpcMenu = std::make_unique<TCY_TradeFNpcMenu>();
  MS_TradePlusMenu = std::make_unique<TMS_TradePlusMenu>();
  Own().Show();
  Own().ShopNameEdit->SetText("ab");
  for (uint8_t* confirmed : {&CY_TradeFNpcMenu->ConfirmedGeneral, &MS_TradePlusMenu->ConfirmedGeneral}) {
    *confirmed = 1;
    shown.clear();
    List(1);
    EXPECT_EQ(Own().ListCount, 0);
    // The list is empty here, yet the opening is refused for the trade, giving the same notice a
    // second time.
    Own().OpenStall();
    EXPECT_EQ(shown, (std::vector<std::string>(2, "notice:" + T("武將交易中不可販賣！"))));
    EXPECT_TRUE(sent.empty());
    *confirmed = 0;
  }
  // Both windows are globals, so they are released here to keep their state out of the tests that
  // follow.
  MS_TradePlusMenu.reset();
  CY_TradeFNpcMenu.reset();
}

TEST_F(GeneralStallTest, AZeroPriceStopsTheOpening) {
  Own().Show();
  List(1);
  // An empty price counts as zero, and the refusal writes "0" back into the box.
  Own().ListPrices[1]->SetText("");
  Own().OpenStall();
  EXPECT_EQ(shown, (std::vector<std::string>{"notice:" + T("價格不可設定零元")}));
  EXPECT_EQ(Own().ListPrices[1]->GetText(), "0");
  EXPECT_TRUE(sent.empty());
}

TEST_F(GeneralStallTest, ThePermitLinesReadDifferentClocks) {
  // The expiry lies half a day after the server's time and half a day before the local one. The
  // own general stall compares with the local clock and reports no permit, while the other window
  // uses the server's clock and prints the date.
  Player->StallLicenceUntil = 46000.5;
  now = 46000.0;          // the server's clock
  clock.SetNow(46001.0);  // the local clock is past the expiry
  EXPECT_EQ(Own().PermitLine(), T("沒有擺攤許可"));
  EXPECT_EQ(CY_VenderMenu->PermitLine(), rtl::FormatDateTime("yyyy/mm/dd hh:nn", 46000.5));
}

// ---- Buying a general ----

TEST_F(GeneralStallTest, DetailsAreAskedOncePerListing) {
  Browse();
  Goods({{1, 500}, {2, 700}});
  Buy().ChooseGeneral(1);
  // Choosing the same entry again sends nothing; the next request goes out for entry 2.
  Buy().ChooseGeneral(1);
  Buy().ChooseGeneral(2);
  EXPECT_EQ(sent, (std::vector<std::string>{"15/33 20 0 0 0 1", "15/33 20 0 0 0 2"}));
  EXPECT_EQ(Buy().PriceShow->GetText(), "700");
  EXPECT_EQ(FNpcVenderManage->StallEntry, 2);
}

TEST_F(GeneralStallTest, LoyaltyDecidesHowTheGeneralIsBought) {
  Browse();
  Goods({{1, 500}, {2, 700}});
  struct Case {
    uint8_t Loyalty;
    std::vector<std::string> Sent, Shown;
  };
  // The limit lies between 20 and 21: 21 buys at once, 20 asks first and 0 refuses. The asking
  // case has to stay last, because the callback run after the loop is the one it leaves behind. In
  // the sent bytes 90 27 is 90 + 27 * 256 = 7002.
  const std::vector<Case> cases{
      {21, {"15/34 20 0 0 0 2 90 27"}, {}},
      {0, {}, {"notice:" + T("武將忠誠為零,不可購買！")}},
      {20, {}, {"ask:" + T("購買後得到的武將忠誠度為 20，確定購買？")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.Loyalty));
    ann->General(2)->Loyalty = c.Loyalty;
    Goods({{1, 500}, {2, 700}});
    Buy().ListImages[2]->Selected = 1;
    Buy().ChooseGeneral(2);
    // Choosing the general has already asked for its details, so that request is dropped before
    // the purchase is compared.
    sent.clear();
    shown.clear();
    Buy().Buy();
    EXPECT_EQ(sent, c.Sent);
    EXPECT_EQ(shown, c.Shown);
  }
  ASSERT_TRUE(okay);
  okay();
  EXPECT_EQ(sent, (std::vector<std::string>{"15/34 20 0 0 0 2 90 27"}));
}

TEST_F(GeneralStallTest, TheCarriedGeneralLimitRefusesEvenWhenAffordable) {
  // The player already carries two generals, so a limit of 2 leaves no place.
  Player->GeneralCarryLimit = 2;
  Browse();
  Goods({{1, 500}});
  Buy().ListImages[1]->Selected = 1;
  Buy().ChooseGeneral(1);
  sent.clear();
  Buy().Buy();
  EXPECT_EQ(shown, (std::vector<std::string>{"notice:" + T("身上已無武將空間")}));
  EXPECT_TRUE(sent.empty());
}

}  // namespace
