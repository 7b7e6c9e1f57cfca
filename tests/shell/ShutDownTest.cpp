/*
 * Follows the client from a close request to its end: the question to the player, a close signal,
 * the stop of the frame timer, a request in flight and the final file updates. ShellFixture
 * supplies the folder, the null platform and the form, and StartUp brings the client up. The tests
 * then set FCtrl, CloseHooks or the null dialogs and end through Close or Run. Closing destroys
 * global objects, so FCtrl must not be used afterwards without a null check.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/FileRead.h"
#include "platform/IniFile.h"
#include "platform/NullPlatform.h"
#include "platform/Signals.h"
#include "platform/TcpSocket.h"
#include "runtime/Big5Text.h"
#include "shell/CloseHooks.h"
#include "shell/ConfigManage.h"
#include "shell/FCtrl.h"
#include "shell/WorkerThreadManager.h"
#include "support/GameServerPeer.h"
#include "support/LocalHttpServer.h"
#include "support/ShellFixture.h"
#include "widgets/Se_UIHandler.h"

namespace {

using testsupport::ShellFixture;

// The hooks set by the tests capture local variables by reference. They are cleared before the
// base fixture takes the client down, so that no later close can call into a finished test.
class ShutDown : public ShellFixture {
 protected:
  void TearDown() override {
    CloseHooks = TCloseHooks{};
    ShellFixture::TearDown();
  }
};

// In the world, the player's answer decides whether the form closes, but the chess flag is set
// once for yes and for no. With items in the trash the warning is joined in front of the question,
// giving one dialog rather than two.
TEST_F(ShutDown, TheCloseQuestionWarnsOfTheTrashAndAlwaysSetsTheChessQuitFlag) {
  struct Case {
    int trashItems;
    bool answer;
  } cases[] = {{0, false}, {2, false}, {1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trashItems);
    StartUp();
    FCtrl->InWorld = 1;
    int chessQuits = 0;
    CloseHooks.TrashItemCount = [&] { return c.trashItems; };
    CloseHooks.SetChessQuit = [&] { ++chessQuits; };
    auto& dialogs = platform::NullDialogsOf(*platform);
    // Starting up may already have shown messages, which would spoil the comparison with exactly
    // one question.
    dialogs.shown.clear();
    dialogs.answer = c.answer;
    form->Close();
    const std::string question =
        (c.trashItems ? B5("您的垃圾桶中還有物品，登出後會自動清除！") : std::string()) + B5("確定結束遊戲?");
    EXPECT_EQ(dialogs.shown, std::vector<std::string>{question});
    EXPECT_EQ(chessQuits, 1);
    EXPECT_EQ(form->Closed(), c.answer);
    // The old form has to be gone before the next is built. Assigning directly would construct the
    // new one while the old still exists.
    form.reset();
    form = std::make_unique<TForm1>(*platform);
  }
}

TEST_F(ShutDown, OutsideTheWorldOrConfirmedNothingIsAsked) {
  // The two rounds skip the question for different reasons: first the player is outside the world,
  // then in it with CloseConfirmed set.
  for (const bool confirmed : {false, true}) {
    SCOPED_TRACE(confirmed);
    StartUp();
    FCtrl->InWorld = confirmed ? 1 : 0;
    form->CloseConfirmed = confirmed;
    bool asked = false;
    CloseHooks.SetChessQuit = [&] { asked = true; };
    auto& dialogs = platform::NullDialogsOf(*platform);
    dialogs.shown.clear();
    form->Close();
    EXPECT_TRUE(form->Closed());
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_FALSE(asked);
    form.reset();
    form = std::make_unique<TForm1>(*platform);
  }
}

TEST_F(ShutDown, ASignalInTheWorldEndsWithoutAskingAndSavesTheRememberedAccount) {
  StartUp();
  FCtrl->InWorld = 1;
  ConfigManage->RememberId("walker");
  bool chessQuit = false;
  CloseHooks.SetChessQuit = [&] { chessQuit = true; };
  auto& dialogs = platform::NullDialogsOf(*platform);
  dialogs.answer = false;  // a question would keep the client running
  dialogs.shown.clear();   // the missing tables' messages
  // The signal is delivered before Run starts, so the loop finds the request waiting and returns.
  // The answer is set to no, so a question would keep the client open, and the remembered id is
  // expected in capitals in config.ini.
  platform::DeliverCloseSignal(platform::NullEventsOf(*platform));
  EXPECT_EQ(form->Run(), 0);
  EXPECT_TRUE(form->Closed());
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_FALSE(chessQuit);
  EXPECT_EQ(platform::ReadIniValue(folder.Path() + "config.ini", "SaveID", "ID1"), "WALKER");
}

TEST_F(ShutDown, ARunConnectedToTheGameServerEndsWithNoTickAfterTheTimerStops) {
  testsupport::GameServerPeer peer;
  StartUp();
  auto& clock = platform::FakeClockOf(*platform);
  form->GameLink.Open("127.0.0.1", peer.Port());
  // The connection uses real sockets while the client's clock is a fake one. The limit therefore
  // uses steady_clock, and each turn polls the sockets, advances the fake clock by 16 ms and runs
  // one frame by hand.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (FCtrl->Connected != 1 && std::chrono::steady_clock::now() < deadline) {
    platform::TcpSocket::PollAll();
    clock.Advance(16);
    form->DXTimer1Timer();
  }
  ASSERT_EQ(FCtrl->Connected, 1);
  ASSERT_TRUE(peer.Server().WaitForAccepted(1));

  // Installed only now, so the trace holds the shutdown and not the connecting frames.
  ticktrace::Install(&recorder);
  platform::NullEventsOf(*platform).RequestClose();
  EXPECT_EQ(form->Run(), 0);
  ticktrace::Install(nullptr);
  EXPECT_TRUE(form->Closed());
  EXPECT_EQ(FCtrl, nullptr);
  EXPECT_EQ(Se_UIHandler, nullptr);
  EXPECT_FALSE(platform::NullEventsOf(*platform).TimerRunning());
  const std::vector<std::string> steps = recorder.Steps();
  const auto stop = std::find(steps.begin(), steps.end(), "TForm1.StopFrameTimer");
  ASSERT_NE(stop, steps.end());
  // The search begins at the timer's stop, so queue work recorded earlier is allowed; any after it
  // would mean a frame ran too late.
  EXPECT_EQ(std::find(stop, steps.end(), "TForm1.CY_DelSedQueue"), steps.end());
}

TEST_F(ShutDown, ARequestStillInFlightEndsWithThePoolBeforeItsCallbackCouldRun) {
  testsupport::LocalHttpServer server;
  // The request must still be unanswered when the form closes, so this route is set up to stall.
  server.Route("/stall", {200, "", {}, 0, true});
  StartUp();
  bool delivered = false;
  QueueHttpGet(server.Url("/stall"), [&](const RTaskRes&) { delivered = true; });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (server.Requests().empty() && std::chrono::steady_clock::now() < deadline) form->DXTimer1Timer();
  // Proves the request reached the server before closing. Otherwise the test could pass with a
  // task that had never begun.
  ASSERT_EQ(server.Requests().size(), 1u);
  form->Close();
  EXPECT_EQ(WorkerThreadManager, nullptr);
  EXPECT_FALSE(delivered);
}

TEST_F(ShutDown, TheLastStepsInstallTheUpdateAndThePendingLibraries) {
  // The update is a program of this machine: the test program's own header and a text.
  std::string header(64, '\0');
  // 64 bytes is the size of a 64-bit ELF header. Without it the update would be refused and the
  // old program kept.
  std::ifstream("/proc/self/exe", std::ios::binary).read(header.data(), 64);
  folder.WriteFile("KV9Online", "old program");
  folder.WriteFile("KV9Update", header + "new program");
  folder.WriteFile("TEMP/libextra.so", "library");
  StartUp();
  // Nobody is in the world, so closing asks nothing and goes straight through to the file steps.
  form->Close();
  EXPECT_TRUE(form->Closed());
  const auto read = [&](const std::string& name) {
    const auto file = platform::ReadWholeFile(folder.Path() + name);
    return std::string(file.Text());
  };
  EXPECT_EQ(read("KV9Online"), header + "new program");
  EXPECT_FALSE(std::filesystem::exists(folder.Path() + "KV9Update"));
  EXPECT_EQ(read("libextra.so"), "library");
}

}  // namespace
