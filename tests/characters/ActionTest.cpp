/*
 * Drives the local player through timed actions, buff records, the busy check, digging and some
 * small queries, then checks what it stores, shows and sends. The fixture puts recorders in place
 * of the random source, message sender, message box and emote hook, so a test calls a player
 * method and compares the recorded strings with the player and time bar fields. The last test
 * starts from the other end: it dispatches server payloads through the wired routes and reads the
 * raw bytes queued for sending. The hook tables are global, so lambdas put there must not outlive
 * what they capture.
 */
#include <cstring>

#include "CharacterFixtures.h"
#include "characters/PlayerSeams.h"
#include "characters/QuestSeams.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "shell/MainInputHooks.h"
#include "shell/ProtocolWiring.h"
#include "tables/FItem.h"
#include "tables/TableFixtures.h"
#include "tables/TableRows.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/LH_TimeBar.h"

using characters_test::CharacterTest;

namespace {

namespace cs = character_seams;
namespace qs = quest_seams;

// A buff item of class 46 with two effects (code, value stored plus 100).
std::string BuffItem(uint16_t id, uint16_t code1, int32_t value1, uint16_t code2 = 0, int32_t value2 = 0) {
  // The values are written as given, so a caller passes the raised number itself: 110 stands for
  // an effect of 10 and 90 for one of -10.
  std::string r = tables_test::Record(table_rows::kItem, id);
  tables_test::PutU8(r, 21, 46);
  tables_test::PutU16(r, 33, code1);
  tables_test::PutU32(r, 39, uint32_t(value1));
  tables_test::PutU16(r, 35, code2);
  tables_test::PutU32(r, 43, uint32_t(value2));
  return r;
}

// The local player with the action time bar, the rising notices and the messages it sends.
class ActionTest : public CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    ActionTimeBar = std::make_unique<TLH_TimeBar>();
    MsgFlash = std::make_unique<TCY_MsgFlash>();
    // Ignores the range it is asked for and returns the member, so a test picks the random branch
    // by setting chance.
    cs::Clocks.Random = [this](int32_t) { return chance; };
    // Two bytes become one readable string: 32 and 1 are kept as "32/1".
    cs::WorldHooks.SendMessage = [this](uint8_t f, uint8_t s) {
      sent.push_back(std::to_string(f) + "/" + std::to_string(s));
    };
    cs::HudHooks.MessageBox = [this](const std::string& text, uint32_t ms) {
      boxes.push_back(text + "/" + std::to_string(ms));
    };
    qs::ActionHooks.SetCurrentEmote = [this](uint8_t e) { emote = e; };
  }
  // The action hooks capture this fixture and, in some tests, locals of the test body, so they are
  // emptied here before the fixture itself goes away.
  void TearDown() override {
    ActionTimeBar.reset();
    MsgFlash.reset();
    FItem.reset();
    qs::ActionHooks = {};
    CharacterTest::TearDown();
  }
  size_t Notices() const { return MsgFlash->Messages.size(); }

  int32_t chance = 0;
  uint8_t emote = 0;
  std::vector<std::string> sent, boxes;
};

