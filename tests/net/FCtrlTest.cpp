/*
 * Tests the shell controller: its city war limits, its skill lookup, its XOR scrambling, and the
 * way it enters the world and answers login messages. The first tests call plain functions and
 * need no setup. The rest use a fixture that builds the global controller and connection, wires
 * them together and opens the send gate, so an outgoing message ends up in the link's SedQueue as
 * a scrambled frame. Hooks stand in for the windows and the movie player and record what was
 * called.
 */
#include <gtest/gtest.h>

#include "net/FConnect.h"
#include "net/ProtocolKeys.h"
#include "platform/Clock.h"
#include "platform/TcpSocket.h"
#include "shell/FCtrl.h"
#include "shell/GameLink.h"
#include "shell/ProtocolWiring.h"

namespace {

TEST(FCtrlTest, CityWarLineTable) {
  struct Case {
    int x, y, city, line;
    bool beyond;
  };
  const Case cases[] = {
      {0, -669, 1, 3, true},    {0, -670, 1, 3, false},    {0, 1, 1, 1, false},
      {0, 3271, 1, 1, true},    {1000, 3751, 5, 1, true},  {1000, 3750, 5, 1, false},
      {1000, 5071, 2, 1, true}, {1000, 5070, 3, 1, false}, {0, 5831, 4, 4, true},
      {0, 5830, 4, 4, false},   {0, 1, 6, 1, true},        {0, 0, 6, 1, false},
      {0, 1, 1, 5, true},       {0, 0, 1, 0, false},       {100, 2369, 1, 2, true},
      {100, 1581, 2, 3, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TFCtrl::BeyondCityWarLine(c.x, c.y, c.city, c.line), c.beyond)
        << c.x << "," << c.y << " city " << c.city << " line " << c.line;
  }
}

TEST(FCtrlTest, LifeDrainSkills) {
  for (uint32_t id : {12011u, 13019u, 20144u, 12055u, 20233u, 20267u, 20320u, 20337u, 20341u, 20363u, 20386u,
                      20399u, 20402u, 20408u, 20468u}) {
    EXPECT_TRUE(IsLifeDrainSkill(id)) << id;
  }
  // 12010 and 12012 surround the listed 12011, and 20469 follows 20468, so a lookup that accepted
  // whole ranges would fail here.
  for (uint32_t id : {0u, 12010u, 12012u, 20469u, 99999u}) EXPECT_FALSE(IsLifeDrainSkill(id)) << id;
}

TEST(FCtrlTest, XorStreamZeroMeansTheStreamKey) {
  // Key 0 selects the stream key. A zero byte then comes out as the key itself and FF as its
  // complement. The explicit length keeps the leading zero byte in the string.
  const std::string scrambled = TFCtrl::XorStream(std::string("\x00\xFF", 2), 0);
  EXPECT_EQ(scrambled, std::string({static_cast<char>(protocol_keys::kStreamKey),
                                    static_cast<char>(0xFF ^ protocol_keys::kStreamKey)}));
  // XOR undoes itself, so the same call with the same key both scrambles and restores.
  EXPECT_EQ(TFCtrl::XorStream(TFCtrl::XorStream("secret", protocol_keys::kPasswordKey),
                              protocol_keys::kPasswordKey),
            "secret");
}

class EnterWorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::InstallClock(&clock);
    FCtrl = std::make_unique<TFCtrl>();
    FConnect = std::make_unique<TFConnect>();
    WireProtocol(*FConnect);
    SendGate = 1;
    link = std::make_unique<TGameLink>(socket);
    // MainGameLink is a plain pointer; the fixture's unique_ptr owns the link.
    MainGameLink = link.get();
  }
  void TearDown() override {
    link.reset();
    FConnect.reset();
    SendGate = 0;
    FCtrl.reset();
    platform::InstallClock(nullptr);
  }
  platform::FakeClock clock;
  // The tests never open this socket; they read what was sent from the link's queue.
  platform::TcpSocket socket;
  std::unique_ptr<TGameLink> link;
};

