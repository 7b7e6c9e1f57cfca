/*
 * Tests the player's own item stall, its advertising panel, buying from another player's stall and
 * the card sale window. Each test prepares the player and bag, acts on a window or feeds it a
 * server message, then compares the texts collected in shown and the messages collected in sent.
 * Several checks and the panel's timers run only when a frame is rendered, so tests call Frame or
 * Tick after changing the state. Time comes from a fake clock counted in days, which lets minutes
 * and seconds pass without waiting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <tuple>

#include "StallFixture.h"
#include "runtime/RunTime.h"
#include "trade/CL_Vender_OnAir.h"
#include "trade/CY_VenderImage.h"
#include "trade/LH_SalePanel.h"
#include "widgets/CL_ComboBox.h"
#include "widgets/CY_ItemImage.h"
#include "widgets/LH_CheckBox.h"
#include "widgets/LH_RadioBox.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_HInputDevice.h"

namespace {

using stall_test::StallTest;
using stall_test::U32;

// The own item stall window shown with items 501 (ten slots of them) and horn 601 carried.
class OwnStallTest : public StallTest {
 protected:
  void SetUp() override {
    StallTest::SetUp();
    LoadItems({{501}, {502}, {601, 16, 0, 33}});
    // Slots 1 to 18 are filled because the largest capacity case offers 17 different slots, one
    // more than the 16 that fit.
    for (int s = 1; s <= 18; ++s) Carry(s, Item(501, 2));
    Carry(20, Item(601, 5));
    Player->StallLicenceUntil = now + 30;
    ShowMenu();
    // Drops the texts shown while opening, so that a test compares only what its own steps cause.
    shown.clear();
  }
  TCY_VenderMenu& Menu() { return *CY_VenderMenu; }
  // Shows the window and runs one frame, which fills the carried-item icons.
  void ShowMenu() {
    Menu().Show();
    Frame();
  }
  void Frame() {
    TSe_HInputDevice input;
    Menu().Render(input);
  }
  int Goods(int i) { return Menu().GoodsIcons[size_t(i)]->GoodsSlot; }
  TSe_Editor& Price(int i) { return *Menu().PriceEdits[size_t(i)]; }
};

TEST_F(OwnStallTest, CapacityDecidesHowManyGoodsFit) {
  struct Case {
    uint8_t Capacity;
    int Fits;
    bool Says;
  };
  // Without a bought capacity four goods still fit. A capacity of 9 takes nine, and both cases
  // report the limit; at 16 the extra item is refused silently.
  for (const Case c : {Case{0, 4, true}, Case{9, 9, true}, Case{16, 16, false}}) {
    SCOPED_TRACE(int(c.Capacity));
    Player->StallPlaceCount = c.Capacity;
    ShowMenu();
    shown.clear();
    for (int s = 1; s <= c.Fits + 1; ++s) Menu().AddOneItem(s);
    for (int i = 1; i <= c.Fits; ++i) EXPECT_EQ(Goods(i), i);
    // The refused item must not stay locked in the bag, since it never became goods.
    EXPECT_FALSE(Menu().BagIcons[size_t(c.Fits + 1)]->Locked);
    const std::vector<std::string> said{"box2000:" + T("擺放商品數量以達上限，如需更多空間，請洽商城生意卷")};
    EXPECT_EQ(shown, c.Says ? said : std::vector<std::string>{});
  }
}

TEST_F(OwnStallTest, TheSameCarriedSlotKeepsOneGoodsEntry) {
  Menu().AddOneItem(3);
  Price(1).SetText("50");
  Menu().AddOneItem(3);
  EXPECT_EQ(Goods(1), 3);
  EXPECT_EQ(Goods(2), 0);
  EXPECT_EQ(Price(1).GetText(), "0");  // the entry is placed again with its price reset
}

TEST_F(OwnStallTest, OpeningSendsTheTypedPricesAsNumbers) {
  Menu().ShopNameEdit->SetText("shop");
  Menu().AddOneItem(2);
  Menu().AddOneItem(5);
  Price(1).SetText("007");
  Price(2).SetText("1500");
  Menu().OpenStall();
  // The name goes out as its length 4 and the bytes of "shop". Each entry is the bag slot and a
  // four-byte price, low byte first: slot 2 at 7, then slot 5 at 1500, which is 220 + 5 * 256.
  EXPECT_EQ(sent, (std::vector<std::string>{"23/30 4 115 104 111 112 1 2 7 0 0 0 5 220 5 0 0"}));
  // Opening also writes the parsed number back into the field, so the leading zeros disappear.
  EXPECT_EQ(Price(1).GetText(), "7");
}

TEST_F(OwnStallTest, OpeningStopsAtTheFirstRefusal) {
  struct Case {
    const char* Name;
    const char* Price;
    std::function<void()> Arrange;
    std::string Said;
  };
  // Each Arrange spoils one condition after a valid stall has been set up, so the first text shown
  // belongs to that condition. The zero price comes from the Price column, so its Arrange does
  // nothing.
  const std::vector<Case> cases{
      {"zero price", "0", [] {}, "notice:" + T("價格不可設定零元")},
      {"empty name", "5", [this] { Menu().ShopNameEdit->SetText(""); }, "notice:" + T("請輸入店名")},
      {"long name", "5", [this] { Menu().ShopNameEdit->SetText(std::string(15, 'a')); },
       "notice:" + T("店名長度過長")},
      {"party", "5", [] { Player->TeamMemberCount = 2; }, "notice:" + T("組隊中不可以設攤")},
      {"riding", "5", [] { Player->Riding = 1; }, "notice:" + T("騎乘時不可擺攤!")},
      {"general stall", "5", [] { Player->GeneralStallOpen = 1; }, "notice:" + T("您已經在擺攤！")},
      {"arena", "5", [] { Player->SceneNumber = 54001; }, "notice:" + T("不可以在此設攤")},
      {"outside the area", "5", [] { trade_seams::TradeHooks.InStallArea = [] { return false; }; },
       "notice:" + T("不可以在此設攤")},
      {"practising", "5", [] { trade_seams::TradeHooks.Practising = [] { return true; }; },
       "notice:" + T("修行中不可以擺攤")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ShowMenu();
    Menu().ShopNameEdit->SetText("shop");
    Menu().AddOneItem(1);
    Price(1).SetText(c.Price);
    c.Arrange();
    shown.clear();
    sent.clear();
    Menu().OpenStall();
    EXPECT_TRUE(sent.empty());
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), c.Said);
    // The cases share one fixture, so each state an Arrange may have changed is put back;
    // otherwise the next case could stop at the earlier refusal.
    Player->TeamMemberCount = 0;
    Player->Riding = 0;
    Player->GeneralStallOpen = 0;
    Player->SceneNumber = 0;
    trade_seams::TradeHooks.InStallArea = nullptr;
    trade_seams::TradeHooks.Practising = nullptr;
  }
}

TEST_F(OwnStallTest, NoGoodsNothingToOpen) {
  Menu().OpenStall();
  EXPECT_EQ(shown, (std::vector<std::string>{"notice:" + T("您沒有擺放商品！")}));
  EXPECT_TRUE(sent.empty());
}

TEST_F(OwnStallTest, GoodsCannotChangeWhileTheStallIsOpen) {
  Menu().AddOneItem(1);
  Player->ItemStallOpen = 1;
  Menu().AddOneItem(2);
  Menu().RemoveOneGoods(1);
  const std::string said = "notice:" + T("擺攤中無法改變販售物品，請暫停擺攤狀態，再更改販售物品");
  // The same text appears twice, once for the refused addition and once for the refused removal.
  EXPECT_EQ(shown, (std::vector<std::string>{said, said}));
  EXPECT_EQ(Goods(1), 1);
  Player->ItemStallOpen = 0;
  Menu().RemoveOneGoods(1);
  EXPECT_EQ(Goods(1), 0);
  EXPECT_FALSE(Menu().BagIcons[1]->Locked);
}

TEST_F(OwnStallTest, WithoutTheTradingSkillNothingGoesIn) {
  // Clearing this one skill entry is enough to make the player count as untrained, and the item is
  // refused before it reaches the goods.
  Player->Skills[1].Id = 0;
  Menu().AddOneItem(1);
  EXPECT_EQ(shown, (std::vector<std::string>{"notice:" + T("要學會買賣術才能擺攤喔!")}));
  EXPECT_EQ(Goods(1), 0);
}

TEST_F(OwnStallTest, AnExpiredPermitWhileClosedDropsGoodsFiveOnward) {
  // Six goods need more than the four places that fit without a permit, so the capacity is raised
  // first.
  Player->StallPlaceCount = 16;
  ShowMenu();
  for (int s = 1; s <= 6; ++s) Menu().AddOneItem(s);
  EXPECT_EQ(Menu().PermitLine(), rtl::FormatDateTime("yyyy/mm/dd hh:nn", now + 30));
  // The permit has already run out at the exact moment it ends, not only after it.
  now = Player->StallLicenceUntil;
  // Asking for the line is what applies the expiry: the same call drops goods five and six,
  // unlocks their bag items and clears both the capacity and the end date on the player.
  EXPECT_EQ(Menu().PermitLine(), T("沒有擺攤許可"));
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(Goods(i), i);
  EXPECT_EQ(Goods(5), 0);
  EXPECT_EQ(Goods(6), 0);
  EXPECT_FALSE(Menu().BagIcons[5]->Locked);
  EXPECT_EQ(Player->StallPlaceCount, 0);
  EXPECT_EQ(Player->StallLicenceUntil, 0);
}

TEST_F(OwnStallTest, SalesAddUpUntilAPause) {
  Player->ItemStallOpen = 1;
  // One sale report holds the item number, the count 1 and the price. Three of them at 500 must
  // add up to 1500.
  for (int k = 0; k < 3; ++k) Receive("\x22\x01" + items_test::U16(501) + "\x01" + U32(500));
  EXPECT_EQ(Menu().ProfitTotal, 1500);
  EXPECT_EQ(shown.back(), "chat10:" + T("(賣出)") + "i501" + "1" + T("個"));
  // Kind 2 reports a sold stored-value card, so the item number, count and price are all 0 and the
  // text names no item.
  Receive(std::string("\x22\x02", 2) + items_test::U16(0) + std::string(1, '\0') + U32(0));
  EXPECT_EQ(shown.back(), "chat10:" + T("(賣出)霜垣儲值卡"));
  Menu().PauseStall();
  // Pausing starts the total again, so the sales that follow are counted from 0.
  EXPECT_EQ(Menu().ProfitTotal, 0);
  EXPECT_EQ(sent.back(), "23/31");
  // Two dear sales pass what one price can hold.
  for (int k = 0; k < 2; ++k) Receive("\x22\x01" + items_test::U16(501) + "\x01" + U32(2000000000));
  // 2 * 2000000000 = 4000000000 is above the 32-bit signed maximum of 2147483647, so the total has
  // to be held in a wider type.
  EXPECT_EQ(Menu().ProfitTotal, 4000000000LL);
}

TEST_F(OwnStallTest, GoodsWhoseItemsLeftDropOutWhileOpen) {
  Menu().AddOneItem(4);
  Player->ItemStallOpen = 1;
  // The window is hidden on purpose: the frame must still notice that slot 4 no longer holds its
  // item and drop the goods entry.
  Menu().Hide();
  Carry(4, Item(0, 0));
  Frame();
  EXPECT_EQ(Goods(1), 0);
}

TEST_F(OwnStallTest, TheWindowFillsAnEmptyHornSlot) {
  // SetUp only carried the horn in slot 20 and rendered a frame; the panel's slot took it from
  // there without a click.
  EXPECT_EQ(Menu().OnAir->HornSlot->Number(), 601);
}

TEST_F(OwnStallTest, ClosingWithAStallModeSendsAPause) {
  // Any pause message must come from closing the window, because the test sets the state directly
  // and never opens a stall.
  Player->StallState = 2;
  Menu().CloseWindow();
  EXPECT_FALSE(Menu().Visible);
  EXPECT_EQ(Player->StallState, 0);
  EXPECT_EQ(sent, (std::vector<std::string>{"23/31"}));
}

TEST_F(OwnStallTest, TheMoneyHubsStallButtonsOpenTheWindows) {
  Menu().Hide();
  MoneyMenuHooks.ToggleService("btnVenderStall");
  EXPECT_TRUE(Menu().Visible);
  MoneyMenuHooks.ToggleService("btnVenderStall");
  EXPECT_FALSE(Menu().Visible);
  // The party rule already stops the window from opening, not just the stall, so the toggle shows
  // the notice and leaves the window hidden.
  Player->TeamMemberCount = 2;
  MoneyMenuHooks.ToggleService("btnVenderStall");
  EXPECT_FALSE(Menu().Visible);
  EXPECT_EQ(shown, (std::vector<std::string>{"notice:" + T("組隊中不可以設攤")}));
  MoneyMenuHooks.ToggleService("btn_StallFNpc");
  EXPECT_TRUE(MS_FNpcVenderMenu->Visible);
}

TEST_F(OwnStallTest, TheAdvertisingTabCoversTheGoods) {
  Menu().AddOneItem(1);
  Menu().SelectTab(2);
  // The tab takes effect on the icons when a frame is rendered, so each switch is followed by one
  // before visibility is read.
  Frame();
  EXPECT_TRUE(Menu().OnAir->Visible);
  EXPECT_FALSE(Menu().GoodsIcons[1]->Visible);
  EXPECT_FALSE(Menu().BagIcons[1]->Visible);
  EXPECT_FALSE(Menu().ShopNameEdit->Visible);
  Menu().SelectTab(1);
  Frame();
  EXPECT_FALSE(Menu().OnAir->Visible);
  EXPECT_TRUE(Menu().GoodsIcons[1]->Visible);
  EXPECT_TRUE(Menu().ShopNameEdit->Visible);
}

TEST_F(OwnStallTest, ServerAnswersShowTheirBoxes) {
  Receive("\x1D");
  Receive("\x3B");
  EXPECT_EQ(shown,
            (std::vector<std::string>{"box5000:" + T("該場景攤位數量已達上限"), "box2000:" + T("取消交易")}));
}

// ---- The advertising panel, on the fake clock ----

class OnAirTest : public OwnStallTest {
 protected:
  TCL_Vender_OnAir& Panel() { return *Menu().OnAir; }
  void Type(const std::string& text) { Panel().MessageMemo->AddLine(text); }
  // The clock counts days, so a minute is 1/1440 of its unit.
  void Minutes(double m) { clock.SetNow(clock.Now() + m / 1440.0); }
  // Counts the sent messages that begin with "2/", which are the broadcasts; other traffic in the
  // list is ignored.
  int Broadcasts() const {
    return int(
        std::count_if(sent.begin(), sent.end(), [](const std::string& s) { return s.rfind("2/", 0) == 0; }));
  }
  void Tick() { Frame(); }
};

TEST_F(OnAirTest, AnEmptyMemoStopsAtOnce) {
  // Starting succeeds at first; the empty memo is found on the next tick, which stops the run and
  // shows the notice.
  Panel().ToggleRun();
  Tick();
  EXPECT_FALSE(Panel().Running);
  EXPECT_EQ(shown, (std::vector<std::string>{"notice:" + T("請輸入訊息")}));
}

TEST_F(OnAirTest, BroadcastsAtStartThenEveryIntervalShownOrNot) {
  Type("cheap");
  Panel().ToggleRun();
  Tick();
  EXPECT_EQ(Broadcasts(), 1);
  // The window is hidden for the first interval, so the second broadcast shows that rendering
  // keeps the timer running while nothing is visible. 4.9 minutes are too few and 4.9 + 0.2 = 5.1
  // are enough.
  Menu().Hide();
  Minutes(4.9);
  Tick();
  EXPECT_EQ(Broadcasts(), 1);
  Minutes(0.2);
  Tick();
  EXPECT_EQ(Broadcasts(), 2);
  EXPECT_EQ(sent.back().substr(0, 4), "2/8 ");
  // Changing the radio during the run changes the channel byte of the next broadcast from 8 to 1,
  // with no restart.
  Panel().AllRadio->Select();
  Minutes(5.1);
  Tick();
  EXPECT_EQ(sent.back().substr(0, 4), "2/1 ");
}

TEST_F(OnAirTest, UsesOneHornPerFiveSecondsUntilTheCountIsEnough) {
  Type("cheap");
  // One horn is not enough to broadcast, so the panel keeps using horns until the player has two.
  Player->Horns = 1;
  Panel().UseHornCheck->Checked = true;
  Panel().ToggleRun();
  Tick();
  const double first = Panel().LastHornUse;
  EXPECT_EQ(first, clock.Now());
  // A second is 1/86400 of a day. After 4.9 seconds no new horn may be used; at 5.1 seconds one
  // is.
  clock.SetNow(clock.Now() + 4.9 / 86400.0);
  Tick();
  EXPECT_EQ(Panel().LastHornUse, first);
  clock.SetNow(clock.Now() + 0.2 / 86400.0);
  Tick();
  EXPECT_EQ(Panel().LastHornUse, clock.Now());
  EXPECT_EQ(Broadcasts(), 0);
  // As soon as the count reaches two the next tick broadcasts, without waiting for another five
  // seconds.
  Player->Horns = 2;
  Tick();
  EXPECT_EQ(Broadcasts(), 1);
}

TEST_F(OnAirTest, TheHornSlotTakesHornsOnlyAndEnterAddsNoLine) {
  // The slot already holds horn 601 from SetUp, so it is emptied first; otherwise the refusal of
  // item 501 could not be told from an unchanged slot.
  Panel().HornSlot->ClearQuiet();
  Panel().HornSlot->AssignItem(501);
  EXPECT_EQ(Panel().HornSlot->Number(), 0);
  Panel().HornSlot->AssignItem(601);
  EXPECT_EQ(Panel().HornSlot->Number(), 601);
  Type("ab");
  const std::string before = Panel().MessageMemo->MemoText;
  uint16_t enter = 13;
  Panel().MessageMemo->KeyDown(enter, 0);
  EXPECT_EQ(Panel().MessageMemo->MemoText, before);
}

TEST_F(OnAirTest, ChangingTheIntervalStops) {
  Type("cheap");
  Panel().ToggleRun();
  // Setting the index alone is not the user's choice; ApplySelection is the step that reports it
  // and stops the run.
  Panel().IntervalBox->SetItemIndex(1);
  Panel().IntervalBox->ApplySelection();
  EXPECT_FALSE(Panel().Running);
}

// ---- Buying from another player's stall ----

class BuyStallTest : public StallTest {
 protected:
  void SetUp() override {
    StallTest::SetUp();
    LoadItems({{501}, {502}});
  }
  TSM_BuyVenderMenu& Menu() { return *SM_BuyVenderMenu; }
  // 23/33 from owner 20 with entries (slot, item, count, bind, price).
  void Stall(const std::vector<std::tuple<int, uint16_t, uint8_t, uint8_t, int32_t>>& entries) {
    // The twelve bytes between the owner and the entry count are filler here; another test sends
    // zeros in their place and the entries are still read.
    std::string m = "\x21" + U32(20) + std::string(12, '\x07') + char(entries.size());
    for (auto [slot, id, count, bind, price] : entries)
      m += char(slot) + Wire(id, count, bind) + U32(uint32_t(price));
    Receive(m);
  }
  // Picks a cell and types the quantity as a person does.
  void Choose(int cell, const std::string& quantity) {
    Menu().SelectGoods(cell);
    Menu().QuantityEdit->SetText("");
    // Typing one character at a time passes through the editor's own input handling, which SetText
    // might not, and the limit of 255 is tested that way.
    for (char c : quantity) Menu().QuantityEdit->InputChar(c);
  }
};

TEST_F(BuyStallTest, AnEmptyStallShowsAnEmptyWindow) {
  Stall({});
  EXPECT_TRUE(Menu().Visible);
  EXPECT_EQ(Menu().GoodsCount, 0);
  EXPECT_EQ(Menu().OwnerId, 20);
}

TEST_F(BuyStallTest, MoneyDecidesAndTheEntryAndQuantityGoOut) {
  Stall({{7, 501, 10, 0, 40}});
  EXPECT_EQ(Menu().Cells[0]->Icon->ItemId(), 501);
  // Three pieces at 40 cost 120: with 119 gold the purchase is refused, and with exactly 120 it
  // goes out.
  for (int32_t gold : {119, 120}) {
    Player->Gold = gold;
    Choose(0, "3");
    Menu().Buy();
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"notice:" + T("您的持有金不足！")}));
  // The message holds the owner as four bytes, then the stall slot 7 from the entry, not the cell
  // index 0 that was picked, and the quantity 3.
  EXPECT_EQ(sent, (std::vector<std::string>{"23/33 20 0 0 0 7 3"}));
}

TEST_F(BuyStallTest, ATypedQuantityAboveTheByteBecomes255) {
  Stall({{2, 501, 10, 0, 1}});
  Choose(0, "300");
  EXPECT_EQ(Menu().QuantityEdit->GetText(), "255");
  Menu().Buy();
  // The stack holds only 10, yet 255 goes out: the client limits the quantity to one byte, not to
  // what the entry offers.
  EXPECT_EQ(sent, (std::vector<std::string>{"23/33 20 0 0 0 2 255"}));
}

TEST_F(BuyStallTest, ABoundEntryShowsButIsNotSold) {
  // The fourth value marks the first entry as bound. It still counts among the goods and can be
  // picked, and the refusal comes only on buying.
  Stall({{1, 502, 1, 1, 10}, {2, 501, 1, 0, 10}});
  EXPECT_EQ(Menu().GoodsCount, 2);
  Choose(0, "1");
  Menu().Buy();
  EXPECT_EQ(shown, (std::vector<std::string>{"notice:" + T("該物品禁止交易")}));
  EXPECT_TRUE(sent.empty());
}

TEST_F(BuyStallTest, EntriesAreReadOnlyAsFarAsTheMessageHoldsThem) {
  std::string m = "\x21" + U32(20) + std::string(12, '\0') + char(3);
  m += char(1) + Wire(501, 1) + U32(5);
  m += char(2) + Wire(502, 1);  // the price is missing
  Receive(m);
  // The second entry ends before its price, so reading stops there and keeps the complete first
  // entry instead of discarding the whole stall.
  EXPECT_EQ(Menu().GoodsCount, 1);
  EXPECT_TRUE(Menu().Visible);
}

TEST_F(BuyStallTest, AFullBagRefuses) {
  Stall({{1, 501, 1, 0, 10}});
  // All 25 bag slots are taken. The items differ from the one offered, so no existing stack could
  // take it in.
  for (int s = 1; s <= 25; ++s) Carry(s, Item(502, 1));
  Choose(0, "1");
  Menu().Buy();
  EXPECT_EQ(shown, (std::vector<std::string>{"notice:" + T("您身上物品欄已滿")}));
}

TEST_F(BuyStallTest, TheOwnersClosingHidesTheWindow) {
  Other(20, "Ann").OpenItemStall("s", 1);
  Stall({{1, 501, 1, 0, 10}});
  // The closing is reported for the player in the scene; the buy window follows because that
  // player, 20, is the owner it shows.
  HumManage->RevStallClosed("\x20" + U32(20));
  EXPECT_FALSE(Menu().Visible);
  EXPECT_EQ(shown, (std::vector<std::string>{"box1500:" + T("對方收攤摟！")}));
}

// ---- The card sale window ----

TEST_F(StallTest, TheCardSaleSendsAndEmptiesBothBoxes) {
  TCY_VendeCardMenu& card = *CY_VendeCardMenu;
  EXPECT_TRUE(card.PasswordEdit->PasswordMode);
  card.CardNumberEdit->SetText("1234567890");
  card.PasswordEdit->SetText("abcdefghij");
  card.PriceEdit->SetText("99");
  // 99 lies just below the minimum price of 100, so nothing is sent until the second attempt.
  card.SubmitCard();
  EXPECT_EQ(shown, (std::vector<std::string>{"notice:" + T("販賣價格最少100金")}));
  card.PriceEdit->SetText("100");
  card.SubmitCard();
  ASSERT_EQ(sent.size(), 1u);
  // Only the message number is compared, not the card data that follows it.
  EXPECT_EQ(sent[0].substr(0, 5), "23/39");
  EXPECT_EQ(card.CardNumberEdit->GetText(), "");
  EXPECT_EQ(card.PasswordEdit->GetText(), "");
  Receive(std::string("\x3A\x03", 2));
  EXPECT_EQ(shown.back(), "notice:" + T("卡己用過"));
  // In state 1 the window refuses to hide, so the user cannot leave it until the server has
  // answered. The accepting answer, code 1, moves the state to 2 and closes it.
  Player->StallState = 1;
  card.Show();
  card.Hide();
  EXPECT_TRUE(card.Visible);
  Receive(std::string("\x3A\x01", 2) + U32(0) + U32(0));
  EXPECT_EQ(Player->StallState, 2);
  EXPECT_FALSE(card.Visible);
}

}  // namespace