// The random number matters for kind 2, which shows emote 114 on 0 and 115 on 1. Kind 4 poses but
// has no emote, so it must send nothing at the start.
TEST_F(ActionTest, TimedActionsPoseRunTheBarAndShowTheirEmote) {
  const struct {
    uint8_t kind;
    int32_t chance;
    uint8_t action;  // 0: no pose
    uint16_t duration;
    uint8_t emote;  // 0: none and nothing sent
    const char* ends;
  } cases[] = {{1, 0, 46, 60000, 114, "45/4"},
               {2, 1, 0, 5000, 115, "86/1"},
               {2, 0, 0, 5000, 114, "86/1"},
               {3, 0, 46, 5000, 116, "86/1"},
               {4, 0, 46, 5000, 0, "86/1"}};
  for (const auto& c : cases) {
    // The previous round ended in pose 8 with an emote set. Without this reset, the kind 2 rows
    // could not show that no pose was taken.
    Player->Action = 0;
    Player->EmoteCode = 0;
    sent.clear();
    emote = 0;
    chance = c.chance;
    Player->StartTimedAction(c.kind);
    EXPECT_EQ(Player->Action, c.action) << int(c.kind);
    EXPECT_EQ(Player->ActionDuration, c.duration) << int(c.kind);
    EXPECT_EQ(ActionTimeBar->Kind, 2);
    EXPECT_EQ(ActionTimeBar->Duration, c.duration);
    EXPECT_EQ(emote, c.emote);
    EXPECT_EQ(Player->EmoteCode, c.emote);
    EXPECT_EQ(sent, c.emote ? std::vector<std::string>{"32/1"} : std::vector<std::string>{}) << int(c.kind);
    sent.clear();
    // The closing message depends on the kind that was running: kind 1 sends 45/4, kinds 2 to 4
    // send 86/1. ActionOn then drops to 0, which is why a second call adds nothing.
    Player->EndTimedAction();
    EXPECT_EQ(sent, std::vector<std::string>{c.ends});
    EXPECT_EQ(Player->ActionOn, 0);
    EXPECT_EQ(ActionTimeBar->Kind, 0);
    EXPECT_EQ(Player->Action, 8);
    Player->EndTimedAction();
    EXPECT_EQ(sent.size(), 1u) << "nothing more once ended";
  }
}

TEST_F(ActionTest, BuffSlotsKeepRecordsAndSumTheirItemEffects) {
  // Less the 100, item 3001 gives code 80 +10 and code 28 +5, item 3002 gives +3 and +20, and item
  // 3003 gives code 28 -10.
  FItem = std::make_unique<TFItem>();
  FItem->LoadFromBytes(tables_test::WriteFile(
      table_rows::kItem,
      {BuffItem(3001, 80, 110, 28, 105), BuffItem(3002, 80, 103, 28, 120), BuffItem(3003, 28, 90)}));
  // Two records and a trailing byte: slots 1 and 2, items 3001 and 3002.
  std::string m = {0x11, 1, 2, char(0xB9), 0x0B, 7, 8, 0, 9, 2, 1, char(0xBA), 0x0B, 0, 0, 0, 0, 0x55};
  // After the leading 0x11 each record takes eight bytes: slot, kind, item id with the low byte
  // first, then four more. B9 0B is 0x0BB9, or 3001. The leftover 0x55 is too short for a record
  // and must not touch slot 3.
  Player->RevBuffSlots(m);
  EXPECT_EQ(Player->BuffSlots[1].Id, 3001);
  EXPECT_EQ(Player->BuffSlots[1].B, 8);
  EXPECT_EQ(Player->BuffSlots[2].Kind, 1);
  EXPECT_EQ(Player->BuffSlots[3].Kind, 0) << "the trailing byte is no record";
  // Code 80 is summed, 10 + 3, while code 28 keeps the larger of 5 and 20.
  EXPECT_EQ(Player->BuffEffects[80], 13) << "code 80 adds";
  EXPECT_EQ(Player->BuffEffects[28], 20) << "another code takes the larger";
  EXPECT_EQ(Player->FirstActiveBuffItem(), 3001);
  EXPECT_EQ(Player->FindBuffSlot(1, 3002), 2);
  // Item 3003 is in no slot, so the search falls through to 3, the first empty one.
  EXPECT_EQ(Player->FindBuffSlot(1, 3003), 3);
  EXPECT_FALSE(Player->CanUseBuffItem(FItem->RecordIndex(3003))) << "code 28 is already raised";

  // Moving the clock makes the new start tick differ from the first one, so the check below proves
  // that the repeated record restarted slot 1.
  ticks += 500;
  EXPECT_EQ(Notices(), 0u);
  Player->RevBuffSlots(std::string{0x11, 1, 2, char(0xB9), 0x0B, 0, 0, 0, 0});
  EXPECT_EQ(Notices(), 1u) << "the same transformation item again";
  EXPECT_EQ(Player->BuffStartTicks[1], ticks);

  // The second byte is the slot. Slot 9 was never filled, and ending it must leave the other slots
  // alone.
  Player->RevBuffEnded(std::string{0x12, 2});
  Player->RevBuffEnded(std::string{0x12, 9});
  EXPECT_EQ(Player->BuffSlots[2].Kind, 0);
  // With slot 2 gone only item 3001 counts. Code 28 falls from 20 back to 5, which subtracting
  // could not give, since the larger value had hidden the smaller.
  EXPECT_EQ(Player->BuffEffects[80], 10);
  EXPECT_EQ(Player->BuffEffects[28], 5);
  EXPECT_TRUE(Player->CanUseBuffItem(FItem->RecordIndex(3003)) == false);
  Player->RevBuffEnded(std::string{0x12, 1});
  EXPECT_TRUE(Player->CanUseBuffItem(FItem->RecordIndex(3003)));
}