TEST_F(EnterWorldTest, EnteringTwiceRepeatsTheLayoutAndMessages) {
  std::vector<std::string> steps;
  auto& hooks = FCtrl->Hooks;
  hooks.CutScenePlayerExists = [] { return true; };
  hooks.StopCutScene = [&] { steps.push_back("movie"); };
  hooks.ApplyScreenModeAgain = [&] { steps.push_back("screen"); };
  hooks.ShowGameWindows = [&] { steps.push_back("windows"); };
  hooks.StartTransition = [&](int kind) { steps.push_back("transition " + std::to_string(kind)); };
  hooks.FinishWorldEntry = [&] { steps.push_back("finish"); };
  int tips = 0;
  hooks.ShowRealNameTip = [&] { ++tips; };
  FCtrl->NoticePending = 1;
  FCtrl->SafeLockShown = 1;
  FCtrl->LinkLost = 1;
  FCtrl->ServerAddress = "10.0.0.7";

  FCtrl->EnterWorld();
  FCtrl->EnterWorld();

  // The hooks must run in this order on each entry, so two entries give the list twice. The tip
  // differs: one pending notice leads to one tip, however often the world is entered.
  const std::vector<std::string> once = {"movie", "screen", "windows", "transition 2", "finish"};
  std::vector<std::string> twice = once;
  twice.insert(twice.end(), once.begin(), once.end());
  EXPECT_EQ(steps, twice);
  EXPECT_EQ(tips, 1);
  EXPECT_EQ(FCtrl->MovieState, 4);
  EXPECT_EQ(FCtrl->InWorld, 1);
  EXPECT_EQ(FCtrl->LinkLost, 0);
  EXPECT_EQ(FCtrl->SafeLockShown, 0);
  // 37/1 with the server's address, queued once per entry.
  ASSERT_EQ(link->SedQueue.size(), 2u);
  // The frame is F4 44, a two-byte length and the body. The length 0A 00 is 10: two bytes for 37/1
  // plus eight characters of address. The whole frame, header included, is scrambled.
  const std::string expected =
      TFCtrl::XorStream(std::string("\xF4\x44\x0A\x00", 4) + "\x25\x01" + "10.0.0.7");
  EXPECT_EQ(link->SedQueue[0], expected);
  EXPECT_EQ(link->SedQueue[1], expected);
}

TEST_F(EnterWorldTest, TheStateTheCutScenePlayerSetsWhenItStopsStands) {
  struct Case {
    bool playerExists;
    int setOnStop;  // -1: the stop leaves the state alone
    int expected;
  };
  // EnterWorld writes 4 before it stops the player, so a state set during the stop survives, as
  // with 5 and 2. Without a player neither step happens and the state stays at 1.
  const Case cases[] = {{true, 5, 5}, {true, 2, 2}, {true, -1, 4}, {false, 5, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.playerExists << " " << c.setOnStop);
    FCtrl->MovieState = 1;
    int stops = 0;
    FCtrl->Hooks.CutScenePlayerExists = [&] { return c.playerExists; };
    FCtrl->Hooks.StopCutScene = [&] {
      ++stops;
      EXPECT_EQ(FCtrl->MovieState, 4);
      if (c.setOnStop >= 0) FCtrl->MovieState = static_cast<uint8_t>(c.setOnStop);
    };
    FCtrl->EnterWorld();
    EXPECT_EQ(FCtrl->MovieState, c.expected);
    EXPECT_EQ(stops, c.playerExists ? 1 : 0);
  }
}

TEST_F(EnterWorldTest, ServerChoiceAnswerIsLengthChecked) {
  int loginShown = 0;
  FCtrl->Hooks.ShowLoginWindow = [&] { ++loginShown; };
  // Two bytes are too short, since the line number is missing. Nothing may be stored and no window
  // shown, not even for the server number that did arrive.
  FConnect->RevMsg(1, "\x09\x03");
  EXPECT_EQ(loginShown, 0);
  EXPECT_EQ(FCtrl->ServerNumber, 0);
  FConnect->RevMsg(1, "\x09\x03\x07");
  EXPECT_EQ(loginShown, 1);
  EXPECT_EQ(FCtrl->ServerNumber, 3);
  EXPECT_EQ(FCtrl->LineNumber, 7);
}

TEST_F(EnterWorldTest, LogoutRequestIsAcknowledgedWithTheSingleByteZero) {
  FConnect->RevMsg(1, " ");  // 32
  ASSERT_EQ(link->SedQueue.size(), 1u);
  // The length is 01 00 and the body a lone zero byte, so unlike other requests this one has no
  // family and sub-code pair.
  EXPECT_EQ(link->SedQueue[0], TFCtrl::XorStream(std::string("\xF4\x44\x01\x00\x00", 5)));
}

TEST_F(EnterWorldTest, ForgetPasswordEmptiesIt) {
  // The password is kept scrambled under its own key, and forgetting it must leave a truly empty
  // string.
  FCtrl->SavedPassword = TFCtrl::XorStream("pw", protocol_keys::kPasswordKey);
  FCtrl->ForgetPassword();
  EXPECT_TRUE(FCtrl->SavedPassword.empty());
}

}  // namespace
