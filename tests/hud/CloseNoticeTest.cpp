// The closing notice: the countdown's seconds and when it is drawn, the layouts by reason, and what
// hiding, back and quit do to the pending reconnection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hud/DZ_WillCloseForm1.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Memo.h"
#include "widgets/WidgetFixture.h"

namespace {

// Runs the closing notice against recording hooks: calls that would act on the client append to
// log or change pending, so a test sees what the notice asked for and in what order. The screen is
// fixed at 1024 by 768 because the expected centred positions are computed from it.
class CloseNoticeTest : public widgets_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    ScreenWidth = 1024;
    ScreenHeight = 768;
    TCloseNoticeHooks& h = CloseNoticeHooks;
    h.ClearReasonText = [this] { log.push_back("clear reason"); };
    h.ReconnectPending = [this] { return pending; };
    h.CancelReconnect = [this] { pending = false; };
    h.ResetClientToLogin = [this] { log.push_back("login"); };
    h.CloseProgramAfter = [this](uint32_t ms) { log.push_back("close after " + std::to_string(ms)); };
    notice = std::make_unique<TDZ_WillCloseForm1>();
  }
  void TearDown() override {
    // The notice goes first, while its hooks and the widget base still stand. The hooks are reset
    // afterwards because their lambdas capture this fixture.
    notice.reset();
    CloseNoticeHooks = TCloseNoticeHooks{};
    WidgetTest::TearDown();
  }
  std::unique_ptr<TDZ_WillCloseForm1> notice;
  std::vector<std::string> log;
  bool pending = true;
};

TEST_F(CloseNoticeTest, CountdownRoundsHalfAwayAndNeverGoesBelowZero) {
  // 500 and 1500 lie exactly on a half and go up to 1 and 2, while 1499 goes down to 1.
  struct Case {
    int64_t ms;
    int seconds;
  } cases[] = {{1500, 2}, {1499, 1}, {400, 0}, {500, 1}, {0, 0}, {-300, 0}, {239000, 239}};
  for (const Case& c : cases) EXPECT_EQ(TDZ_WillCloseForm1::CountdownSeconds(c.ms), c.seconds) << c.ms;
}

TEST_F(CloseNoticeTest, NoticeAfterTheFloodReasonIsLaidOutAgain) {
  notice->SetReason(TDZ_WillCloseForm1::kFloodReason);
  EXPECT_EQ(notice->Width, 290);
  EXPECT_EQ(notice->Height, 200);
  EXPECT_FALSE(notice->BackButton->Visible);
  notice->ShowLine("lost", true);
  EXPECT_EQ(notice->Width, 300);
  EXPECT_EQ(notice->Height, 150);
  // Centred again for the new size: (1024 - 300) / 2 = 362 across and (768 - 150) / 2 = 309 down.
  EXPECT_EQ(notice->X, (1024 - 300) / 2);
  EXPECT_EQ(notice->Y, (768 - 150) / 2);
  EXPECT_TRUE(notice->BackButton->Visible);
  EXPECT_EQ(notice->ReasonNumber, 0);
  notice->SetReason(17);
  EXPECT_EQ(notice->Width, 300);
}

TEST_F(CloseNoticeTest, ALineNoticeKeepsTheReasonOfAVisibleNotice) {
  notice->SetReason(17);
  // Being visible is what preserves the number: the same call on a hidden notice sets it back to
  // 0.
  notice->Show();
  notice->ShowLine("cannot reach", false);
  EXPECT_EQ(notice->ReasonNumber, 17);
  EXPECT_FALSE(notice->QuitButton->Visible);
}

TEST_F(CloseNoticeTest, BackCancelsTheReconnectionAndGoesToTheLogin) {
  notice->ShowLine("lost", true);
  notice->BackToLogin();
  EXPECT_FALSE(notice->Visible);
  EXPECT_FALSE(pending);
  // Either no lines or an empty first line counts as cleared text.
  EXPECT_TRUE(notice->Text->Lines.empty() || notice->Text->Lines[0].empty());
  EXPECT_EQ(log, (std::vector<std::string>{"clear reason", "login"}));
}

// The main form's close question comes later: until it is answered yes the notice and the
// reconnection stay.
TEST_F(CloseNoticeTest, QuitClosesTheProgramAfterAHundredMillisecondsAndKeepsTheNotice) {
  notice->ShowLine("lost", true);
  notice->QuitGame();
  EXPECT_TRUE(pending);
  EXPECT_TRUE(notice->Visible);
  EXPECT_EQ(log, (std::vector<std::string>{"close after 100"}));
}

}  // namespace
