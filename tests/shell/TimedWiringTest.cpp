// The quiz, the time bar and the inn rest wired into the started client.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/Player.h"
#include "hud/CL_WainQA.h"
#include "hud/CY_AskTeamMenu.h"
#include "hud/CY_InviteTeamMenu.h"
#include "map/EventManage.h"
#include "net/FConnect.h"
#include "platform/NullPlatform.h"
#include "shell/FCtrl.h"
#include "shell/MainInputHooks.h"
#include "shell/ResetToLogin.h"
#include "shell/TimedWiring.h"
#include "support/ShellFixture.h"
#include "trade/INNAnsForm.h"
#include "widgets/CL_Font.h"
#include "widgets/CL_TalkMsgForm.h"
#include "widgets/LH_TimeBar.h"

namespace {

using testsupport::ShellFixture;

class TimedWiring : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    // Set before StartUp, so that the quiz's rule is laid over one that already exists: the mouse
    // answer is true, turns false while the quiz is open and comes back true. The keys get no
    // earlier rule.
    MainInputHooks.MayWalkByMouse = [] { return true; };
    StartUp();
    RecordSends();
  }
  void TearDown() override {
    // The hooks are global, so this test's walk rule would carry over into the next one.
    MainInputHooks = TMainInputHooks{};
    ShellFixture::TearDown();
  }
  platform::FakeClock& Clock() { return platform::FakeClockOf(*platform); }
};

TEST_F(TimedWiring, TheWindowsAreBuiltOnceWithTheirGlobals) {
  EXPECT_TRUE(ActionTimeBar);
  EXPECT_TRUE(TeamQuestionBox);
  EXPECT_TRUE(CY_AskTeamMenu);
  EXPECT_TRUE(CY_InviteTeamMenu);
  EXPECT_TRUE(WainQA);
  EXPECT_TRUE(StripFont);
  EXPECT_FALSE(WainQA->Visible);
}

TEST_F(TimedWiring, TheQuizHoldsTheWorldAndSendsItsDigits) {
  EXPECT_TRUE(MainInputHooks.MayWalkByMouse());
  FConnect->RevMsg(16, std::string("\x01\x07", 2));
  ASSERT_TRUE(WainQA->Visible);
  EXPECT_TRUE(QuizHoldsWorld());
  ASSERT_TRUE(EventManage);
  EXPECT_TRUE(EventManage->Blocked) << "no map event starts while the quiz is open";
  EXPECT_FALSE(MainInputHooks.MayWalkByMouse());
  EXPECT_FALSE(MainInputHooks.MayWalkByKeys()) << "no rule before: keys stay refused";
  WainQA->ChooseDigit(3);
  WainQA->ChooseDigit(4);
  WainQA->Submit();
  // The reply is raw bytes, not text: 0x10 is family 16, then 1, then the chosen digits 3 and 4 in
  // order.
  EXPECT_EQ(sent, std::vector<std::string>{std::string("\x10\x01\x03\x04", 4)});
  FConnect->RevMsg(16, std::string("\x02\x02", 2));
  EXPECT_FALSE(WainQA->Visible) << "a wrong answer closes the quiz";
  EXPECT_FALSE(QuizHoldsWorld());
  EXPECT_FALSE(EventManage->Blocked);
  EXPECT_TRUE(MainInputHooks.MayWalkByMouse());
}

TEST_F(TimedWiring, TheMapEventsHideTheTimedQuestionAndTheQuiz) {
  TeamQuestionBox->ShowQuestion("?", nullptr, nullptr);
  FConnect->RevMsg(16, std::string("\x01\x05", 2));
  FConnect->RevMsg(20, std::string("\x11", 1));
  EXPECT_FALSE(TeamQuestionBox->Visible);
  EXPECT_FALSE(WainQA->Visible);
}

TEST_F(TimedWiring, TheInnRestReleasesDispatchingAfterItsTimeOrAtTheReset) {
  FCtrl->InWorld = 1;
  FConnect->RevMsg(31, std::string("\x0A", 1));
  EXPECT_EQ(FCtrl->HoldState, 6);
  INNAnsForm->RestTick();  // the scene starts
  // The rest lasts 7000 ms: at 6999 repeated ticks must not end it, and one more millisecond does.
  Clock().Advance(6999);
  INNAnsForm->RestTick();
  INNAnsForm->RestTick();
  EXPECT_EQ(FCtrl->HoldState, 6);
  Clock().Advance(1);
  INNAnsForm->RestTick();  // the time is up
  INNAnsForm->RestTick();  // the fade-in starts
  EXPECT_EQ(FCtrl->HoldState, 0);
  EXPECT_EQ(INNAnsForm->Resting, 0);

  // No tick runs after this second rest begins, so only the reset can release the hold.
  FConnect->RevMsg(31, std::string("\x0A", 1));
  ActionTimeBar->Start(1, 2000);
  ResetClientToLogin(1);
  EXPECT_EQ(FCtrl->HoldState, 0);
  EXPECT_FALSE(ActionTimeBar->Visible);
  EXPECT_EQ(INNAnsForm->Resting, 0);
}

// Out of the world no tick would end the inn's rest: 31/10 takes neither its pause nor its scene,
// and another owner's pause stays as it was.
TEST_F(TimedWiring, OutOfTheWorldTheInnTakesNoPause) {
  ASSERT_EQ(FCtrl->InWorld, 0);
  // These values all differ from the 6 that the inn's own pause sets, so a pause taken here by
  // mistake would show.
  for (uint8_t held : {0, 1, 2}) {
    FCtrl->HoldState = held;
    FConnect->RevMsg(31, std::string("\x0A", 1));
    EXPECT_EQ(FCtrl->HoldState, held);
    EXPECT_EQ(INNAnsForm->Resting, 0);
    EXPECT_EQ(INNAnsForm->RestState, 0);
  }
}

TEST_F(TimedWiring, TheMoneyRepliesKeepThePlayersPurseWithinItsCap) {
  // The payload is the sub-number, a four-byte amount and one closing zero byte. Sub-number 1 adds
  // to the purse and 2 takes from it.
  const auto money = [](uint8_t sub, int32_t amount) {
    return std::string(1, static_cast<char>(sub)) + TPayloadCodec::WriteI32(amount) + std::string(1, '\0');
  };
  // A change that does not fit is dropped whole, not cut to the limit. 9999990 + 10 would make
  // 10000000, so the purse stays; taking 9999991 is one too many, so it stays again; taking 90
  // leaves 9999900.
  FConnect->RevMsg(26, money(1, 9999990));
  FConnect->RevMsg(26, money(1, 10));
  EXPECT_EQ(Player->Gold, 9999990) << "the cap refuses the second gain";
  FConnect->RevMsg(26, money(2, 9999991));
  EXPECT_EQ(Player->Gold, 9999990) << "never below 0";
  FConnect->RevMsg(26, money(2, 90));
  EXPECT_EQ(Player->Gold, 9999900);
}

TEST_F(TimedWiring, TheTimeBarSendsThroughTheProtocol) {
  ActionTimeBar->Start(3, 2000);
  Clock().Advance(2000);
  ActionTimeBar->Paint();
  // The digging player stands up again (32/2), then the dig is reported.
  ASSERT_EQ(sent.size(), 2u);
  // Only the two leading bytes are compared: 0x20 0x02 is 32/2 and 0x17 0x0F is 23/15. Their order
  // matters, as standing up must go out before the dig.
  EXPECT_EQ(sent[0].substr(0, 2), std::string("\x20\x02", 2));
  EXPECT_EQ(sent[1].substr(0, 2), std::string("\x17\x0F", 2));
}

}  // namespace
