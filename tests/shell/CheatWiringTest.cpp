// Auto-play wired into the started client: the server's family-65 messages reach the window
// through the dispatcher, and the pass card's use refills the VIP boxes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fight/CL_Cheat.h"
#include "fight/CL_CheatPages.h"
#include "items/ItemSeams.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "support/PeerReplies.h"
#include "support/ShellFixture.h"

namespace {

using testsupport::ShellFixture;

class CheatWiring : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    StartUp();
    RecordSends();
    ASSERT_TRUE(CL_Cheat);
  }
  std::vector<std::string>& Log() { return CL_Cheat->StatisticsPage->Log->LogLines; }
};

// The stop reason is the message's third byte: a route that dropped the family byte read it late.
TEST_F(CheatWiring, ServerStopsReadTheirReasonAndKillerThroughTheRoute) {
  const struct {
    std::string payload;  // after the family byte
    const char* line;     // nullptr: no log line
  } cases[] = {
      {std::string("\x01\x01\x04Wolf", 7), "玩家被 Wolf 打死 回城"},
      {std::string("\x01\x02\x03"
                   "Ox!",
                   6),
       "武將被 Ox! 打死 回城"},
      {std::string("\x01\x07", 2), "回城停止rur"},
      {std::string("\x01\x0a", 2), nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line ? c.line : "no line");
    CL_Cheat->Running = 1;
    Log().clear();
    sent.clear();
    FConnect->RevMsg(65, c.payload);
    EXPECT_EQ(CL_Cheat->Running, 0);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0], std::string("\x41\x04", 2));  // then the options window may switch PK off
    if (!c.line) {
      EXPECT_TRUE(Log().empty());
      continue;
    }
    ASSERT_EQ(Log().size(), 1u);
    EXPECT_NE(Log()[0].find(B5(c.line)), std::string::npos) << Log()[0];
  }
}

TEST_F(CheatWiring, UseReportsAndTimeLeftReadTheirFieldsThroughTheRoute) {
  Log().clear();
  FConnect->RevMsg(65, std::string("\x03\x04\x19\xd2\x04\x00\x00", 7));
  ASSERT_EQ(Log().size(), 1u);
  EXPECT_NE(Log()[0].find(B5("使用血庫(Hp):1234")), std::string::npos) << Log()[0];
  FConnect->RevMsg(65, std::string("\x04\x5a\x00\x00\x00", 5));
  EXPECT_EQ(CL_Cheat->RemainMinutes, 90u);
}

TEST_F(CheatWiring, UsingThePassCardRefillsTheVipBoxes) {
  CL_Cheat->Settings.Vip(0) = 0;
  CL_Cheat->Settings.Vip(1) = 0;
  ASSERT_TRUE(item_seams::OwnerHooks.Open);
  item_seams::OwnerHooks.Open(item_seams::TUseWindow::ActivateAutoPlayCard, 0, 0);
  EXPECT_EQ(CL_Cheat->Settings.Vip(0), 1);
  EXPECT_EQ(CL_Cheat->Settings.Vip(1), 1);
  EXPECT_TRUE(sent.empty()) << "stopped: the server is told at the next start";
}

// A deleted character (0/15) stops auto-play and starts again from the defaults.
TEST_F(CheatWiring, ADeletedCharacterResetsAutoPlay) {
  CL_Cheat->Running = 1;
  CL_Cheat->Settings.Safe(8) = 77;
  const std::string message = testsupport::DisconnectReason(15);
  FConnect->RevMsg(uint8_t(message[0]), message.substr(1));
  EXPECT_EQ(CL_Cheat->Running, 0);
  EXPECT_EQ(CL_Cheat->Settings.Safe(8), 30);
}

}  // namespace