TEST_F(ActionTest, TheBusyCheckGivesTheFirstReason) {
  bool trading = false;
  // Captured by reference, so the loop can switch the trade window on and off without setting the
  // hook again.
  qs::ActionHooks.TradeWindowShown = [&] { return trading; };
  const struct {
    uint8_t busy, quiz, action, itemStall, generalStall, gathering;
    bool trade;
    const char* text;  // nullptr: free, or refused without a message
    uint32_t ms;
  } cases[] = {
      {1, 0, 0, 1, 0, 0, false, "正在挖寶藏", 1500},
      {0, 1, 1, 0, 0, 0, false, nullptr, 0},
      {0, 0, 1, 1, 0, 0, false, "忙碌中，無法進行操作", 2000},
      {0, 0, 0, 1, 0, 0, false, "正在擺攤", 1500},
      {0, 0, 0, 0, 1, 1, false, "正在擺攤", 1500},
      {0, 0, 0, 0, 2, 0, false, nullptr, 0},
      {0, 0, 0, 0, 0, 1, true, "正在採集", 1500},
      {0, 0, 0, 0, 0, 0, true, "交易中，無法進行操作", 1500},
      {0, 0, 0, 0, 0, 0, false, nullptr, 0},
  };
  // Rows with two states set fix the order: digging beats the stall, the quiz beats a running
  // action, an action beats the stall, a stall beats gathering and gathering beats trading. A
  // general stall value of 2 does not refuse.
  for (const auto& c : cases) {
    boxes.clear();
    Player->BusyState = c.busy, Player->QuizOpen = c.quiz, Player->ActionOn = c.action;
    Player->ItemStallOpen = c.itemStall, Player->GeneralStallOpen = c.generalStall,
    Player->Gathering = c.gathering;
    trading = c.trade;
    // The quiz is the one refusal without a message, so a null text alone does not mean free.
    const bool free = c.text == nullptr && c.quiz == 0;
    EXPECT_EQ(Player->CheckNotBusy(), free);
    EXPECT_EQ(boxes, c.text ? std::vector<std::string>{B5(c.text) + "/" + std::to_string(c.ms)}
                            : std::vector<std::string>{});
  }
}

TEST_F(ActionTest, DiggingRunsItsBarAndHandsTheSlotToTheItemUse) {
  uint8_t pending = 0;
  qs::ActionHooks.SetPendingUse = [&](uint8_t slot) { pending = slot; };
  // A bar that is already running must block digging, with a message and no change to BusyState.
  ActionTimeBar->Start(1, 300);
  Player->StartDigging(4);
  EXPECT_EQ(Player->BusyState, 0) << "the bar is running";
  EXPECT_EQ(boxes, std::vector<std::string>{B5("忙碌中，無法進行操作") + "/2000"});
  ActionTimeBar->Cancel();
  Player->StartDigging(4);
  EXPECT_EQ(Player->BusyState, 1);
  EXPECT_EQ(Player->Action, 34);
  EXPECT_EQ(ActionTimeBar->Kind, 3);
  EXPECT_EQ(ActionTimeBar->Duration, 2000);
  // Slot 4 was only remembered at the start. It reaches the pending use hook when the digging is
  // finished.
  Player->FinishDigging();
  EXPECT_EQ(Player->BusyState, 0);
  EXPECT_EQ(Player->Action, 8);
  EXPECT_EQ(pending, 4);
}

