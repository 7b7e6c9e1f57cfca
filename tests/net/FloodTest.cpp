// A peer that sends without pause on either connection never grows the client without bound: each
// read event takes a bounded amount, and a game server that outruns the dispatcher is cut off.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>

#include "NetFixture.h"
#include "support/GameServerPeer.h"
#include "support/ShellFixture.h"

namespace {

using Clock = std::chrono::steady_clock;

size_t ResidentBytes() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<size_t>(resident) * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

class Flood : public testsupport::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    Memo1.SetEcho(false);  // thousands of expected lines
    StartUp();
  }
  void TearDown() override {
    Memo1.SetEcho(true);
    ShellFixture::TearDown();
  }

  struct Outcome {
    size_t largestReceiveBuffer = 0;  // after any one pass of the loop
    size_t largestReceiveQueue = 0;
    size_t residentGrowth = 0;
    size_t passes = 0;
    bool closed = false;
  };

  // Runs the main loop's socket polling and the tick until done says so or the socket closes. The
  // bounds are checked after every pass; how long a pass takes is a benchmark's business, not a
  // test's. The cap only keeps a broken client from hanging the run.
  Outcome RunLoop(platform::TcpSocket& socket, const std::function<bool(const Outcome&)>& done) {
    auto& clock = platform::FakeClockOf(*platform);
    Outcome outcome;
    const size_t before = ResidentBytes();
    const auto cap = Clock::now() + std::chrono::seconds(30);
    while (socket.Active() && !done(outcome) && Clock::now() < cap) {
      platform::TcpSocket::PollAll();
      clock.Advance(16);
      form->DXTimer1Timer();
      ++outcome.passes;
      outcome.largestReceiveBuffer = std::max(outcome.largestReceiveBuffer, FCtrl->RecvBuffer.size());
      outcome.largestReceiveQueue = std::max(outcome.largestReceiveQueue, form->GameLink.RevQueue.size());
    }
    outcome.closed = !socket.Active();
    const size_t after = ResidentBytes();
    outcome.residentGrowth = after > before ? after - before : 0;
    return outcome;
  }
};

constexpr size_t kMemoryBudget = size_t{100} << 20;

TEST_F(Flood, AGameServerSendingFramesWithoutPauseIsCutOffOnceTheQueueIsFull) {
  FakeWindows windows;
  windows.Wire(form->GameLink.Hooks);
  const auto& notices = windows.noticeLines;
  testsupport::GameServerPeer peer;
  form->GameLink.Open("127.0.0.1", peer.Port());
  ASSERT_TRUE(PumpUntil([&] { return FCtrl->Connected == 1; }));
  ASSERT_TRUE(peer.Server().WaitForAccepted(1));
  peer.FloodFrames("\xFE\x01" + std::string(300, 'x'));

  const Outcome outcome = RunLoop(form->ClientSocket1, [](const Outcome&) { return false; });
  EXPECT_LT(outcome.residentGrowth, kMemoryBudget);
  EXPECT_LE(outcome.largestReceiveQueue, TGameLink::kMaxQueuedPayloads + 256);
  ASSERT_TRUE(outcome.closed);
  EXPECT_TRUE(Memo1.Contains("receive queue full"));
  // The socket-error path's notice is what the player is left with.
  ASSERT_FALSE(notices.empty());
  EXPECT_EQ(
      notices.back(),
      "\xB5\x4C\xAA\x6B\xBB\x50\x53\x65\x72\x76\x65\x72\xA8\xFA\xB1\x6F\xB3\x73\xC3\xB4");  // 無法與Server取得連繫
  // The backlog stays and drains at the dispatch pace, as after any disconnect.
  EXPECT_GT(form->GameLink.RevQueue.size(), 9000u);
  EXPECT_LE(form->GameLink.RevQueue.size(), TGameLink::kMaxQueuedPayloads + 256);
}

// Every message of the largest scene entry arrives before the first tick dispatches any: the queue
// keeps them all and the connection stays.
TEST_F(Flood, TheLargestLegitimateBurstIsKeptWhole) {
  testsupport::GameServerPeer peer;
  form->GameLink.Open("127.0.0.1", peer.Port());
  ASSERT_TRUE(PumpUntil([&] { return FCtrl->Connected == 1; }));
  ASSERT_TRUE(peer.Server().WaitForAccepted(1));
  const size_t arrivals = TGameLink::kLargestSceneCrowd * TGameLink::kMessagesPerArrival;
  std::string burst;
  for (size_t i = 0; i < arrivals; ++i)
    burst += testsupport::GameServerPeer::Frame("\xFE\x01" + std::string(94, 'p'));
  for (size_t i = 0; i < TGameLink::kWindowDataMessages; ++i)
    burst += testsupport::GameServerPeer::Frame("\xFE\x02" + std::string(198, 'w'));
  std::thread sender([&] { peer.SendPlain(burst); });
  const size_t whole = arrivals + TGameLink::kWindowDataMessages;
  const auto cap = Clock::now() + std::chrono::seconds(60);
  while (form->ClientSocket1.Active() && form->GameLink.RevQueue.size() < whole && Clock::now() < cap)
    platform::TcpSocket::PollAll();
  sender.join();
  EXPECT_TRUE(form->ClientSocket1.Active());
  EXPECT_EQ(form->GameLink.RevQueue.size(), whole);
  EXPECT_FALSE(Memo1.Contains("receive queue full"));
}

TEST_F(Flood, GarbageWithoutPauseOrAFeedWithoutPauseStaysBounded) {
  const struct {
    const char* name;
    bool statusFeed;
    std::string bytes;
  } cases[] = {
      {"game server garbage", false, std::string(4096, '\x00')},
      {"status feed records", true, std::string("\x01\x00\x05\x02\x00\x07", 6)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TcpTestServer server;
    platform::TcpSocket& socket = c.statusFeed ? form->ClientSocket3 : form->ClientSocket1;
    if (c.statusFeed) {
      form->StatusFeed.Open("127.0.0.1", server.Port());
    } else {
      form->GameLink.Open("127.0.0.1", server.Port());
    }
    ASSERT_TRUE(PumpUntil([&] { return socket.Connected(); }));
    ASSERT_TRUE(server.WaitForAccepted(1));
    server.StartFlood(c.bytes);

    // Until the peer has sent several times what one read event takes, over some passes.
    const size_t flood = size_t{4} * platform::TcpSocket::kMaxReadPerEvent;
    const Outcome outcome =
        RunLoop(socket, [&](const Outcome& o) { return o.passes >= 30 && server.FloodBytesSent() > flood; });
    EXPECT_LT(outcome.residentGrowth, kMemoryBudget);
    EXPECT_GT(server.FloodBytesSent(), flood);  // it flooded
    EXPECT_LE(outcome.largestReceiveBuffer, TGameLink::kMaxFrameBytes);
    if (c.statusFeed) {
      EXPECT_EQ(form->StatusFeed.ServerLoadState(1), 5);
      EXPECT_EQ(form->StatusFeed.ServerLoadState(2), 7);
    }
    server.StopFlood();
    socket.Close();
  }
}

}  // namespace
