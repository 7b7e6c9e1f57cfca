/*
 * Exercises the server status feed, which turns a stream of three-byte records into a table that
 * is searched by server number. Some tests hand bytes straight to StoreRecords, others send them
 * from a local peer and use PumpUntil to wait for the socket events. The table checks rest on one
 * rule: each read starts writing at entry 1 again, while an incomplete record at its end is
 * carried over to the next read.
 */
#include <gtest/gtest.h>

#include <string>

#include "NetFixture.h"
#include "platform/TcpSocket.h"
#include "runtime/MemoLines.h"
#include "shell/StatusFeed.h"
#include "support/TcpTestServer.h"

namespace {

// Low byte of the server number first, then the state: Record(0x0102, 3) is 02 01 03.
std::string Record(uint16_t server, uint8_t state) {
  return std::string{static_cast<char>(server & 0xFF), static_cast<char>(server >> 8),
                     static_cast<char>(state)};
}

class StatusFeedTest : public ::testing::Test {
 protected:
  // Declared before feed, which is constructed from it and so needs it to exist first.
  platform::TcpSocket socket;
  TStatusFeed feed{socket};
};

TEST_F(StatusFeedTest, RecordsSplitAcrossReadsAreJoined) {
  const std::string bytes = Record(0x0102, 3) + Record(7, 1);
  // Four bytes are one whole record and the first byte of the second, and that one byte is what
  // must be carried over.
  feed.StoreRecords(bytes.substr(0, 4));
  EXPECT_EQ(feed.CarryOver(), bytes.substr(3, 1));
  feed.StoreRecords(bytes.substr(4));
  EXPECT_TRUE(feed.CarryOver().empty());
  // Each read writes from entry 1: the second read held the record of server 7.
  EXPECT_EQ(feed.EntryAt(1).Server, 7);
  EXPECT_EQ(feed.ServerLoadState(7), 1);
  // The second read has overwritten entry 1, so this server is no longer found.
  EXPECT_EQ(feed.ServerLoadState(0x0102), 255);
}

TEST_F(StatusFeedTest, ShorterReadsLeaveOlderEntriesInPlace) {
  feed.StoreRecords(Record(1, 1) + Record(2, 2) + Record(3, 3) + Record(4, 4) + Record(5, 5));
  // Overwrites entries 1 and 2 only. Server 4 is then in the table twice, and the lookup has to
  // return the earlier entry.
  feed.StoreRecords(Record(4, 9) + Record(6, 6));
  EXPECT_EQ(feed.EntryAt(3).Server, 3);
  EXPECT_EQ(feed.EntryAt(5).Server, 5);
  // Entry 1 now holds server 4 with state 9; entry 4 still holds the older state 4.
  EXPECT_EQ(feed.ServerLoadState(4), 9);
  EXPECT_EQ(feed.ServerLoadState(6), 6);
  EXPECT_EQ(feed.ServerLoadState(999), TStatusFeed::kUnknownState);
}

TEST_F(StatusFeedTest, RecordsBeyondTheTableAreDropped) {
  std::string bytes;
  // Five records more than the table's 300 entries: server 1300 lands in the last one and 1301 to
  // 1305 are dropped. The odd byte added after them must still be carried over.
  for (int i = 1; i <= 305; ++i) bytes += Record(static_cast<uint16_t>(1000 + i), static_cast<uint8_t>(i));
  bytes += "\x01";
  Memo1.Clear();
  feed.StoreRecords(bytes);
  EXPECT_EQ(feed.EntryAt(300).Server, 1300);
  EXPECT_EQ(feed.ServerLoadState(1301), TStatusFeed::kUnknownState);
  EXPECT_EQ(feed.CarryOver(), "\x01");
  EXPECT_TRUE(Memo1.Contains("status feed"));
}

TEST_F(StatusFeedTest, ReadsFromTheFeedPeer) {
  testsupport::TcpTestServer peer;
  feed.Open("127.0.0.1", peer.Port());
  ASSERT_TRUE(PumpUntil([&] { return socket.Connected(); }));
  ASSERT_TRUE(peer.WaitForAccepted(1));
  const std::string bytes = Record(21, 2) + Record(22, 0);
  // Two bytes are less than a record, so they can only show up as carry-over.
  peer.Send(bytes.substr(0, 2));
  ASSERT_TRUE(PumpUntil([&] { return feed.CarryOver().size() == 2; }));
  peer.Send(bytes.substr(2));
  ASSERT_TRUE(PumpUntil([&] { return feed.ServerLoadState(22) == 0; }));
  EXPECT_EQ(feed.ServerLoadState(21), 2);

  // The feed closing keeps the table.
  peer.CloseClient();
  ASSERT_TRUE(PumpUntil([&] { return !socket.Active(); }));
  EXPECT_EQ(feed.ServerLoadState(22), 0);
}

TEST_F(StatusFeedTest, AReadEventTakesOneTableOfRecordsAndLeavesTheRestForTheNext) {
  testsupport::TcpTestServer peer;
  feed.Open("127.0.0.1", peer.Port());
  ASSERT_TRUE(PumpUntil([&] { return socket.Connected(); }));
  ASSERT_TRUE(peer.WaitForAccepted(1));
  std::string bytes;
  // 700 records take three events of 300, 300 and 100. The last fills entries 1 to 100 with
  // servers 601 to 700, so entry 101 still holds 401 from the second.
  for (int i = 1; i <= 700; ++i) bytes += Record(static_cast<uint16_t>(i), static_cast<uint8_t>(i % 7));
  Memo1.Clear();
  peer.Send(bytes);
  // Each event stores the next 300 records from entry 1 on; none are dropped on the way.
  ASSERT_TRUE(PumpUntil([&] { return feed.EntryAt(1).Server != 0; }));
  for (const uint16_t first : {301, 601}) {
    SCOPED_TRACE(first);
    ASSERT_TRUE(PumpUntil([&] { return feed.EntryAt(1).Server == first; }));
  }
  EXPECT_EQ(feed.EntryAt(100).Server, 700);
  EXPECT_EQ(feed.EntryAt(101).Server, 401);  // left from the event before
  EXPECT_FALSE(Memo1.Contains("dropped"));
}

TEST_F(StatusFeedTest, ErrorsCloseSilently) {
  // The server is opened only to obtain a port number; once it is destroyed, nothing listens there
  // and the connection attempt fails.
  uint16_t deadPort;
  {
    testsupport::TcpTestServer closed;
    deadPort = closed.Port();
  }
  feed.Open("127.0.0.1", deadPort);
  // Opening does not wait for the outcome: the socket counts as active until the failure arrives
  // through pumping.
  EXPECT_TRUE(socket.Active());
  ASSERT_TRUE(PumpUntil([&] { return !socket.Active(); }));
  feed.Open("");
  EXPECT_FALSE(socket.Active());
}

}  // namespace
