/*
 * Checks the one-shot watching of sockets: a list is handed over, readiness is reported once, and
 * the list has to be given again before the next report. The watcher tests use a local socket pair
 * and count callbacks. The last test uses a real loopback connection to see which sockets
 * TcpSocket asks to have watched in each state.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "platform/SocketWatcher.h"
#include "platform/TcpSocket.h"
#include "support/Loopback.h"

namespace {

using platform::SocketWatcher;
using platform::WatchedSocket;

// Retries for at least two seconds before giving up. The condition may do work of its own: the
// connection test calls Poll in it to move the socket forward.
bool Eventually(const std::function<bool()>& done) {
  for (int i = 0; i < 2000; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// pair_[0] is the watched end and pair_[1] the peer that writes. A test's watcher is a local
// variable, so it is gone before TearDown closes both ends.
class SocketWatcherTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair_), 0); }
  void TearDown() override {
    close(pair_[0]);
    close(pair_[1]);
  }
  void Send() { ASSERT_EQ(write(pair_[1], "x", 1), 1); }
  void Drain() {
    char byte;
    ASSERT_EQ(read(pair_[0], &byte, 1), 1);
  }

  int pair_[2] = {-1, -1};
  // Atomic because reports arrive while the test thread sleeps, so they come from another thread.
  std::atomic<int> reports_{0};
};

TEST_F(SocketWatcherTest, ReportsReadinessOnceUntilGivenTheListAgain) {
  SocketWatcher watcher([this] { ++reports_; });
  const std::vector<WatchedSocket> list = {{pair_[0], POLLIN}};
  watcher.Watch(list);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(reports_, 0);
  EXPECT_FALSE(watcher.Ready());

  Send();
  ASSERT_TRUE(Eventually([&] { return reports_ == 1; }));
  EXPECT_TRUE(watcher.Ready());
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(reports_, 1) << "the byte still waits, but one report is enough";

  Drain();
  // Handing over the list also clears Ready. The byte has to be read first, or the socket would be
  // reported again at once.
  watcher.Watch(list);  // re-armed after the caller took the input
  EXPECT_FALSE(watcher.Ready());
  Send();
  ASSERT_TRUE(Eventually([&] { return reports_ == 2; }));
}

TEST_F(SocketWatcherTest, ANewListReplacesTheOneBeingWatched) {
  SocketWatcher watcher([this] { ++reports_; });
  int other[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, other), 0);
  watcher.Watch({{other[0], POLLIN}});
  watcher.Watch({{pair_[0], POLLIN}});
  // The old socket becomes readable first, so a watcher still holding it would raise the count.
  ASSERT_EQ(write(other[1], "x", 1), 1);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(reports_, 0) << "no longer watched";
  Send();
  EXPECT_TRUE(Eventually([&] { return reports_ == 1; }));
  watcher.Watch({});
  close(other[0]);
  close(other[1]);
}

// A connection is watched while connecting, and for input again only after a read followed the
// last read event, so a handler that leaves bytes waiting cannot make the loop spin.
TEST(TcpSocketWatchList, FollowsTheConnectionAndTheReads) {
  uint16_t port = 0;
  const int listener = testsupport::ListenOnLoopback(1, port);
  ASSERT_GE(listener, 0);
  platform::TcpSocket socket;
  int reads = 0;
  socket.OnRead = [&] { ++reads; };
  socket.Address = "127.0.0.1";
  socket.Port = port;
  EXPECT_TRUE(platform::TcpSocket::WatchList().empty());
  socket.Open();
  auto list = platform::TcpSocket::WatchList();
  ASSERT_EQ(list.size(), 1u);
  // A connection attempt completes by making the socket writable, hence POLLOUT; once connected,
  // it waits for input.
  EXPECT_EQ(list[0].events, POLLOUT);
  const int peer = testsupport::AcceptWithin(listener, 2000);
  ASSERT_GE(peer, 0);
  ASSERT_TRUE(Eventually([&] {
    socket.Poll();
    return socket.Connected();
  }));
  list = platform::TcpSocket::WatchList();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].events, POLLIN);

  ASSERT_EQ(write(peer, "ab", 2), 2);
  ASSERT_TRUE(Eventually([&] {
    socket.Poll();
    return reads >= 1;
  }));
  EXPECT_TRUE(platform::TcpSocket::WatchList().empty()) << "read event without a read";
  char bytes[2];
  // Reading is what puts the socket back on the list; the handler above just counted.
  EXPECT_EQ(socket.ReceiveBuf(bytes, 2), 2);
  EXPECT_EQ(platform::TcpSocket::WatchList().size(), 1u);
  socket.Close();
  EXPECT_TRUE(platform::TcpSocket::WatchList().empty());
  close(peer);
  close(listener);
}

}  // namespace
