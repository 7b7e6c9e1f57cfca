/*
 * Covers what happens around a trade window: sending requests, refusing them, turning result codes
 * into texts and answering invitations. A request takes its target from the clicked player and its
 * kind from the cursor mode, 9 for items, 10 for a general and 19 for the combined trade. Each
 * manager keeps its own partner. Refusals appear in shown, and messages that really went out in
 * sent.
 */
#include <gtest/gtest.h>

#include "TradeFixture.h"
#include "platform/Clock.h"

namespace {

using trade_test::TradeTest;
using trade_test::U32;

TEST_F(TradeTest, AWatchingPlayerIsRefusedAndKeepsTheLastPartner) {
  TPlayers& ann = Other(20, "Ann");
  TPlayers& bob = Other(21, "Bob");
  cursor = 9;
  Click(ann);
  TradeManage->RequestTrade();
  EXPECT_EQ(sent, (std::vector<std::string>{"25/1 20 0 0 0"}));
  bob.FightState = 4;
  Click(bob);
  // Both managers are called in both modes, so neither may send or replace its partner: the item
  // manager keeps 20 and the general manager keeps 0.
  for (uint8_t mode : {9, 10}) {
    cursor = mode;
    TradeManage->RequestTrade();
    TradeFNpcManage->RequestGeneralTrade();
  }
  EXPECT_EQ(sent.size(), 1u);
  EXPECT_EQ(TradeManage->PartnerId, 20);
  EXPECT_EQ(TradeFNpcManage->PartnerId, 0);
  EXPECT_EQ(shown.back(), "box1500:" + T("對方在觀戰中,無法交易"));
}

TEST_F(TradeTest, SceneRestrictionsRefuseByTradeKind) {
  // Level 40 on both sides keeps the combined trade's level test out of the way.
  Player->Level = 40;
  TPlayers& ann = Other(20, "Ann");
  Click(ann);
  struct Case {
    uint8_t Rules;
    bool Item, General, Plus;
  } cases[] = {{0x10, false, true, false},
               {0x30, false, false, false},
               {0x20, true, false, false},
               {0, true, true, true}};
  // Bit 0x10 stops item trades and bit 0x20 general trades; either one stops the combined trade.
  // Rules 0x20 therefore leave only message 25/1.
  for (const Case& c : cases) {
    Scene(c.Rules);
    sent.clear();
    cursor = 9;
    TradeManage->RequestTrade();
    cursor = 10;
    TradeFNpcManage->RequestGeneralTrade();
    cursor = 19;
    TradePlusManage->RequestPlusTrade();
    std::vector<std::string> want;
    if (c.Item) want.push_back("25/1 20 0 0 0");
    if (c.General) want.push_back("25/10 20 0 0 0");
    if (c.Plus) want.push_back("25/51 20 0 0 0");
    EXPECT_EQ(sent, want) << int(c.Rules);
  }
}

TEST_F(TradeTest, CombinedRequestChecksLevelsAgainstTheFeatureSwitch) {
  TPlayers& ann = Other(20, "Ann", 10);
  Click(ann);
  cursor = 19;
  // Both players are below 30 here, and the text is about the own level, so that is tested first.
  Player->Level = 29;
  TradePlusManage->RequestPlusTrade();
  EXPECT_EQ(shown.back(), "box1500:" + T("此功能需滿30級才可使用"));
  Player->Level = 30;
  TradePlusManage->RequestPlusTrade();
  EXPECT_EQ(shown.back(), "box1500:" + T("對方未滿30級，不能使用此功能"));
  // The hook replaces the default limit of 30. Ann's level 10 equals the new limit and passes.
  trade_seams::TradeHooks.FeatureLevel = [] { return uint16_t{10}; };
  TradePlusManage->RequestPlusTrade();
  EXPECT_EQ(sent, (std::vector<std::string>{"25/51 20 0 0 0"}));
}

TEST_F(TradeTest, ResultCodesShowTheirTradesTexts) {
  struct Case {
    trade_common::TTradeKind Kind;
    uint8_t Code;
    const char* Text;
    uint32_t Ms;
  } cases[] = {
      {trade_common::TTradeKind::Item, 4, "雙方交易完成", 3000},
      {trade_common::TTradeKind::Item, 10, "交易中，無法進行操作", 3000},
      {trade_common::TTradeKind::Item, 11, "系統中斷交易", 1000},
      {trade_common::TTradeKind::General, 7, "自己或是對方身上有重覆的武將,取消交易", 3000},
      {trade_common::TTradeKind::General, 14, "交易中，無法進行操作", 3000},
      {trade_common::TTradeKind::Plus, 8, "系統中斷交易", 1000},
      {trade_common::TTradeKind::Plus, 9, "戰鬥中無法交易", 3000},
      {trade_common::TTradeKind::Plus, 17, "交易中，無法進行操作", 3000},
      {trade_common::TTradeKind::Plus, 18, "系統中斷交易", 1000},
      {trade_common::TTradeKind::Plus, 21, "對方未滿30級，不能使用此功能", 3000},
  };
  // The same code can mean different things per trade kind. Codes without a text fall back to the
  // general interruption text for 1000 ms, as item code 11 does. Resetting ms each round keeps an
  // earlier duration from passing the check.
  for (const Case& c : cases) {
    uint32_t ms = 0;
    EXPECT_EQ(trade_common::ResultText(c.Kind, c.Code, ms), T(c.Text)) << int(c.Code);
    EXPECT_EQ(ms, c.Ms) << int(c.Code);
  }
}

TEST_F(TradeTest, InvitationsAreDeclinedAtOnceWithTheQuestionOffAndOnTimeOut) {
  Other(20, "Ann");
  TeamQuestionBox = std::make_unique<TCL_TalkMsgForm>();
  trade_seams::TradeHooks.AskTradeInvitations = [] { return false; };
  // Messages 4, 13 and 54 invite to an item, general and combined trade. With the question off,
  // each gets its own refusal, 5, 14 or 55.
  Trade("\x04" + U32(20));
  Trade("\x0D" + U32(20));
  Trade("\x36" + U32(20));
  EXPECT_EQ(sent, (std::vector<std::string>{"25/5", "25/14", "25/55"}));
  EXPECT_FALSE(TeamQuestionBox->Visible);

  sent.clear();
  trade_seams::TradeHooks.AskTradeInvitations = nullptr;
  Trade("\x04" + U32(99));  // an unknown inviter
  EXPECT_FALSE(TeamQuestionBox->Visible);
  Trade("\x04" + U32(20));
  ASSERT_TRUE(TeamQuestionBox->Visible);
  EXPECT_EQ(TeamQuestionBox->Duration, 30000u);
  // The start is moved back instead of waiting, and the unsigned subtraction stays valid when the
  // tick counter wraps. At 29999 ms nothing is sent; at 30000 ms the refusal 25/5 goes out, and a
  // later OK sends 25/4.
  TeamQuestionBox->StartTick = double(uint32_t(platform::GetTickCount() - 29999u));
  TeamQuestionBox->UpdateCountdown();
  EXPECT_EQ(sent, (std::vector<std::string>{}));
  TeamQuestionBox->StartTick = double(uint32_t(platform::GetTickCount() - 30000u));
  TeamQuestionBox->UpdateCountdown();
  EXPECT_FALSE(TeamQuestionBox->Visible);
  Trade("\x04" + U32(20));
  TeamQuestionBox->OkClick();
  EXPECT_EQ(sent, (std::vector<std::string>{"25/5", "25/4"}));
}

}  // namespace
