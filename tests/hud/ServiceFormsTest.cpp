// The service page (79/x and its address), the mini-game list, the marquee and the activity notice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/Light.h"
#include "characters/Player.h"
#include "hud/CC_LightButton.h"
#include "hud/SM_ActWarning.h"
#include "hud/SM_ForumForm.h"
#include "hud/SM_GameListForm.h"
#include "hud/SM_MarQuee.h"
#include "hud/Se_MainStatus.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "runtime/MemoLines.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/WidgetFixture.h"
#include "widgets/WidgetHooks.h"

namespace {

std::string Text(const std::string& t) {
  return std::string(1, char(t.size())) + t;
}

// 79/1 from the sub-code on with two headings and eight links "L1".."L8".
std::string Links() {
  std::string p = std::string(1, char(1)) + Text("News") + Text("Help");
  for (int n = 1; n <= 8; ++n)
    p += Text("L" + std::to_string(n)) + Text("http://x/" + std::to_string(n)) + std::string("\x05\x00", 2);
  return p;
}

class ServiceFormsTest : public widgets_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    Player = std::make_unique<TPlayer>();
    Player->Id = 1001;
    Player->Name = "a\"b\\c";
    Player->Level = 20;
    ForumHooks.ServiceAddress = [] { return std::string("https://cs.example"); };
    ForumHooks.ClientVersion = [] { return std::string("1.2.3.4"); };
    ForumHooks.OpenAddress = [this](const std::string& a) { opened.push_back(a); };
    WidgetHooks.ShowShortMessage = [this](const std::string& text, int ms) {
      boxes.push_back(text + "," + std::to_string(ms));
    };
  }
  void TearDown() override {
    ForumHooks = TForumHooks{};
    GameListHooks = TGameListHooks{};
    ActWarningHooks = TActWarningHooks{};
    MsgFlash.reset();
    Player.reset();
    WidgetTest::TearDown();
  }
  std::vector<std::string> opened, boxes;
};

TEST_F(ServiceFormsTest, LinksOpenThePageOncePerWorldEntry) {
  TSM_ForumForm w;
  w.LoadLinks(Links());
  EXPECT_EQ(w.Headings[1], "Help");
  EXPECT_EQ(w.Links[8].Title, "L8");
  EXPECT_EQ(w.Links[8].Address, "http://x/8");
  EXPECT_EQ(w.Links[8].ClaimDay, 5);
  w.LoadLinks(Links());
  EXPECT_EQ(opened.size(), 1u);
  w.Show();
  EXPECT_EQ(opened.size(), 2u) << "the service button opens it every time";
  EXPECT_FALSE(w.Visible);
  w.Reset();
  EXPECT_TRUE(w.Links[8].Title.empty());
  w.LoadLinks(Links());
  EXPECT_EQ(opened.size(), 3u);
}

TEST_F(ServiceFormsTest, ShortLinksChangeNothing) {
  TSM_ForumForm w;
  const std::string whole = Links();
  w.LoadLinks(whole.substr(0, whole.size() - 5));
  EXPECT_TRUE(w.Links[1].Title.empty());
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(Memo1.Contains("79/1"));
}

TEST_F(ServiceFormsTest, PageAddressCarriesEscapedJsonInOneQueryValue) {
  TSM_ForumForm w;
  const std::string address = w.ServicePageAddress();
  ASSERT_EQ(address.rfind("https://cs.example/contactus?userdata=", 0), 0u);
  const std::string value = address.substr(std::string("https://cs.example/contactus?userdata=").size());
  EXPECT_EQ(value.find_first_of("\"{}&# \\"), std::string::npos);
  // The name's quote and backslash are escaped inside the JSON: "a\"b\\c".
  EXPECT_NE(value.find("%22a%5C%22b%5C%5Cc%22"), std::string::npos);
  EXPECT_NE(value.find("%22version%22%3A%22PC%20V1.2.3.4%22"), std::string::npos);
  ForumHooks.ServiceAddress = [] { return std::string(); };
  EXPECT_TRUE(w.ServicePageAddress().empty());
}

TEST_F(ServiceFormsTest, RewardNoticeOnlyForARewardAndAttentionOnlyForOne) {
  MsgFlash = std::make_unique<TCY_MsgFlash>();
  ForumHooks.ServerNow = [] { return 39448.0 + 10.5; };
  TSM_ForumForm w;
  w.LinkRewarded(std::string("\x02\x03\x00\x00", 4));
  EXPECT_EQ(w.Links[3].ClaimDay, 10);
  EXPECT_EQ(int(MsgFlash->Messages.size()), 0);
  w.LinkRewarded(std::string("\x02\x04\x0A\x00", 4));
  EXPECT_EQ(int(MsgFlash->Messages.size()), 1);
  MainStatus = std::make_unique<TSe_MainStatus>();
  w.SetButtonAttention(std::string("\x03\x01", 2));
  EXPECT_EQ(MainStatus->HighlightFlags[4], 1);
  w.SetButtonAttention(std::string("\x03\x02", 2));
  EXPECT_EQ(MainStatus->HighlightFlags[4], 0);
  MainStatus.reset();
}

