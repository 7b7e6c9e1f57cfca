/*
 * Drives the slot machine form and its coin purchase window through recorded hooks, checking what
 * they send, show and change in the player's carried slots. A spin goes from stake to start to the
 * server's result, which hides the prize in the carried slots; the light then runs, and its stop
 * shows the prize again. The helpers build the server payloads byte by byte, starting with the
 * sub-command. State runs 0 for no stake, 1 and 2 for the stake, 3 for spinning and 4 for stopped.
 * The results only make sense after a stake and a start, so the tests keep that order.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "CoinGameFixture.h"
#include "minigames/CC_Slot.h"
#include "runtime/Big5Text.h"
#include "runtime/RunTime.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"

namespace minigames_test {
namespace {

// The slot machine on the coin games' recorded hooks; the carried slots are a small map.
class SlotTest : public CoinGameTest {
 protected:
  void SetUp() override {
    CoinGameTest::SetUp();
    SlotHooks.PlayerLevel = [this] { return level; };
    SlotHooks.MinLevel = [this] { return minLevel; };
    SlotHooks.OwnId = [] { return 1012u; };
    SlotHooks.ItemName = [](uint32_t id) { return "item" + std::to_string(id); };
    // The map's operator[] adds a zero pair for a slot that was never filled, so an unknown slot
    // reads as item 0 with count 0.
    SlotHooks.CarriedItem = [this](int32_t s) { return carried[s]; };
    // Only the id is zeroed and the count stays in place, so handing the returned id to
    // ShowCarried restores the whole slot.
    SlotHooks.HideCarried = [this](int32_t s) {
      const uint32_t id = carried[s].first;
      carried[s].first = 0;
      return id;
    };
    SlotHooks.ShowCarried = [this](int32_t s, uint32_t id) { carried[s].first = id; };
    CC_SlotForm = std::make_unique<TCC_SlotForm>();
    CC_BuyCoinForm = std::make_unique<TCC_BuyCoinForm>();
  }
  // The forms go before the base fixture is torn down, in the reverse of the order in which they
  // were built.
  void TearDown() override {
    CC_BuyCoinForm.reset();
    CC_SlotForm.reset();
    CoinGameTest::TearDown();
  }
  TCC_SlotForm& slot() { return *CC_SlotForm; }
  static std::string Sub(uint8_t s, std::string body = {}) { return std::string(1, char(s)) + body; }
  // 84/2: stop slot, item, count, grade and the carried slots.
  static std::string Result(uint8_t stop, uint16_t id, uint8_t count, std::vector<uint8_t> slots) {
    // The item id goes out low byte first, so 999 becomes E7 03. The grade is fixed at 1, and the
    // slot list follows its own length byte.
    std::string p = Sub(2);
    p += char(stop);
    p += char(id & 0xFF);
    p += char(id >> 8);
    p += char(count);
    p += char(1);
    p += char(slots.size());
    for (uint8_t s : slots) p += char(s);
    return p;
  }
  // A board whose entry n holds item 100 + n, count 1, in board slot n.
  void FillBoard() {
    // Each entry takes four bytes: id low, id high, count and board slot. Entry 5 is 69 00 01 05,
    // which is item 105 in slot 5.
    std::string p = Sub(1);
    for (int n = 1; n <= 20; ++n) {
      const uint16_t id = uint16_t(100 + n);
      p += char(id & 0xFF);
      p += char(id >> 8);
      p += char(1);
      p += char(n);
    }
    slot().SetBoard(p);
  }
  // Steps the light until it stops, recording each interval it waited.
  std::vector<uint32_t> RunLight() {
    // Time starts at the form's last step and moves by exactly the interval due, so each call
    // lands on the moment of a step. The interval is read before StepLight because the step may
    // set the next one. The limit of 500 ends the loop if the light never leaves state 3, and the
    // caller's check of the state then fails.
    std::vector<uint32_t> waits;
    uint32_t now = slot().LastStepTime;
    for (int i = 0; i < 500 && slot().State == 3; ++i) {
      const uint32_t wait = slot().StepInterval;
      now += wait;
      slot().StepLight(now);
      waits.push_back(wait);
    }
    return waits;
  }

  // A minLevel of 0 stands for an unset feature word, and the level of 40 passes the fallback of
  // thirty.
  uint32_t level = 40, minLevel = 0;
  std::map<int32_t, std::pair<uint32_t, uint32_t>> carried;
};

// Each row sets coins, stake and state directly, so no row depends on the one before it. A refusal
// must show exactly one text, send nothing, and leave the coins, the stake and the open window as
// they were.
TEST_F(SlotTest, RefusalsShowTheirTextAndChangeNothing) {
  struct Case {
    const char* name;
    uint16_t coins;
    uint8_t stake, state;
    void (TCC_SlotForm::*action)();
    const char* text;
  };
  const Case cases[] = {
      {"double with one coin", 1, 0, 0, &TCC_SlotForm::DoubleIn, "請兌換霜垣歡樂幣"},
      {"double with one coin left after a single stake", 0, 1, 1, &TCC_SlotForm::DoubleIn,
       "請兌換霜垣歡樂幣"},
      {"double twice", 5, 2, 2, &TCC_SlotForm::DoubleIn, "目前已經雙倍加碼"},
      {"board change with no stake", 5, 0, 0, &TCC_SlotForm::ChangeBoard, "請投歡樂幣才可換盤"},
      {"close while spinning", 5, 1, 3, &TCC_SlotForm::RequestClose, "轉轉樂尚未結束"},
      {"put in while spinning", 5, 1, 3, &TCC_SlotForm::PutIn, "轉動中請稍候"},
      {"put in with no coin", 0, 0, 0, &TCC_SlotForm::PutIn, "請兌換霜垣歡樂幣"},
  };
  for (const Case& c : cases) {
    slot().Coins = c.coins;
    slot().Stake = c.stake;
    slot().State = c.state;
    slot().SetVisible(true);
    shown.clear();
    sent.clear();
    (slot().*c.action)();
    ASSERT_EQ(shown.size(), 1u) << c.name;
    EXPECT_EQ(shown[0], B5(c.text)) << c.name;
    EXPECT_TRUE(sent.empty()) << c.name;
    EXPECT_EQ(slot().Coins, c.coins) << c.name;
    EXPECT_EQ(slot().Stake, c.stake) << c.name;
    EXPECT_TRUE(slot().Visible) << c.name;
  }
}

// Level 29 fails against the fallback of 30, then passes once the hook gives 25, so a non-zero
// word replaces the fallback even when it is lower.
TEST_F(SlotTest, TheLevelCheckUsesThirtyWhenTheFeatureWordIsZero) {
  level = 29;
  EXPECT_FALSE(slot().CheckMinLevel());
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], rtl::Format(B5("此功能需滿%d級才可使用"), 30));
  minLevel = 25;
  EXPECT_TRUE(slot().CheckMinLevel());
}

// PutIn and then DoubleIn send two messages and take one coin each, 5 - 1 - 1 = 3. DoubleIn with
// no stake takes both coins at once, 5 - 2 = 3, but sends a single message.
TEST_F(SlotTest, StakesSendTheCoinMessageOncePerRaiseAndTakeTheirCoins) {
  slot().Coins = 5;
  slot().PutIn();
  slot().DoubleIn();
  EXPECT_EQ(sent, (std::vector<std::string>{"84/6", "84/6"}));
  EXPECT_EQ(slot().Coins, 3);
  EXPECT_EQ(slot().State, 2);
  EXPECT_TRUE(slot().StartButton->Visible);
  EXPECT_FALSE(slot().PutInButton->Visible);

  slot().ResetGame();
  sent.clear();
  slot().Coins = 5;
  slot().DoubleIn();
  EXPECT_EQ(sent, (std::vector<std::string>{"84/6"}));
  EXPECT_EQ(slot().Coins, 3);
  slot().Start();
  EXPECT_EQ(sent.back(), "84/3");
  EXPECT_EQ(slot().State, 3);
  // The state from before the spin is kept, since State itself now only says that the light is
  // running.
  EXPECT_EQ(slot().SavedState, 2);
}

// With the rule off, the stake itself is the number of free slots needed. Kind 1 needs factor
// times stake: 3 * 2 = 6 passes with 6 free and fails with 5. The row with factor 128 gives 256,
// which would wrap to 0 in a single byte and wrongly pass with 25 free. Kind 2 needs three free
// slots for a stake of 2 although its factor is 0.
TEST_F(SlotTest, TheBagRuleComparesTheWholeProduct) {
  struct Case {
    bool on;
    uint8_t kind;
    uint16_t factor;
    uint8_t stake;
    int32_t free;
    bool room;
  };
  const Case cases[] = {
      {false, 0, 0, 2, 2, true}, {false, 0, 0, 2, 1, false},   {true, 1, 3, 2, 6, true},
      {true, 1, 3, 2, 5, false}, {true, 1, 128, 2, 25, false}, {true, 2, 0, 2, 3, true},
      {true, 2, 0, 2, 2, false},
  };
  for (const Case& c : cases) {
    slot().BagRuleOn = c.on;
    slot().BagRuleKind = c.kind;
    slot().BagRuleFactor = c.factor;
    freeSlots = c.free;
    EXPECT_EQ(slot().HasBagRoom(c.stake), c.room) << int(c.kind) << " " << c.factor << " " << c.free;
  }
}

TEST_F(SlotTest, TheLightPassesTheMarkThreeTimesThenSlowsOverTenStepsOntoThePrize) {
  FillBoard();
  carried[3] = {105, 1};
  slot().Coins = 3;
  slot().PutIn();
  slot().Start();
  // The light's start is fixed here, after Start, so that the run to slot 5 is the same each time.
  slot().LightPos = 1;
  slot().SetResult(Result(5, 105, 1, {3}));
  EXPECT_EQ(slot().StopSlot, 5);
  EXPECT_EQ(carried[3].first, 0u) << "the prize waits hidden";
  const std::vector<uint32_t> waits = RunLight();
  ASSERT_EQ(slot().State, 4);
  EXPECT_EQ(slot().LightPos, 5);
  EXPECT_EQ(slot().MarkPasses, 3);
  const std::vector<uint32_t> last(waits.end() - 10, waits.end());
  // The slowdown adds 80 ms per step, from 100 up to 100 + 9 * 80 = 820, and the last of these
  // steps must land on the stop slot.
  EXPECT_EQ(last, (std::vector<uint32_t>{100, 180, 260, 340, 420, 500, 580, 660, 740, 820}));
  EXPECT_EQ(carried[3].first, 105u);
  ASSERT_EQ(chat.size(), 1u);
  EXPECT_EQ(chat[0], B5("恭喜您獲得") + "item105" + "1" + B5(" 個"));
  EXPECT_EQ(slot().Stake, 0);
  EXPECT_TRUE(slot().PutInButton->Visible);

  // The award: the burst runs and the item flies from slot 5 into the prize box at 0.36 px/ms.
  EXPECT_TRUE(slot().Bursting);
  ASSERT_TRUE(slot().Flying);
  const uint32_t stop = slot().FlyStart;
  const TPoint from = TCC_SlotForm::SlotPos(5);
  EXPECT_EQ(slot().FlyingItemPos(stop).X, from.X);
  // After 300 ms the item has covered about 0.36 * 300 = 108 px and is still on its way.
  const TPoint half = slot().FlyingItemPos(stop + 300);
  EXPECT_TRUE(half.X != 230 || half.Y != 300);
  EXPECT_TRUE(slot().Flying);
  // Asking for a position past the arrival also ends the flight, so the check that Flying still
  // holds has to come before this call.
  const TPoint end = slot().FlyingItemPos(stop + 2000);
  EXPECT_EQ(end.X, 230);
  EXPECT_EQ(end.Y, 300);
  EXPECT_FALSE(slot().Flying);
}

// The board holds items 101 to 120, so 999 has no slot for the light to stop on, even though the
// message names stop slot 5. The spin ends inside SetResult, without a single StepLight, and a
// stake of 2 adds the double mark to the chat line.
TEST_F(SlotTest, APrizeOnNoBoardSlotStopsAtOnceWithTheHiddenSlotsBack) {
  FillBoard();
  carried[7] = {999, 2};
  slot().Coins = 2;
  slot().DoubleIn();
  slot().Start();
  slot().SetResult(Result(5, 999, 2, {7}));
  EXPECT_EQ(slot().State, 4);
  EXPECT_FALSE(slot().Flying) << "no burst and no flying item";
  EXPECT_EQ(carried[7].first, 999u);
  ASSERT_EQ(chat.size(), 1u);
  EXPECT_EQ(chat[0], B5("恭喜您獲得") + "item999" + "2" + B5(" 個") + B5("(雙倍)"));

  // The board's item with another count: the spin is reset and the light does not run on.
  carried[8] = {105, 3};
  slot().Coins = 1;
  slot().PutIn();
  slot().Start();
  // The message carries item 0 with count 3, while board slot 5 holds item 105 with count 1. With
  // no match the spin ends at once, and carried slot 8 gets its item back.
  slot().SetResult(Result(5, 0, 3, {8}));
  EXPECT_EQ(slot().State, 4);
  EXPECT_EQ(carried[8].first, 105u);
}

TEST_F(SlotTest, ABadResultIsDroppedAndOnlyFourRealCarriedSlotsAreHidden) {
  FillBoard();
  slot().Coins = 2;
  slot().PutIn();
  slot().Start();
  // The board ends at slot 20, so stop 21 is refused before anything is stored. The state stays 3,
  // which leaves the spin open for a good result.
  slot().SetResult(Result(21, 105, 1, {3}));
  EXPECT_EQ(slot().StopSlot, 0);
  EXPECT_EQ(slot().State, 3);
  for (int s : {1, 2, 3, 4, 5}) carried[s] = {105, 1};
  // Slots 0 and 26 are passed over without using up a place, so 1 to 4 fill the four places and
  // slot 5 keeps its item in view.
  slot().SetResult(Result(5, 105, 1, {0, 26, 1, 2, 3, 4, 5}));
  EXPECT_EQ(slot().HiddenSlots, (std::array<uint8_t, 4>{1, 2, 3, 4}));
  EXPECT_EQ(carried[5].first, 105u);
  slot().SetResult(std::string(1, '\x02') + "\x05\x69");  // cut short
  EXPECT_EQ(slot().StopSlot, 0);
}

// The rule arrives after the prize was hidden. Going back to state 1 must also undo the hiding, or
// the item would stay missing from the carried slots.
TEST_F(SlotTest, ABagRuleThatTakesTheSpinBackShowsTheHiddenPrizeAgain) {
  FillBoard();
  carried[3] = {105, 1};
  slot().Coins = 2;
  slot().PutIn();
  slot().Start();
  slot().SetResult(Result(5, 105, 1, {3}));
  freeSlots = 1;
  // The length of 4 is given because the body ends in a zero byte, which a plain C string would
  // lose.
  slot().SetBagRule(Sub(7, std::string("\x01\x01\x05\x00", 4)));
  EXPECT_EQ(slot().State, 1);
  EXPECT_EQ(carried[3].first, 105u);
  EXPECT_EQ(shown.back(), B5("請清理一下您的物品欄後再玩霜垣轉轉樂，會有意想不到的收穫喔!"));
}

TEST_F(SlotTest, CoinsLeaveTheStakeOutAndAnnouncementsWaitForTheOwnStop) {
  slot().Coins = 3;
  slot().PutIn();
  // The server's 12 coins include the one already staked, so the form keeps 12 - 1 = 11.
  slot().SetCoins(Sub(6, std::string("\x0C\x00", 2)));
  EXPECT_EQ(slot().Coins, 11);
  slot().ServerNotice(Sub(3, std::string("\x03\x01\x00\x00\x00", 5) + "other"));
  EXPECT_EQ(chat, (std::vector<std::string>{"other"}));
  // F4 03 00 00 is 1012 low byte first, the id that the OwnId hook returns. The text is therefore
  // held in Announcement, while the notice for id 1 went straight to the chat.
  slot().ServerNotice(Sub(3, std::string("\x03\xF4\x03\x00\x00", 5) + "mine"));
  EXPECT_EQ(slot().Announcement, "mine");
  slot().ServerNotice(Sub(3, "\x02"));
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), B5("已超過換盤次數"));
}

TEST_F(SlotTest, TheCoinWindowClampsStepsAndChecksTheSilver) {
  TCC_BuyCoinForm& buy = *CC_BuyCoinForm;
  const auto type = [&buy](const char* text) { buy.CountEditor->SetText(text); };
  slot().Coins = 95;
  slot().Stake = 3;
  type("10");
  // 95 coins and a stake of 3 make 98, which leaves room for 2 under the limit of 100, so the
  // typed 10 is cut to 2.
  buy.ClampCount(buy.TypedCount());
  EXPECT_EQ(buy.Count, 2);
  EXPECT_EQ(buy.CountEditor->GetText(), "2");
  EXPECT_EQ(shown.back(), B5("歡樂幣數量超過上限"));

  slot().Coins = 0;
  slot().Stake = 0;
  type("1");
  // Step 2 goes down and must stop at 1; step 1 goes up and must stop at 100.
  buy.StepCount(2);
  EXPECT_EQ(buy.CountEditor->GetText(), "1");
  type("100");
  buy.StepCount(1);
  EXPECT_EQ(buy.CountEditor->GetText(), "100");

  type("0");
  buy.Buy();
  type("10");
  // Ten coins cost 90 silver, so 89 is one short and exactly 90 is enough. The empty send list
  // below covers both refusals, this one and the typed 0.
  silver = 89;
  buy.Buy();
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(notices.back(), B5("伺服器官銀不足"));
  silver = 90;
  buy.Buy();
  EXPECT_EQ(sent, (std::vector<std::string>{"84/4 10"}));
  buy.Hide();
  EXPECT_EQ(buy.Count, 1);
  EXPECT_EQ(buy.CountEditor->GetText(), "1");
}

TEST_F(SlotTest, EveryStatePaintsAndTheHelpClosesWithTheWindow) {
  // The help window is not built by the fixture, so this test creates it and also releases it at
  // the end.
  CC_SlotHelp = std::make_unique<TCC_SlotHelp>();
  std::vector<uint32_t> drawn;
  SlotHooks.DrawItem = [&drawn](uint32_t id, int32_t, int32_t) { drawn.push_back(id); };
  FillBoard();
  slot().SetVisible(true);
  CC_SlotHelp->SetVisible(true);
  for (uint8_t state : {0, 1, 2, 3, 4}) {
    slot().State = state;
    slot().PrizeBox = {105, "item105", 1};
    slot().Render(input());
    CC_SlotHelp->Render(input());
    CC_BuyCoinForm->SetVisible(true);
    CC_BuyCoinForm->Render(input());
  }
  // The count is taken over all five painted states together, and twenty is one draw for each
  // board item.
  EXPECT_GE(drawn.size(), 20u);
  slot().State = 0;
  slot().RequestClose();
  EXPECT_FALSE(CC_SlotHelp->Visible);
  CC_SlotHelp.reset();
}

}  // namespace
}  // namespace minigames_test