TEST_F(ActionTest, SmallQueries) {
  const struct {
    double now, expiry;
    int32_t days;
  } cases[] = {{100.2, 100.9, 1}, {99.5, 100.9, 2}, {100.95, 100.9, 0}, {90.0, 100.0, 11}};
  // The results are the whole days left plus one: 0.7 days give 1, 1.4 give 2 and exactly 10 give
  // 11. Just past the expiry it is 0.
  for (const auto& c : cases) {
    qs::ActionHooks.ServerNow = [&] { return c.now; };
    Player->ExpiryDate = c.expiry;
    EXPECT_EQ(Player->ExpiryDaysLeft(), c.days) << c.now;
  }
  Player->WelfareHorns = 3;
  Player->Horns = 400;
  // The sum of both horn counts, 3 + 400, is more than a byte can hold.
  EXPECT_EQ(Player->HornCount(), 403);
  Player->SendEnterGameNotice();
  EXPECT_EQ(sent, std::vector<std::string>{"23/89"});
}

// The server's action and buff messages and the main window's click reach the player.
TEST_F(ActionTest, ActionMessagesArriveThroughTheRoutes) {
  TFConnect connect;
  WireProtocol(connect);
  std::vector<std::string> out;
  connect.SendQueue = [&](const std::string& payload) { out.push_back(payload); };
  // The gate is a global, so its old value is kept and put back at the end.
  const uint8_t gate = SendGate;
  SendGate = 1;
  // Makes kind 2 choose emote 115, the 0x73 expected in the queued bytes.
  cs::Clocks.Random = [](int32_t) { return 1; };
  // Under message 86, a first byte of 1 starts the action kind given in the second byte, and a
  // first byte of 2 ends it.
  connect.Routes().Dispatch(86, std::string("\x01\x02", 2));
  EXPECT_EQ(Player->ActionKind, 2);
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out.back(), std::string("\x20\x01\x73", 3)) << "32/1 with emote 115";
  // Checks that the hook is filled before calling it, because calling an empty std::function
  // throws.
  EXPECT_TRUE(MainInputHooks.PlayerActionInProgress && MainInputHooks.PlayerActionInProgress());
  connect.Routes().Dispatch(86, std::string("\x02", 1));
  EXPECT_EQ(Player->ActionOn, 0);
  EXPECT_EQ(out[out.size() - 2], std::string("\x56\x01", 2)) << "then the standing pose";
  // Message 45 with a leading 4 handles kind 1: a following 1 starts the 60000 ms action and a 2
  // ends it with 45/4.
  connect.Routes().Dispatch(45, std::string("\x04\x01", 2));
  EXPECT_EQ(Player->ActionDuration, 60000);
  connect.Routes().Dispatch(45, std::string("\x04\x02", 2));
  EXPECT_EQ(out[out.size() - 2], std::string("\x2D\x04", 2));
  // These three messages leave only two notices, the second being the one about missing
  // ingredients.
  connect.Routes().Dispatch(45, std::string("\x04\x03\x01", 3));
  connect.Routes().Dispatch(86, std::string("\x03\x02", 2));
  connect.Routes().Dispatch(86, std::string("\x03\x07", 2));
  ASSERT_EQ(MsgFlash->Messages.size(), 2u);
  EXPECT_EQ(MsgFlash->Messages[1].Text, B5("食材不足，請獲取食材繼續烤肉！"));
  Player->QuizAskAgain = 1;
  player_seams::FrameHooks.ShowPendingQuiz();
  EXPECT_EQ(Player->QuizAskAgain, 0);
  SendGate = gate;
  MainInputHooks = {};
  player_seams::FrameHooks = {};
}

}  // namespace
