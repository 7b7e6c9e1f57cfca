// A peer that sends without pause on either connection never stalls the main form's loop and never
// grows the client without bound: each read event takes a bounded amount, and a game server that
// outruns the dispatcher is cut off.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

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

double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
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
    double slowestIterationMs = 0;  // processor time of one pass of the loop
    size_t residentGrowth = 0;
    bool closed = false;
  };

  // Runs the main loop's socket polling and the tick for a while of real time, or until the socket
  // closes.
  Outcome RunLoop(platform::TcpSocket& socket, std::chrono::milliseconds length) {
    auto& clock = platform::FakeClockOf(*platform);
    Outcome outcome;
    const size_t before = ResidentBytes();
    const auto end = Clock::now() + length;
    while (Clock::now() < end && socket.Active()) {
      // The loop's own processor time: other programs on a busy machine do not count against it.
      const double start = ThreadCpuMs();
      platform::TcpSocket::PollAll();
      clock.Advance(16);
      form->DXTimer1Timer();
      const double ms = ThreadCpuMs() - start;
      if (ms > outcome.slowestIterationMs) outcome.slowestIterationMs = ms;
    }
    outcome.closed = !socket.Active();
    const size_t after = ResidentBytes();
    outcome.residentGrowth = after > before ? after - before : 0;
    return outcome;
  }
};

constexpr double kTickBudgetMs = 50;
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

  const Outcome outcome = RunLoop(form->ClientSocket1, std::chrono::seconds(5));
  EXPECT_LT(outcome.slowestIterationMs, kTickBudgetMs);
  EXPECT_LT(outcome.residentGrowth, kMemoryBudget);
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

TEST_F(Flood, GarbageWithoutPauseOrAFeedWithoutPauseStaysBoundedAndNeverStallsTheLoop) {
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

    const Outcome outcome = RunLoop(socket, std::chrono::milliseconds(700));
    EXPECT_LT(outcome.slowestIterationMs, kTickBudgetMs);
    EXPECT_LT(outcome.residentGrowth, kMemoryBudget);
    EXPECT_GT(server.FloodBytesSent(), size_t{4} * platform::TcpSocket::kMaxReadPerEvent);  // it flooded
    EXPECT_LE(FCtrl->RecvBuffer.size(), TGameLink::kMaxFrameBytes);
    if (c.statusFeed) {
      EXPECT_EQ(form->StatusFeed.ServerLoadState(1), 5);
      EXPECT_EQ(form->StatusFeed.ServerLoadState(2), 7);
    }
    server.StopFlood();
    socket.Close();
  }
}

}  // namespace