TEST_F(ServiceFormsTest, ChessTileNeedsItsSwitchAndNoConflictingWindow) {
  bool on = false, canOpen = false;
  int requests = 0;
  GameListHooks.ChessSwitchOn = [&] { return on; };
  GameListHooks.ChessCanOpen = [&] { return canOpen; };
  GameListHooks.RequestChessTables = [&] { ++requests; };
  TSM_GameListForm w;
  w.SelectGame(2);
  EXPECT_TRUE(boxes.empty());
  on = true;
  w.SelectGame(2);
  EXPECT_EQ(boxes, std::vector<std::string>{B5("忙碌中，無法參加小遊戲。") + ",1200"});
  canOpen = true;
  w.SelectGame(2);
  EXPECT_EQ(requests, 1);
}

TEST_F(ServiceFormsTest, MarqueeEntersScrollsAndStartsAgain) {
  TSM_MarQuee wide(nullptr);
  wide.SetText("x", TRect{0, 0, 200, 16}, 0xFFFFFF);
  wide.TextWidth = 300;
  wide.LeadIn = 200;
  int frames = 0;
  while (wide.LeadIn > 0) {
    wide.Advance();
    ++frames;
  }
  EXPECT_EQ(frames, 100);
  for (int i = 0; i < 150; ++i) wide.Advance();
  EXPECT_EQ(wide.ScrollOffset, 300);
  wide.Advance();
  EXPECT_EQ(wide.ScrollOffset, 0);
  EXPECT_EQ(wide.LeadIn, 200);
  TSM_MarQuee narrow(nullptr);
  narrow.SetText("x", TRect{0, 0, 200, 16}, 0xFFFFFF);
  narrow.TextWidth = 150;
  for (int i = 0; i < 50; ++i) narrow.Advance();
  EXPECT_EQ(narrow.ScrollOffset, 0);
  EXPECT_EQ(narrow.LeadIn, 0);
}

TEST_F(ServiceFormsTest, LightButtonPlaysTheThirdOfItsState) {
  const struct {
    uint8_t frames, state, first, last;
  } cases[] = {{18, 0, 1, 6},  {18, 1, 7, 12}, {18, 2, 13, 18},
               {17, 0, 1, 5},  {17, 1, 6, 10}, {17, 2, 11, 15}};
  for (const auto& c : cases)
    EXPECT_EQ(TCC_LightButton::FrameRange(c.frames, c.state), std::make_pair(c.first, c.last))
        << int(c.frames) << " frames, state " << int(c.state);

  // Eighteen 10 x 4 frames, each row's red telling its frame.
  Picture("Glow", 10, 72, [](int, int y) { return pictures_test::Rgb{uint8_t(40 + 10 * (y / 4)), 0, 0}; });
  TCC_LightButton b;
  b.Setup("Glow", 20, 30, 31, 25, 150, 18);
  b.Render(*Se_HInputDevice);
  EXPECT_EQ(b.Light->FirstFrame, 1);
  EXPECT_EQ(b.Light->LastFrame, 6);
  EXPECT_EQ(b.Light->X, 35);  // under the button's middle, on its bottom edge
  EXPECT_EQ(b.Light->Y, 55);
  // The same state keeps the glow running; a new state starts its own third.
  clock.Advance(200);
  b.Render(*Se_HInputDevice);
  EXPECT_EQ(b.Light->CurrentFrame(), 2);
  b.Render(*Se_HInputDevice);
  EXPECT_EQ(b.Light->CurrentFrame(), 2);
  Se_HInputDevice->FStopObject = &b;
  b.Render(*Se_HInputDevice);
  EXPECT_EQ(b.ButtonState, 1);
  EXPECT_EQ(b.Light->FirstFrame, 7);
  EXPECT_EQ(b.Light->CurrentFrame(), 7);
  b.LeftMouseDown(0, 25, 35);
  b.Render(*Se_HInputDevice);
  EXPECT_EQ(b.Light->FirstFrame, 13);
  EXPECT_EQ(b.Light->LastFrame, 18);
  Se_HInputDevice->FStopObject = nullptr;
}

TEST_F(ServiceFormsTest, GoBelowTheActivityLevelIsRefused) {
  MsgFlash = std::make_unique<TCY_MsgFlash>();
  FConnect = std::make_unique<TFConnect>();
  std::vector<std::string> sent;
  FConnect->SendQueue = [&](const std::string& p) { sent.push_back(p); };
  SendGate = 1;
  ActWarningHooks.MinLevel = [](uint16_t) { return uint16_t{30}; };
  ActWarningHooks.OpeningTime = [](uint16_t) { return std::string("20:30"); };
  ActWarningHooks.ActivityName = [](uint16_t) { return std::string("Race"); };
  TSM_ActWarning w;
  w.ShowActivity(7);
  EXPECT_EQ(w.Shown.substr(0, 6), "20:30 ");
  w.Go();
  EXPECT_EQ(int(MsgFlash->Messages.size()), 1);
  EXPECT_TRUE(w.Visible);
  Player->Level = 30;
  w.Go();
  EXPECT_EQ(sent, std::vector<std::string>{std::string("\x50\x01\x07\x00", 4)});
  EXPECT_FALSE(w.Visible);
  FConnect.reset();
  SendGate = 0;
}

}  // namespace
