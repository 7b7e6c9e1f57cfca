/*
 * Drives the experience slot window through whole plays without a server. A pull is checked and
 * sent, SetResult hands over the outcome, ResultNotice brings the line to announce, and StepReels
 * moves the reels on a clock the test supplies. The player's own line is held back until the reels
 * have stopped, so most tests pull, feed the answers, run the reels and then compare the recorded
 * lists in full. The hooks are global and are cleared after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SkillFixture.h"
#include "minigames/CC_FNpcExpSlot.h"
#include "minigames/CC_Slot.h"
#include "runtime/RunTime.h"
#include "social/SysMsgForm.h"
#include "support/CoinHookLog.h"

namespace skills_test {
namespace {

// The experience slot of a level-20 player with 30,000 money, five plays left and two growable
// generals of level 18; requests, message-box lines, notices and chat lines recorded.
class ExpSlotTest : public SkillTest {
 protected:
  void SetUp() override {
    SkillTest::SetUp();
    testsupport::RecordCoinHooks(sent, boxes, notices, chat);
    Player->Level = 20;
    Player->Gold = 30000;
    Player->ExpSlotState = 5;
    for (int slot = 1; slot <= 2; ++slot) {
      TFollowNpc& g = AddGeneral(slot, uint8_t(slot));
      g.Level = 18;
      g.GeneralState = 1;
      g.Name = "G" + std::to_string(slot);
    }
    Player->GeneralCount = 2;
    window = std::make_unique<TCC_FNpcExpSlotForm>();
    window->Show();
    // Whatever opening the window sent is dropped, so the tests can compare the whole list with
    // what their own steps send.
    sent.clear();
  }
  void TearDown() override {
    // The window goes while the hooks and the player are still there. Clearing SlotHooks then
    // keeps a test's ServerNow or ExpSlotOn from reaching the next test.
    window.reset();
    SlotHooks = {};
    SkillTest::TearDown();
  }
  // Runs the reels one millisecond at a time until they stop.
  void RunReels() {
    // The bound ends the loop even if the reels never stop; Spinning is then still true for the
    // caller to check.
    for (uint32_t now = 1; now < 100000 && window->Spinning; ++now) window->StepReels(now);
  }
  static std::string Notice(uint8_t code, int32_t who, const std::string& name) {
    // Braces build a string of two bytes, 4 and the code; parentheses would give four copies of
    // the code. After them come the player id in bytes 2 to 5, the name's length in bytes 6 to 9,
    // both low byte first, and the name from byte 10.
    std::string p{4, char(code)};
    for (int i = 0; i < 4; ++i) p += char(uint32_t(who) >> (8 * i));
    const uint32_t n = uint32_t(name.size());
    for (int i = 0; i < 4; ++i) p += char(n >> (8 * i));
    return p + name;
  }

  std::unique_ptr<TCC_FNpcExpSlotForm> window;
  std::vector<std::string> sent, boxes, notices, chat;
};

TEST_F(ExpSlotTest, APullIsCheckedInOrder) {
  struct Case {
    // Each row fills either box or notice; the empty one means that the other list must stay
    // empty. Level 15 itself passes the player check, which is why the third row gets as far as
    // the general's level.
    const char* name;
    int32_t money;
    uint16_t playerLevel, generalLevel;
    uint8_t plays, growth, retired, fighting;
    std::string box, notice;
  };
  const Case cases[] = {
      {"no plays left", 30000, 20, 18, 0, 1, 0, 0, B5("您今天的剩餘次數已經用完，請明日再來"), ""},
      {"player below 15", 30000, 14, 10, 5, 1, 0, 0, B5("等級未達15級無法使用"), ""},
      {"general as high as the player", 30000, 15, 15, 5, 1, 0, 0, B5("武將高於或是等於玩家等級無法參與運轉"),
       ""},
      {"general that cannot grow", 30000, 20, 18, 5, 0, 0, 0, "", B5("不可成長武將無法參與經驗拉拉")},
      {"general out for fights", 30000, 20, 18, 5, 1, 0, 1, "", B5("出戰武將無法參與經驗拉拉")},
      {"19,999 money", 19999, 20, 18, 5, 1, 0, 0, rtl::Format(B5("金額不足%d金無法運轉"), 20000), ""},
      {"general gone", 30000, 20, 18, 5, 1, 1, 0, "", B5("武將已下野")},
  };
  for (const Case& c : cases) {
    boxes.clear();
    notices.clear();
    TFollowNpc& g = *window->ChosenGeneral();
    Player->Gold = c.money;
    Player->Level = c.playerLevel;
    Player->ExpSlotState = c.plays;
    // Zero means that no general is out for fights.
    Player->FightingGeneralSlot = c.fighting ? window->GeneralSlot : 0;
    g.Level = c.generalLevel;
    g.GeneralState = c.growth;
    g.Retired = c.retired;
    window->Pull();
    EXPECT_FALSE(window->Spinning) << c.name;
    EXPECT_EQ(boxes, c.box.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.box}) << c.name;
    EXPECT_EQ(notices, c.notice.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.notice})
        << c.name;
  }
  EXPECT_TRUE(sent.empty());
  // The last row left the general retired. With that undone, exactly 20,000 money is enough, one
  // more than the amount refused above.
  window->ChosenGeneral()->Retired = 0;
  Player->Gold = 20000;
  window->Pull();
  EXPECT_TRUE(window->Spinning);
  EXPECT_EQ(sent, std::vector<std::string>{"91/2 1"});
}

TEST_F(ExpSlotTest, CodeThirteenStopsOnThreeThreeAndAnotherWithTheOwnLine) {
  window->Pull();
  window->SetResult(std::string{3, 13});
  window->ResultNotice(Notice(13, Player->Id, "G1"));
  // The notice is already in, but the line waits for the reels.
  EXPECT_TRUE(chat.empty());
  RunReels();
  EXPECT_FALSE(window->Spinning);
  // The first index is the reel and the second the row; row 1 is the pay line. Rows 0 and 2 show
  // the neighbours on the reel, here 2 and 4 around the 3.
  EXPECT_EQ(window->Cells[0][1].Frame, 3);
  EXPECT_EQ(window->Cells[1][1].Frame, 3);
  EXPECT_NE(window->Cells[2][1].Frame, 3);
  EXPECT_EQ(window->Cells[0][0].Frame, 2);
  EXPECT_EQ(window->Cells[0][2].Frame, 4);
  EXPECT_EQ(chat, std::vector<std::string>{B5("恭喜您的武將 G1 獲得經驗值EXP 200000")});
  EXPECT_EQ(sent, (std::vector<std::string>{"91/2 1", "91/3"}));
  EXPECT_TRUE(window->FrameLight.Running);
}

TEST_F(ExpSlotTest, ReelsStopOneAfterAnotherOnWhatTheResultHoldsThen) {
  window->Pull();
  std::vector<int> stoppedAt;
  bool changed = false;
  for (uint32_t now = 1; now < 100000 && window->Spinning; ++now) {
    if (now == 5) window->SetResult(std::string{3, 21});
    window->StepReels(now);
    for (int reel = 0; reel < 3; ++reel)
      if (window->ReelStopped[size_t(reel)] && int(stoppedAt.size()) == reel) stoppedAt.push_back(int(now));
    // A late result changes the reels that have not stopped yet. (The consolation result's symbols
    // are random: its second one may already be 10, so the change is made once, whatever it holds.)
    if (window->ReelStopped[0] && !window->ReelStopped[1] && !changed) {
      // The stopped reel keeps its own symbol and only the two still turning get a 10, so their
      // final frames show that a reel reads the result when it stops, not when the result arrives.
      window->ResultSymbols = {window->ResultSymbols[0], 10, 10};
      changed = true;
    }
  }
  ASSERT_TRUE(changed);
  ASSERT_EQ(stoppedAt.size(), 3u);
  // Times are noted in reel order, so a reel that stopped before the one in front of it would be
  // noted at the same tick and fail here.
  EXPECT_LT(stoppedAt[0], stoppedAt[1]);
  EXPECT_LT(stoppedAt[1], stoppedAt[2]);
  EXPECT_EQ(window->Cells[1][1].Frame, 10);
  EXPECT_EQ(window->Cells[2][1].Frame, 10);
  EXPECT_EQ(window->Cells[2][2].Frame, 1);  // 10 wraps to 1 below the pay line
}

TEST_F(ExpSlotTest, TriplesAreAnnouncedInTheSystemLogAnotherAtOnceTheOwnAfterTheStop) {
  SysMsgForm = std::make_unique<TSysMsgForm>();
  const auto lastSystemLine = [] {
    return SysMsgForm->Messages().empty() ? std::string() : SysMsgForm->Messages().back().Text;
  };
  // Id 4242 stands for another player, whose win is logged with no spin going on in this window.
  window->ResultNotice(Notice(1, 4242, "X"));
  EXPECT_TRUE(chat.empty()) << "not in the chat";
  EXPECT_NE(lastSystemLine().find(B5(" 玩家在經驗拉拉獲得武將EXP 5000000")), std::string::npos);
  const size_t before = SysMsgForm->Messages().size();
  window->Pull();
  window->SetResult(std::string{3, 1});
  window->ResultNotice(Notice(1, Player->Id, "G1"));
  EXPECT_EQ(SysMsgForm->Messages().size(), before);
  SlotHooks.ServerNow = [] { return 42095.5; };  // inside the double period
  RunReels();
  EXPECT_TRUE(chat.empty());
  EXPECT_NE(
      lastSystemLine().find(B5("恭喜 ") + Player->Name + B5(" 玩家在經驗拉拉獲得武將EXP 5000000(雙倍)")),
      std::string::npos);
  SysMsgForm.reset();
}

TEST_F(ExpSlotTest, ANameLongerThanTheMessageIsDropped) {
  std::string p = Notice(13, Player->Id, "G1");
  // Byte 6 is the low byte of the length, and the name G1 has only two bytes.
  p[6] = 3;  // three bytes claimed, two sent
  window->ResultNotice(p);
  p[6] = char(0xFF), p[9] = char(0xFF);  // a negative length
  window->ResultNotice(p);
  EXPECT_TRUE(window->OwnLine.empty());
  window->ResultNotice(Notice(21, Player->Id, "G2"));
  EXPECT_EQ(window->OwnLine, B5("恭喜您的武將 G2 獲得安慰獎EXP 2000"));
}

TEST_F(ExpSlotTest, GeneralsWrapAndTheWindowStaysWhileSpinning) {
  EXPECT_EQ(window->GeneralSlot, 1);
  window->PreviousGeneral();
  EXPECT_EQ(window->GeneralOrder, 2);
  EXPECT_EQ(window->GeneralSlot, 2);
  window->NextGeneral();
  EXPECT_EQ(window->GeneralSlot, 1);
  window->Pull();
  // Hide and NextGeneral are both refused during a spin with the same text, hence the two equal
  // boxes below.
  boxes.clear();
  window->Hide();
  window->NextGeneral();
  EXPECT_EQ(boxes, std::vector<std::string>(2, B5("轉動中請稍候")));
  EXPECT_TRUE(window->Visible);
  EXPECT_EQ(window->GeneralSlot, 1);
  RunReels();
  sent.clear();
  window->Hide();
  EXPECT_FALSE(window->Visible);
  EXPECT_EQ(sent, std::vector<std::string>{"91/4"});
}

// The switch is looked at only once the spin is over: the pull still goes out, and the close
// message 91/4 comes before 91/3. No result is set here, and the reels stop all the same.
TEST_F(ExpSlotTest, TheSwitchOffClosesTheWindowAfterASpin) {
  SlotHooks.ExpSlotOn = [] { return false; };
  window->Pull();
  RunReels();
  EXPECT_FALSE(window->Visible);
  EXPECT_EQ(sent, (std::vector<std::string>{"91/2 1", "91/4", "91/3"}));
}

}  // namespace
}  // namespace skills_test
