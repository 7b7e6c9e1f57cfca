/*
 * Follows a lottery bet from the choice of digits to the draw. Choosing digits and a kind prepares
 * a 61/11 request, the server's reply adds the bet to the paged list, and a draw message switches
 * the same window into its machine mode. Randomness comes from a scripted queue and time from the
 * test clock, so both automatic picks and the draw animation repeat exactly. Refused bets are seen
 * as rising notices with nothing sent.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "characters/Light.h"
#include "characters/Player.h"
#include "minigames/MR_LottoFourMain.h"
#include "net/FConnect.h"
#include "net/PayloadCodec.h"
#include "runtime/Big5Text.h"
#include "support/SentRequestsFixture.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/Se_Button.h"

namespace minigames_test {
namespace {

using C = TPayloadCodec;

// The lottery window with scripted random numbers, the sent requests and the rising notices.
class LottoFourTest : public testsupport::SentRequestsTest {
 protected:
  void SetUp() override {
    SentRequestsTest::SetUp();
    // Player exists only after the base set-up. 100 is exactly the price of one bet, so tests can
    // bet without setting the money.
    Player->Gold = 100;
    MsgFlash = std::make_unique<TCY_MsgFlash>();
    MR_LottoFourMain = std::make_unique<TMR_LottoFourMain>();
    // Values are taken in order and reduced to the asked range; an empty queue yields 0, so tests
    // list only the draws they care about.
    MR_LottoFourMain->Random = [this](int32_t below) {
      const int32_t v = randoms.empty() ? 0 : randoms.front();
      if (!randoms.empty()) randoms.pop_front();
      return v % below;
    };
  }
  void TearDown() override {
    // The window goes first because its Random callback points into this fixture.
    MR_LottoFourMain.reset();
    MsgFlash.reset();
    SentRequestsTest::TearDown();
  }
  std::string LastNotice() const {
    return MsgFlash->Messages.empty() ? std::string() : MsgFlash->Messages.back().Text;
  }
  static std::string Accepted(int d1, int d2, int d3, int d4, int kind) {
    // Layout of an accepted reply: sub-code 11, result 1, four digits, the kind, then the period
    // as a double.
    return Bytes({11, 1, d1, d2, d3, d4, kind}) + C::WriteDouble(46000.0);
  }

  std::deque<int32_t> randoms;
};

TEST_F(LottoFourTest, AutoSelectFillsTheGapsAndFourEqualDigitsGoOutStraight) {
  TMR_LottoFourMain& lotto = *MR_LottoFourMain;
  lotto.Open(0);
  for (int c = 1; c <= 3; ++c) lotto.ChooseDigit(c, 7);
  // The drawn kind is a combination, but four sevens allow only a straight bet, so the request
  // ends in 1 instead of 2.
  randoms = {7, 1};  // position 4 draws 7, the kind draws 2
  lotto.AutoSelect();
  ASSERT_EQ(sent, std::vector<std::string>{Bytes({61, 11, 7, 7, 7, 7, 1})});
  EXPECT_EQ(lotto.BetKind, TMR_LottoFourMain::kNoKind) << "the choice clears once the bet went out";
  // A combination the player chose himself is refused.
  for (int c = 1; c <= 4; ++c) lotto.ChooseDigit(c, 3);
  // Only a kind drawn by the machine is changed to straight; this one is kept and leads to the
  // notice.
  lotto.SetBetKind(TMR_LottoFourMain::kCombination);
  lotto.AutoSelect();
  EXPECT_EQ(sent.size(), 1u);
  EXPECT_EQ(LastNotice(), B5("四個號碼相同只能下正彩!"));
}

TEST_F(LottoFourTest, PlaceBetChecksInOrder) {
  TMR_LottoFourMain& lotto = *MR_LottoFourMain;
  // Each row breaks one rule and meets the others, and the last row breaks none. The money rows
  // sit on both sides of the price: 99 is refused, 100 is accepted.
  struct Case {
    std::vector<uint8_t> digits;
    uint8_t kind;
    int32_t money;
    const char* notice;
  } cases[] = {
      {{1, 2, 3}, 1, 100, "需圈選四個號碼!"},
      {{1, 2, 3, 4}, 0, 100, "請選擇正彩或組彩!"},
      {{5, 5, 5, 5}, 2, 100, "四個號碼相同只能下正彩!"},
      {{1, 2, 3, 4}, 2, 99, "你身上金錢不足喔!"},
      {{1, 2, 3, 4}, 2, 100, nullptr},
  };
  for (const Case& c : cases) {
    // Without this, digits from the previous row could fill the fourth position that the first row
    // leaves empty.
    lotto.ClearChoice();
    for (size_t i = 0; i < c.digits.size(); ++i) lotto.ChooseDigit(int(i) + 1, c.digits[i]);
    lotto.SetBetKind(c.kind);
    Player->Gold = c.money;
    MsgFlash->Clear();
    sent.clear();
    lotto.PlaceBet();
    if (c.notice) {
      EXPECT_EQ(LastNotice(), B5(c.notice));
      EXPECT_TRUE(sent.empty());
    } else {
      EXPECT_EQ(sent, std::vector<std::string>{Bytes({61, 11, 1, 2, 3, 4, 2})});
    }
  }
}

TEST_F(LottoFourTest, RepliesFillTurnAndEmptyTheList) {
  TMR_LottoFourMain& lotto = *MR_LottoFourMain;
  lotto.Open(0);
  // A page holds 20 bets, so these fill page 1 exactly.
  for (int i = 1; i <= 20; ++i) lotto.BetReply(Accepted(1, 2, 3, i % 10, 1));
  EXPECT_EQ(lotto.Page, 1);
  lotto.BetReply(Accepted(7, 7, 7, 1, 1));
  EXPECT_EQ(lotto.Page, 2) << "the 21st bet turns the page";
  EXPECT_EQ(lotto.Bets[20].Digits, (std::array<uint8_t, 4>{7, 7, 7, 1}));
  EXPECT_EQ(lotto.BetPeriod, 46000.0);
  EXPECT_EQ(LastNotice(), B5("下注成功 祝你中大獎!"));
  for (int code : {5, 11}) {
    // Adds a bet first, so that each of the two codes has a list and a period to empty.
    lotto.BetReply(Accepted(1, 1, 1, 1, 1));
    lotto.BetReply(Bytes({11, code}));
    EXPECT_EQ(lotto.BetCount(), 0) << code;
    EXPECT_EQ(lotto.BetPeriod, 0.0) << code;
  }
  // 61/12 keeps at most 40 bets and only the records the payload holds.
  std::string bets = Bytes({12}) + C::WriteDouble(46001.0) + Bytes({200});
  // The count byte says 200 and 45 records of five bytes follow; the limit of 40 applies before
  // either.
  for (int i = 0; i < 45; ++i) bets += Bytes({2, 1, 2, 3, 4});
  lotto.SetBets(bets);
  EXPECT_EQ(lotto.BetCount(), 40);
  // Three bets are announced, but after one whole record a single byte is left, so one bet is
  // read. The new list replaces the 40 old ones.
  lotto.SetBets(Bytes({12}) + C::WriteDouble(46001.0) + Bytes({3, 1, 9, 9, 9, 9, 2}));
  EXPECT_EQ(lotto.BetCount(), 1);
}

TEST_F(LottoFourTest, TheDrawOpensTheMachineAndLandsFourBalls) {
  TMR_LottoFourMain& lotto = *MR_LottoFourMain;
  lotto.StartDraw(Bytes({13}) + C::WriteDouble(46002.0) + Bytes({7, 7, 7, 1}));
  ASSERT_TRUE(lotto.Visible && lotto.DrawMode);
  EXPECT_FALSE(lotto.PlaceBetButton->Visible);
  EXPECT_EQ(lotto.DrawnDigits, (std::array<uint8_t, 4>{7, 7, 7, 1}));
  EXPECT_EQ(lotto.DrawStep, 1u);
  // At most 2000 steps of 20 ms, or 40 seconds of simulated time, so a draw that gets stuck fails
  // the checks below instead of hanging.
  for (int i = 0; i < 2000 && lotto.DrawStep < 15; ++i) {
    clock.Advance(20);
    // The date clock counts in days, so 20 ms is 20 / 86400000. Both clocks move together.
    clock.SetNow(clock.Now() + 20.0 / 86400000.0);
    lotto.StepDraw();
    if (lotto.BallLight) lotto.BallLight->Arrived = true;  // the flight itself is the light's own
  }
  EXPECT_GE(lotto.DrawStep, 15u);
  EXPECT_EQ(lotto.BallsShown, 4);
  // Opening the window again leaves draw mode: the bet button returns and the ball's light is
  // released.
  lotto.Open(0);
  EXPECT_TRUE(lotto.PlaceBetButton->Visible);
  EXPECT_FALSE(lotto.BallLight);
}

}  // namespace
}  // namespace minigames_test
