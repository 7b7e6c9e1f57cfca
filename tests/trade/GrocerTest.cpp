/*
 * Runs the grocer's sale window from message 27/3, which opens it in a given mode, to the 27/2
 * that sends the marked bag slots. The tests follow the steps between: which items are shown, how
 * marks and the total keep up with the bag, what makes Sell refuse, and how quick sale changes
 * marks by category. Player's bag, the form and EventManage are shared globals, so a test fills
 * the bag and chooses the role before it opens the window.
 */
#include <gtest/gtest.h>

#include "TradeFixture.h"
#include "map/EventManage.h"
#include "shell/NpcServiceWiring.h"
#include "trade/FT_ItemImage.h"
#include "trade/NpcServiceSeams.h"
#include "trade/ThingSaleForm.h"

namespace {

using trade_test::TradeTest;

// Items of the small table by what the grocer does with them.
enum : uint16_t {
  kPotion = 701,  // tonic (class 17/1), sells for 20
  kFree = 702,    // sell price 0
  kBound = 703,   // restriction bit 0x10
  kHelmet = 704,  // white helmet (class 2, position 1)
  kRing = 705,    // blue ring (class 3/3, position 10, grade 2)
  kRelic = 706,   // grade-3 weapon: no category
  kOre = 707,     // class 50: no category
  kSundry = 708,  // class 73/1
  kSupply = 709,  // class 74/1
  kDear = 710,    // sells for 333
};

class GrocerTest : public TradeTest {
 protected:
  void SetUp() override {
    TradeTest::SetUp();
    // Builds pairs of field index and value: 102 holds the sell price and 131 the grade, which is
    // 0 unless given.
    auto sells = [](uint32_t price, uint32_t grade = 0) {
      return std::vector<std::pair<size_t, uint32_t>>{{102, price}, {131, grade}};
    };
    LoadItems({{kPotion, 17, 1, 0, 0, 50, 0, 0, 0, sells(20)},
               {kFree, 17, 1, 0, 0, 50, 0, 0, 0, sells(0)},
               {kBound, 17, 1, 0, 0, 50, 0, 0, 0x10, sells(20)},
               {kHelmet, 2, 0, 0, 1, 1, 0, 0, 0, sells(100)},
               {kRing, 3, 3, 0, 10, 1, 0, 0, 0, sells(100, 2)},
               {kRelic, 1, 0, 0, 6, 1, 0, 0, 0, sells(100, 3)},
               {kOre, 50, 0, 0, 0, 50, 0, 0, 0, sells(5)},
               {kSundry, 73, 1, 0, 0, 50, 0, 0, 0, sells(5)},
               {kSupply, 74, 1, 0, 0, 50, 0, 0, 0, sells(5)},
               {kDear, 50, 0, 0, 0, 50, 0, 0, 0, sells(333)}});
    // This connects the 27 messages to the sale window, so Open can reach it through RevMsg like a
    // real message.
    WireNpcServices(*FConnect);
    ThingSaleForm = std::make_unique<TThingSaleForm>();
    EventManage = std::make_unique<TEventManage>();
  }
  void TearDown() override {
    // A test installs a hook that captures its own local vector by reference, so the hooks are
    // emptied before anything could call it after that test.
    npc_service_seams::ServiceHooks = {};
    EventManage.reset();
    FreeNpcServiceForms();
    TradeTest::TearDown();
  }
  TThingSaleForm& Sale() { return *ThingSaleForm; }
  void Open(uint8_t mode) {
    FConnect->RevMsg(27, std::string{char(3), char(mode)});
    // Drops the notice that the portable mode gives on opening, leaving just the texts of the
    // steps that follow.
    shown.clear();
  }
  std::vector<int> Shown() {
    std::vector<int> out;
    for (int i = 1; i <= TThingSaleForm::kSlots; ++i)
      if (Sale().SlotIcons[size_t(i)]->ItemId() != 0) out.push_back(i);
    return out;
  }
};

TEST_F(GrocerTest, OnlyItemsAGrocerBuysShowAndTakeMarks) {
  Carry(1, Item(kPotion, 3));
  Carry(2, Item(kFree, 1));
  Carry(3, Item(kBound, 1));
  Carry(4, Item(kPotion, 1));
  Player->BagItems[4].LockMark = 1;
  Open(0);
  EXPECT_EQ(Shown(), std::vector<int>{1});
  // Slots 2 to 4 fail for different reasons: a sell price of 0, the restriction bit and the lock
  // mark. ToggleMark has to refuse them as well, leaving a total of 3 * 20 = 60.
  for (int slot : {1, 2, 3, 4}) Sale().ToggleMark(slot);
  EXPECT_EQ(Sale().MarkedCount, 1);
  EXPECT_EQ(Sale().Total, 60);
  EXPECT_EQ(Sale().SlotIcons[1]->SaleValue, 60);
}

TEST_F(GrocerTest, AMarkFollowsItsItem) {
  Carry(1, Item(kPotion, 3));
  Carry(2, Item(kPotion, 2));
  Open(0);
  Sale().ToggleMark(1);
  Sale().ToggleMark(2);
  EXPECT_EQ(Sale().Total, 100);
  Player->BagItems[1].Clear();
  // Slot 1 is empty now, so the refresh takes its mark away and the total falls from 60 + 40 to
  // 40.
  Sale().RefreshSaleList();
  EXPECT_EQ(Sale().Marks[1], 0);
  EXPECT_EQ(Sale().Total, 40);
  Carry(1, Item(kPotion, 3));
  Sale().RefreshSaleList();
  EXPECT_EQ(Sale().Total, 40) << "an item moved back comes unmarked";
}

TEST_F(GrocerTest, ASaleStaysBelowTheMoneyCeiling) {
  Carry(3, Item(kDear, 3));
  Carry(5, Item(kOre, 1));
  Open(0);
  Sale().Sell();
  EXPECT_TRUE(sent.empty()) << "nothing marked";
  Sale().ToggleMark(5);
  Sale().ToggleMark(3);
  // The ore and the dear items make 5 + 3 * 333 = 1,004, which would bring the money to
  // 10,000,004. Without the ore it is 999 and ends at 9,999,999, which is accepted.
  Player->Gold = 9'999'000;
  Sale().Sell();
  EXPECT_EQ(shown, (std::vector<std::string>{"notice:" + T("金錢超過最大上限")})) << "a total of 1,004";
  // No refresh follows, so Sell itself has to notice that a marked slot was emptied; the message
  // then lists slot 3 alone.
  Player->BagItems[5].Clear();
  shown.clear();
  Sale().Sell();
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(sent, (std::vector<std::string>{"27/2 1 3"})) << "a total of 999";
  sent.clear();
  trade_seams::TradeHooks.TableGameActive = [] { return true; };
  Sale().Sell();
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(shown, (std::vector<std::string>{"box1200:" + T("參加自摸棋中，無法使用此功能。")}));
}

TEST_F(GrocerTest, SlotsGoOutInAscendingOrder) {
  for (int slot : {9, 2, 14}) Carry(slot, Item(kPotion, 1));
  Open(0);
  // The marks are set out of order, yet the message carries the count 3 and then the slots sorted
  // as 2, 9 and 14.
  for (int slot : {14, 2, 9}) Sale().ToggleMark(slot);
  Sale().Sell();
  EXPECT_EQ(sent, (std::vector<std::string>{"27/2 3 2 9 14"}));
}

TEST_F(GrocerTest, QuickSaleCategoriesAndGrades) {
  struct Case {
    uint16_t item;
    // The number is also the index under which quick sale asks for the player's choice; -1 leaves
    // the item out of quick sale.
    int category;
  } cases[] = {{kHelmet, 6},  {kRing, 32},   {kRelic, -1}, {kPotion, 36},
               {kSundry, 37}, {kSupply, 38}, {kOre, -1}};
  for (const Case& c : cases) EXPECT_EQ(TThingSaleForm::QuickSaleCategory(c.item), c.category) << c.item;
}

TEST_F(GrocerTest, QuickSaleWithEveryChoiceOffUnmarksOnlyItsCategories) {
  const uint16_t items[] = {kPotion, kHelmet, kRing, kSundry, kSupply, kOre, kRelic};
  for (int i = 0; i < 7; ++i) Carry(i + 1, Item(items[i], 1));
  Open(0);
  for (int i = 1; i <= 7; ++i) Sale().ToggleMark(i);
  // No choice hook is installed yet, so each choice counts as off. The ore in slot 6 and the relic
  // in slot 7 have no category and keep the marks set by hand.
  Sale().QuickSale();
  EXPECT_EQ(std::vector<uint8_t>(Sale().Marks.begin() + 1, Sale().Marks.begin() + 8),
            (std::vector<uint8_t>{0, 0, 0, 0, 0, 1, 1}));
  std::vector<int> asked;
  npc_service_seams::ServiceHooks.QuickSaleChoice = [&](int index) {
    asked.push_back(index);
    return uint8_t(index == 6 ? 1 : 0);
  };
  Sale().QuickSale();
  EXPECT_EQ(Sale().Marks[2], 1) << "the helmet's choice is on";
  // The choices are asked for in slot order, and the ore and the relic cause no question.
  EXPECT_EQ(asked, (std::vector<int>{36, 6, 32, 37, 38}));
}

TEST_F(GrocerTest, ModesDecideTheNoticeTheUsesAndTheEndOfTheTalk) {
  Carry(1, Item(kPotion, 1));
  FConnect->RevMsg(27, std::string{char(3), char(1)});
  EXPECT_EQ(shown, (std::vector<std::string>{"notice:" + T("目前使用隨身雜貨商人！")}));
  EXPECT_EQ(Sale().GrocerMode, 1);
  shown.clear();
  Sale().ToggleMark(1);
  Player->GroceryUses = 0;
  Sale().Sell();
  EXPECT_EQ(shown, (std::vector<std::string>{"notice:" + T("請先增加隨身雜貨商人數量")}));
  EXPECT_TRUE(sent.empty());
  Sale().CloseWindow();
  EXPECT_FALSE(EventManage->EndRequest) << "the portable grocer is no conversation";

  FConnect->RevMsg(27, std::string{char(3), char(7)});
  EXPECT_TRUE(Sale().Visible);
  EXPECT_EQ(Sale().GrocerMode, 0);
  EXPECT_TRUE(shown.size() == 1) << "no notice for mode 7";
  // The mark from the first visit is gone after closing and opening again. Had it stayed, this
  // toggle would remove it and nothing would be sent.
  Sale().ToggleMark(1);
  Sale().Sell();
  EXPECT_EQ(sent, (std::vector<std::string>{"27/2 1 1"})) << "mode 0 ignores the uses";
  Sale().CloseWindow();
  EXPECT_TRUE(EventManage->EndRequest);
}

TEST_F(GrocerTest, TheGrocerLastTalkedToBuysOnlyTheClassesItsRoleLists) {
  Carry(1, Item(kPotion, 1));
  Carry(2, Item(kSundry, 1));
  Carry(3, Item(kOre, 1));
  auto& roles = EventManage->Block.Roles;
  roles[4] = std::make_unique<TRole>();
  // Classes 73 and 50 cover the sundry item and the ore but not the potion of class 17, so slots 2
  // and 3 remain.
  roles[4]->ItemClasses = {73, 50};
  roles[5] = std::make_unique<TRole>();
  EventManage->Block.RoleCount = 5;
  struct Case {
    int talkedTo;
    uint8_t mode;
    std::vector<int> shown;
  } cases[] = {
      {4, 0, {2, 3}},     // a grocer with a list
      {4, 1, {2, 3}},     // the portable grocer asks the same role
      {5, 0, {1, 2, 3}},  // a role without a list buys every class
      {0, 0, {1, 2, 3}},  // no conversation yet
  };
  for (const Case& c : cases) {
    // The role is set before opening, since the shown items are chosen by its class list at that
    // point.
    EventManage->CurrentNpc = c.talkedTo;
    Open(c.mode);
    EXPECT_EQ(Shown(), c.shown) << "role " << c.talkedTo << " mode " << int(c.mode);
    Sale().Hide();
  }
}

}  // namespace
