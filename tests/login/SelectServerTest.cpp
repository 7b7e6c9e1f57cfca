/*
 * Checks the server list window from the downloaded JSON to the opened game connection.
 * ServerListReceived parses the text into Groups, ShowGroup fills the lines and Addresses of one
 * group, and ChooseServer takes an index into that shown group. LoginSeams replaces the login
 * state, the remembered choice and the socket with fixture members. The last test moves the window
 * into the global Se_SelectServer so that a network message can reach it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "login/LoginSeams.h"
#include "login/Se_SelectServer.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "runtime/MemoLines.h"
#include "shell/ProtocolWiring.h"
#include "widgets/Se_SelectText.h"
#include "widgets/WidgetFixture.h"

namespace {

const char kList[] =
    R"({"Servers":[{"DBInfo":"101.(A-One)*1.2.3.4","Kind":0},{"DBInfo":"","Kind":1},)"
    R"({"DBInfo":"102.(A-Two)*1.2.3.5","Kind":0},{"DBInfo":"201.(B-Three)*1.2.4.4","Kind":0},)"
    R"({"DBInfo":"301.(C-Four)*1.2.3","Kind":0}]})";

class SelectServerTest : public widgets_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // Starts closed, so that the value 1 after ChooseServer proves that choosing a server opened
    // it.
    SendGate = 0;
    WidgetHooks.ShowShortMessage = [this](const std::string& text, int ms) {
      notices.push_back(text + "/" + std::to_string(ms));
    };
    LoginSeams = TLoginSeams{};
    LoginSeams.MovieState = [this] { return movieState; };
    LoginSeams.LoggedIn = [this] { return loggedIn; };
    LoginSeams.ReadChoice = [this] { return choice; };
    // Server 101 reports load 1 and the others 255, which appear below as the busy and the not
    // connected label.
    LoginSeams.LoadState = [](uint16_t n) { return n == 101 ? uint8_t{1} : uint8_t{255}; };
    LoginSeams.OpenGameSocket = [this](const std::string& a) { opened.push_back(a); };
    LoginSeams.SetServerAddress = [this](const std::string& a) { address = a; };
    LoginSeams.SetServerName = [this](const std::string& n) { serverName = n; };
    LoginSeams.RestartStatusFeed = [this] { ++feedRestarts; };
    window = std::make_unique<TSe_SelectServer>();
  }
  void TearDown() override {
    window.reset();
    LoginSeams = TLoginSeams{};
    SendGate = 0;
    WidgetTest::TearDown();
  }

  std::unique_ptr<TSe_SelectServer> window;
  std::vector<std::string> notices, opened;
  std::string address, serverName;
  uint8_t movieState = 4;
  bool loggedIn = false;
  int feedRestarts = 0;
  TServerChoice choice;
};

TEST_F(SelectServerTest, DownloadedListFillsTheWindowDuringTheBackdrop) {
  window->ServerListReceived(true, kList);
  EXPECT_TRUE(window->Visible);
  EXPECT_EQ(feedRestarts, 1);
  // The fourth line's address has two dots: it and what follows are dropped, its group stays.
  ASSERT_EQ(window->GroupList->Lines, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(window->ServerList->Lines,
            (std::vector<std::string>{"One" + B5("%CY<<熱鬧>>%E"), "Two" + B5("%CC<<未連線>>%E")}));
  EXPECT_EQ(window->Addresses, (std::vector<std::string>{"1.2.3.4", "1.2.3.5"}));
  window->ShowGroup(1);
  EXPECT_EQ(window->Addresses, (std::vector<std::string>{"1.2.4.4"}));
  window->ShowGroup(2);
  EXPECT_TRUE(window->ServerList->Lines.empty());
}

TEST_F(SelectServerTest, ListOutsideTheBackdropIsTakenButNotShown) {
  movieState = 2;
  window->ServerListReceived(true, kList);
  EXPECT_FALSE(window->Visible);
  EXPECT_EQ(window->Groups.size(), 3u);
}

TEST_F(SelectServerTest, FailedOrForeignAnswersChangeNothingAndTellThePlayerAndTheMemo) {
  // A good list is loaded first, so that the three groups still there afterwards show that a bad
  // answer did not replace them.
  window->ServerListReceived(true, kList);
  window->Hide();
  const std::string notice = B5("伺服器選單下載異常") + "/2000";
  Memo1.Clear();
  window->ServerListReceived(false, "");
  EXPECT_EQ(notices, (std::vector<std::string>{notice}));
  EXPECT_EQ(Memo1.Count(), 1u);
  // In turn: a top level that is no object, text that is no JSON, Servers that is no array, a list
  // with no usable entry, and an object without Servers.
  for (const char* body : {"[1,2]", "not json", R"({"Servers":5})", R"({"Servers":[{"DBInfo":""}]})", "{}"}) {
    notices.clear();
    Memo1.Clear();
    window->ServerListReceived(true, body);
    EXPECT_EQ(window->Groups.size(), 3u) << body;
    EXPECT_EQ(notices, (std::vector<std::string>{notice})) << body;
    EXPECT_EQ(Memo1.Count(), 1u) << body;
  }
}

TEST_F(SelectServerTest, ChoosingAServerOpensTheGameConnection) {
  window->ServerListReceived(true, kList);
  window->ChooseServer(5);  // beyond the last line
  EXPECT_TRUE(opened.empty());
  window->ChooseServer(0);
  EXPECT_EQ(opened, (std::vector<std::string>{"1.2.3.4"}));
  EXPECT_EQ(address, "1.2.3.4");
  EXPECT_EQ(SendGate, 1);
  EXPECT_EQ(serverName, "A-One");
  EXPECT_EQ(window->ServerIndex, 0);
  EXPECT_EQ(sounds.back(), "sound\\WA0018.ogg");
  EXPECT_EQ(window->HideStep, 1);

  // Once logged in, a choice is ignored and no second connection is opened.
  loggedIn = true;
  window->ChooseServer(1);
  EXPECT_EQ(opened.size(), 1u);
}

TEST_F(SelectServerTest, RememberedChoiceIsRestoredWithinBounds) {
  window->ServerListReceived(true, kList);
  // The first field is the group index. The third, used when a group is double-clicked, is the
  // server index within that group.
  choice = TServerChoice{1, 0, 0, 0};
  window->Show();
  EXPECT_EQ(window->GroupIndex, 1);
  EXPECT_EQ(window->Addresses, (std::vector<std::string>{"1.2.4.4"}));

  choice = TServerChoice{3, 0, 0, 0};  // as many as there are groups
  // Set back by hand, because Show leaves GroupIndex as it is when the remembered group is out of
  // range. Index 3 is one past the last of three groups.
  window->GroupIndex = 0;
  window->Show();
  EXPECT_EQ(window->GroupIndex, 0);
  EXPECT_EQ(window->Addresses, (std::vector<std::string>{"1.2.3.4", "1.2.3.5"}));
}

TEST_F(SelectServerTest, DoubleClickOnAGroupPicksAServer) {
  window->ServerListReceived(true, kList);
  // The remembered group: its remembered server.
  choice = TServerChoice{0, 0, 1, 0};
  window->PickInGroup();
  EXPECT_EQ(opened, (std::vector<std::string>{"1.2.3.5"}));
  // Another group: (ceil(r * 100) + 1) mod count.
  choice = TServerChoice{1, 0, 0, 0};
  window->Random = [] { return 0.005; };  // ceil(0.5) + 1 = 2, mod 2 = 0
  window->PickInGroup();
  EXPECT_EQ(opened.back(), "1.2.3.4");
  // A group without servers chooses nothing.
  window->ShowGroup(2);
  window->PickInGroup();
  EXPECT_EQ(opened.size(), 2u);
}

TEST_F(SelectServerTest, LineSwitchSlotsAndStates) {
  window->ServerListReceived(true, kList);
  EXPECT_EQ(window->FindServerSlot(0, 2), 1);
  EXPECT_EQ(window->FindServerSlot(0, 3), -1);
  EXPECT_EQ(window->FindServerSlot(7, 1), -1);
  // State 9 is not kept; the entry reads 0 afterwards.
  window->SetServerState(2, 9);
  window->SetServerState(3, 1);  // beyond the shown group: ignored
  EXPECT_EQ(window->ServerStates, (std::vector<uint8_t>{0, 0}));
}

TEST_F(SelectServerTest, TheServersLoadMessageSetsEachPairsState) {
  window->ServerListReceived(true, kList);
  // The message handler works on the global window, so the fixture's window is lent to it here and
  // taken back at the end for TearDown.
  Se_SelectServer = std::move(window);
  TFConnect connect;
  WireProtocol(connect);
  connect.RevMsg(54, std::string("\x02\x03\x01\x02\x07", 5));  // a last lone server number reads state 0
  EXPECT_EQ(Se_SelectServer->ServerStates, (std::vector<uint8_t>{2, 3}));
  connect.RevMsg(54, std::string("\x01", 1));
  EXPECT_EQ(Se_SelectServer->ServerStates, (std::vector<uint8_t>{0, 3}));
  window = std::move(Se_SelectServer);
}

}  // namespace
