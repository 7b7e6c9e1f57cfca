/*
 * Drives the client's game connection against a local peer and checks what it queues, sends,
 * dispatches and reports. Incoming bytes gather in FCtrl->RecvBuffer, are cut into payloads on
 * RevQueue and reach Dispatch through CY_DelRevQueue; outgoing payloads are framed onto SedQueue
 * by CY_AddSedQueue and leave through CY_DelSedQueue. The flags in the global FCtrl decide what is
 * read, which notice a closed connection gives and whether a reconnection follows. Tests move game
 * time with clock.Advance, while socket events take real time and are waited for with PumpUntil. A
 * test that needs the peer calls Connect before it sends or closes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <utility>

#include "NetFixture.h"
#include "net/FrameCutter.h"
#include "net/ProtocolKeys.h"
#include "shell/GameLink.h"
#include "support/GameServerPeer.h"

namespace {

using testsupport::GameServerPeer;

// 該分流人數己達上限,請換其他分流
const std::string kLineFullText =
    "\xb8\xd3\xa4\xc0\xac\x79\xa4\x48\xbc\xc6\xa4\x76\xb9\x46\xa4\x57\xad\xad\x2c\xbd\xd0\xb4\xab\xa8\xe4\xa5"
    "\x4c\xa4\xc0\xac\x79";
// 與Server連線中斷
const std::string kLinkLostText = "\xbb\x50\x53\x65\x72\x76\x65\x72\xb3\x73\xbd\x75\xa4\xa4\xc2\x5f";
// 無法與Server取得連繫
const std::string kCannotReachText =
    "\xb5\x4c\xaa\x6b\xbb\x50\x53\x65\x72\x76\x65\x72\xa8\xfa\xb1\x6f\xb3\x73\xc3\xb4";

// Adds a game server peer to the net fixture. Tests that need no traffic skip Connect and set the
// FCtrl flags by hand, then call the link's handlers directly.
class GameLinkTest : public NetFixture {
 protected:
  // Waits for both ends: the client must have seen the connection, and the server must have
  // accepted it before a test sends or closes from the peer's side. A failed ASSERT here leaves
  // only this helper, so the calling test still runs on.
  void Connect() {
    link->Open("127.0.0.1", peer.Port());
    ASSERT_TRUE(PumpUntil([&] { return FCtrl->Connected == 1; }));
    ASSERT_TRUE(peer.Server().WaitForAccepted(1));
  }
  // Sends the whole send queue, one frame per 50 ms of game time.
  void DrainSendQueue() {
    // The limit is in real time because the loop itself moves game time; a peer that stops reading
    // would otherwise keep it running forever.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!link->SedQueue.empty() && std::chrono::steady_clock::now() < end) {
      const size_t headBefore = link->SedQueue.front().size();
      const size_t countBefore = link->SedQueue.size();
      clock.Advance(TGameLink::kSendIntervalMs);
      link->CY_DelSedQueue();
      platform::TcpSocket::PollAll();
      // Progress is a frame gone or a shorter head after a partial send. The count is compared
      // first: if it is unchanged the queue still has a head, so front() is not called on an empty
      // queue.
      const bool progress =
          link->SedQueue.size() != countBefore || link->SedQueue.front().size() != headBefore;
      // With nothing sent, real time has to pass for the peer to read and make room; moving game
      // time alone does not help.
      if (!progress) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  // gtest builds a new fixture for each test, so every test has its own peer. A test that
  // reconnects comes back to this same one, on the same port.
  GameServerPeer peer;
};

TEST_F(GameLinkTest, ConnectRecordsAddresses) {
  Connect();
  EXPECT_EQ(FCtrl->ServerAddress, "127.0.0.1");
  EXPECT_EQ(FCtrl->LocalAddress, "127.0.0.1");
  // The literal is split before 127 because a hex escape takes every hex digit that follows it, so
  // \x74 would swallow the digits of the address.
  EXPECT_TRUE(
      Memo1.Contains("\xb3\x73\xa4\x4a\x53\x65\x72\x76\x65\x72\x20\x50\x6f\x72\x74"
                     "127.0.0.1"));
}

TEST_F(GameLinkTest, FramesAreCutFromTheStream) {
  Connect();
  // Two frames in one write.
  peer.SendPlain(GameServerPeer::Frame("\x02\x01one") + GameServerPeer::Frame("\x02\x02two"));
  // Both frames have to come out even if one read delivers them together, and in the order they
  // were sent.
  ASSERT_TRUE(PumpUntil([&] { return link->RevQueue.size() == 2; }));
  EXPECT_EQ(link->RevQueue[0], "\x02\x01one");
  EXPECT_EQ(link->RevQueue[1], "\x02\x02two");
  link->RevQueue.clear();

  // A frame split over two reads is queued when its last byte arrives.
  const std::string frame = GameServerPeer::Frame("\x05\x03split");
  // The frame is 11 bytes, a 4-byte header and 7 of payload, so this piece ends two bytes into the
  // payload.
  peer.SendPlain(frame.substr(0, 6));
  // Waiting until the six bytes are in the buffer keeps the two writes apart; sent back to back
  // they could arrive in one read, and the split would not be tested.
  ASSERT_TRUE(PumpUntil([&] { return FCtrl->RecvBuffer.size() == 6; }));
  EXPECT_TRUE(link->RevQueue.empty());
  peer.SendPlain(frame.substr(6));
  ASSERT_TRUE(PumpUntil([&] { return link->RevQueue.size() == 1; }));
  EXPECT_EQ(link->RevQueue[0], "\x05\x03split");
  link->RevQueue.clear();

  // Garbage before a frame is skipped two bytes at a time.
  peer.SendPlain("ga" + std::string("\x00\x00", 2) + GameServerPeer::Frame("\x07\x01"));
  // Four bytes of garbage take two skips and land on the header. An odd number would step over the
  // header's first byte and the frame would be missed.
  ASSERT_TRUE(PumpUntil([&] { return link->RevQueue.size() == 1; }));
  EXPECT_EQ(link->RevQueue[0], "\x07\x01");
  EXPECT_TRUE(FCtrl->RecvBuffer.empty());
}

TEST_F(GameLinkTest, OneFrameLeavesPerFiftyMilliseconds) {
  Connect();
  link->CY_AddSedQueue("\x10\x01");
  link->CY_AddSedQueue("\x10\x02");
  link->CY_AddSedQueue("\x10\x03");
  // Traced from the first send: calls 0 and 49 ms later send nothing, and the one at 50 ms sends
  // the second frame. The refused calls must not restart the interval, or the call at 50 ms would
  // come only 1 ms after the last one.
  clock.Advance(50);
  link->CY_DelSedQueue();
  EXPECT_EQ(link->SedQueue.size(), 2u);
  link->CY_DelSedQueue();
  clock.Advance(49);
  link->CY_DelSedQueue();
  EXPECT_EQ(link->SedQueue.size(), 2u);
  clock.Advance(1);
  link->CY_DelSedQueue();
  EXPECT_EQ(link->SedQueue.size(), 1u);
  DrainSendQueue();
  ASSERT_TRUE(peer.WaitForPayloads(3));
  EXPECT_EQ(peer.Payloads(), (std::vector<std::string>{"\x10\x01", "\x10\x02", "\x10\x03"}));
}

TEST_F(GameLinkTest, PartialSendKeepsTheRemainderAtTheHead) {
  Connect();
  // The peer stops reading until the system buffers fill and a send takes only part of a frame.
  peer.Server().SetReading(false);
  const std::string big(65535, 'b');
  size_t added = 0;
  bool partial = false;
  // The size of the system buffers is not known, so frames are added until one is cut short. The
  // cap of 2000 frames, about 131 MB, ends the test if that never happens.
  while (added < 2000 && !partial) {
    link->CY_AddSedQueue(big);
    ++added;
    clock.Advance(50);
    link->CY_DelSedQueue();
    // An untouched entry is the payload plus its 4-byte header, 65,539 bytes; a shorter head means
    // part of it has left. The queue is empty when the frame went out whole.
    partial = !link->SedQueue.empty() && link->SedQueue.front().size() < big.size() + 4;
  }
  ASSERT_TRUE(partial);
  peer.Server().SetReading(true);
  DrainSendQueue();
  ASSERT_TRUE(link->SedQueue.empty());
  ASSERT_TRUE(peer.WaitForPayloads(added));
  // Comparing every payload shows that the remainder continued at the right byte: one lost or
  // repeated byte would shift the framing of what follows.
  EXPECT_EQ(peer.Payloads(), std::vector<std::string>(added, big));
}

TEST_F(GameLinkTest, SendWithoutConnectionKeepsTheFrame) {
  link->CY_AddSedQueue("\x10\x01");
  // The send interval has passed, so the missing connection is the only thing holding the frame
  // back.
  clock.Advance(50);
  link->CY_DelSedQueue();
  EXPECT_EQ(link->SedQueue.size(), 1u);
}

TEST_F(GameLinkTest, OversizedPayloadIsRefused) {
  // One byte more than the two-byte length field can hold. The payload is dropped before it
  // reaches the queue, and the log gives its size.
  link->CY_AddSedQueue(std::string(65536, 'x'));
  EXPECT_TRUE(link->SedQueue.empty());
  EXPECT_TRUE(Memo1.Contains("65536"));
}

TEST_F(GameLinkTest, DispatchLimitsHoldAndErrors) {
  FCtrl->InWorld = 1;  // where every message is read
  std::vector<std::string> seen;
  // Dispatch gets the first byte as the family and the rest as payload; the two are joined again
  // here to compare whole messages. Family 7 stands for a handler that fails, family 12 for one
  // that sets the hold.
  link->Dispatch = [&](uint8_t family, const std::string& payload) {
    seen.push_back(std::string(1, static_cast<char>(family)) + payload);
    if (family == 7) throw std::runtime_error("bad");
    if (family == 12) FCtrl->HoldState = 1;
  };

  // One call takes at most 50 messages, so 10 of the 60 wait for the next call.
  for (int i = 0; i < 60; ++i) link->CY_AddRevQueue("\x02\x01");
  link->CY_DelRevQueue();
  EXPECT_EQ(seen.size(), 50u);
  EXPECT_EQ(link->RevQueue.size(), 10u);
  link->RevQueue.clear();
  seen.clear();

  // An empty payload is removed without dispatch and does not stop the queue; a throwing dispatch
  // is logged and the rest still run.
  link->CY_AddRevQueue("");
  link->CY_AddRevQueue("\x07\x09zz");
  link->CY_AddRevQueue("\x02\x02");
  link->CY_DelRevQueue();
  EXPECT_EQ(seen, (std::vector<std::string>{"\x07\x09zz", "\x02\x02"}));
  EXPECT_TRUE(Memo1.Contains("error: 7,\x07\x09zz"));
  EXPECT_TRUE(link->RevQueue.empty());
  seen.clear();

  // Dispatch stops as soon as the hold is set and does not start while it stays set.
  link->CY_AddRevQueue("\x02\x03");
  link->CY_AddRevQueue("\x0C\x01");
  link->CY_AddRevQueue("\x02\x04");
  link->CY_DelRevQueue();
  // The message that sets the hold, family 0x0C, is itself dispatched, so two are seen and the
  // third stays queued until HoldState is cleared.
  EXPECT_EQ(seen.size(), 2u);
  link->CY_DelRevQueue();
  EXPECT_EQ(seen.size(), 2u);
  FCtrl->HoldState = 0;
  link->CY_DelRevQueue();
  EXPECT_EQ(seen.back(), "\x02\x04");
}

// Before the server accepts a login only the login's own messages are read: no own record, nothing
// about a player in the world. The acceptance, the world or a line switch lets everything through,
// and a new connection needs a new acceptance.
TEST_F(GameLinkTest, BeforeTheLoginIsAcceptedOnlyTheLoginRoadIsRead) {
  std::vector<std::string> seen;
  link->Dispatch = [&](uint8_t family, const std::string& payload) {
    seen.push_back(std::to_string(family) + "/" + std::to_string(payload.empty() ? 0 : uint8_t(payload[0])));
  };
  // Family and byte 0 of each message, and the names the dispatch above gives them.
  using Codes = std::vector<std::pair<int, int>>;
  const auto messages = [](const Codes& codes) {
    std::vector<std::string> out;
    // The braces make a string of these two characters; parentheses would make family copies of
    // sub.
    for (const auto& [family, sub] : codes) out.push_back(std::string{char(family), char(sub)});
    return out;
  };
  const auto names = [](const Codes& codes) {
    std::vector<std::string> out;
    for (const auto& [family, sub] : codes) out.push_back(std::to_string(family) + "/" + std::to_string(sub));
    return out;
  };
  // Family 1 is in both lists, so the filter has to look at the byte after the family too: 1/9 is
  // read before the login and 1/11 is not.
  const Codes worldCodes{{3, 0},  {4, 0},  {39, 64}, {65, 4}, {33, 1}, {91, 4}, {39, 13}, {1, 1},
                         {1, 11}, {1, 12}, {1, 34},  {1, 35}, {1, 39}, {1, 40}, {93, 1}};
  const Codes loginCodes{{0, 5},  {1, 9},  {1, 6},  {1, 10}, {1, 3},  {1, 14}, {1, 15},
                         {1, 18}, {1, 32}, {1, 37}, {9, 1},  {10, 4}, {17, 0}, {54, 1},
                         {56, 0}, {71, 2}, {77, 1}, {78, 1}, {87, 1}};
  const std::vector<std::string> world = messages(worldCodes), login = messages(loginCodes);
  // Alternates refused and accepted messages, so a refused one that stopped the queue would show
  // up as missing login messages. The 15 and 19 messages make 34, under the 50 a single
  // CY_DelRevQueue takes.
  auto deliver = [&] {
    seen.clear();
    for (size_t i = 0; i < world.size(); ++i) {
      link->CY_AddRevQueue(world[i]);
      if (i < login.size()) link->CY_AddRevQueue(login[i]);
    }
    for (size_t i = world.size(); i < login.size(); ++i) link->CY_AddRevQueue(login[i]);
    link->CY_DelRevQueue();
    return seen.size();
  };
  Connect();
  EXPECT_EQ(deliver(), login.size());
  EXPECT_EQ(seen, names(loginCodes));
  EXPECT_TRUE(Memo1.Contains("world messages before the login left unread, the first: 3/0"));

  const std::function<void()> states[] = {[] { FCtrl->LoginAccepted = 1; }, [] { FCtrl->InWorld = 1; },
                                          [this] { windows.lineSwitching = true; }};
  // Each state is cleared again before the next, which shows that any one of the three is enough
  // by itself.
  for (const auto& enter : states) {
    enter();
    EXPECT_EQ(deliver(), world.size() + login.size());
    FCtrl->LoginAccepted = 0;
    FCtrl->InWorld = 0;
    windows.lineSwitching = false;
  }

  // A flood of refused messages is taken at the pace of the others.
  for (int i = 0; i < 60; ++i) link->CY_AddRevQueue(world[0]);
  link->CY_DelRevQueue();
  EXPECT_EQ(link->RevQueue.size(), 10u);
  link->RevQueue.clear();

  // The acceptance belongs to its connection.
  FCtrl->LoginAccepted = 1;
  peer.CloseClient();
  ASSERT_TRUE(PumpUntil([&] { return FCtrl->Connected == 0; }));
  Connect();
  EXPECT_EQ(FCtrl->LoginAccepted, 0);
  EXPECT_EQ(deliver(), login.size());
}

TEST_F(GameLinkTest, ClosedBeforeLoginShowsLineFull) {
  Connect();
  // Left in the queue to show that the disconnect empties it, so a later connection does not begin
  // with a stale message.
  link->CY_AddSedQueue("\x01\x01");
  peer.CloseClient();
  ASSERT_TRUE(PumpUntil([&] { return FCtrl->Connected == 0; }));
  EXPECT_EQ(windows.noticeLines, std::vector<std::string>{kLineFullText});
  EXPECT_EQ(FCtrl->LinkLost, 1);
  EXPECT_EQ(windows.transitions, std::vector<int>{1});
  EXPECT_TRUE(link->SedQueue.empty());
}

TEST_F(GameLinkTest, LostInTheWorldReconnectsAndLogsInAgain) {
  Connect();
  FCtrl->LoggedIn = 1;
  FCtrl->InWorld = 1;
  FCtrl->AutoReconnect = 1;
  // The password is stored XORed with kPasswordKey; the login confirm must receive it back in
  // plain form, as "secret".
  FCtrl->SavedPassword = TFCtrl::XorStream("secret", protocol_keys::kPasswordKey);
  reconnectPort = peer.Port();
  windows.lineSwitching = false;
  // The reconnection asks for the fixed game port, which is checked here, but the peer listens on
  // a port of its own, so the socket is opened there instead.
  FCtrl->Hooks.OpenGameSocket = [&](const std::string& address, uint16_t port) {
    EXPECT_EQ(port, protocol_keys::kGamePort);
    link->Open(address, peer.Port());
  };
  // The login window's confirm sends the login message with the typed password.
  windows.Wire(link->Hooks);
  link->Hooks.ConfirmLogin = [&](const std::string& password) {
    windows.loginPasswords.push_back(password);
    link->CY_AddSedQueue("\x01\x01" + password);
  };
  // One message in each direction: the disconnect drops what was waiting to be sent but keeps what
  // was received, which can still be dispatched.
  link->CY_AddSedQueue("\x10\x01");
  link->CY_AddRevQueue("\x02\x01");

  peer.CloseClient();
  ASSERT_TRUE(PumpUntil([&] { return FCtrl->Connected == 0; }));
  EXPECT_EQ(windows.noticeLines, std::vector<std::string>{kLinkLostText});
  EXPECT_GE(FCtrl->ReconnectWait, 60000u);
  EXPECT_LE(FCtrl->ReconnectWait, 239000u);
  EXPECT_EQ(FCtrl->ReconnectPending, 1);
  EXPECT_TRUE(link->SedQueue.empty());
  EXPECT_EQ(link->RevQueue.size(), 1u);

  // One millisecond short of the wait nothing is opened; at exactly ReconnectWait the socket
  // opens.
  clock.Advance(FCtrl->ReconnectWait - 1);
  FCtrl->CheckReconnect();
  EXPECT_FALSE(socket.Active());
  clock.Advance(1);
  FCtrl->CheckReconnect();
  EXPECT_TRUE(socket.Active());
  ASSERT_TRUE(PumpUntil([&] { return FCtrl->Connected == 1; }));
  EXPECT_EQ(FCtrl->ReconnectPending, 0);
  EXPECT_EQ(windows.resets, std::vector<int>{1});
  // The login is confirmed on connecting, without the player, and its message is the one the peer
  // receives in the end.
  EXPECT_EQ(windows.loginPasswords, std::vector<std::string>{"secret"});
  DrainSendQueue();
  ASSERT_TRUE(peer.WaitForPayloads(1));
  EXPECT_EQ(peer.Payloads().back(), "\x01\x01secret");
}

TEST_F(GameLinkTest, WhenADisconnectArmsTheReconnection) {
  struct Case {
    const char* name;
    uint8_t autoReconnect;
    int noticeKind;
    bool serverListVisible;
    uint8_t pending;
  };
  // Each later row changes one thing from the first, which arms the reconnection, so a failure
  // points at that condition.
  const Case cases[] = {
      {"automatic reconnection on", 1, 0, false, 1},
      {"automatic reconnection off", 0, 0, false, 0},
      {"reason that forbids reconnecting", 1, 17, false, 0},
      {"server list showing", 1, 0, true, 0},
  };
  for (const auto& c : cases) {
    // A new TFCtrl and new windows keep the flags of one case out of the next; the hooks are wired
    // again for the replaced windows.
    FCtrl = std::make_unique<TFCtrl>();
    windows = FakeWindows{};
    windows.Wire(link->Hooks);
    windows.noticeKind = c.noticeKind;
    windows.serverListVisible = c.serverListVisible;
    FCtrl->Connected = 1;
    FCtrl->LoggedIn = 1;
    FCtrl->InWorld = 1;
    FCtrl->AutoReconnect = c.autoReconnect;
    link->ClientSocket1Disconnect();
    EXPECT_EQ(FCtrl->ReconnectPending, c.pending) << c.name;
    // LinkLost is set in every case, so it does not by itself mean that a reconnection will
    // follow; ReconnectPending does.
    EXPECT_EQ(FCtrl->LinkLost, 1) << c.name;
  }
}

TEST_F(GameLinkTest, DisconnectDuringALineSwitchStopsEarly) {
  FCtrl->Connected = 1;
  FCtrl->LoggedIn = 1;
  FCtrl->InWorld = 1;
  windows.lineSwitching = true;
  link->CY_AddSedQueue("\x10\x01");
  // During a line switch the old connection is expected to close: no notice is shown, and
  // Connected stays 1.
  link->ClientSocket1Disconnect();
  EXPECT_TRUE(windows.noticeLines.empty());
  EXPECT_EQ(link->SedQueue.size(), 1u);  // kept for the new line
  EXPECT_EQ(FCtrl->Connected, 1);
}

TEST_F(GameLinkTest, ReconnectRetriesAfterEachWait) {
  FCtrl->LinkLost = 1;
  FCtrl->ReconnectPending = 1;
  FCtrl->ReconnectStart = clock.TickCount();
  FCtrl->ReconnectWait = 60000;
  int opened = 0;
  // The hook counts the attempts and opens nothing, so no connection ever clears ReconnectPending
  // and the retries go on.
  FCtrl->Hooks.OpenGameSocket = [&](const std::string&, uint16_t) { ++opened; };
  clock.Advance(60000);
  FCtrl->CheckReconnect();
  EXPECT_EQ(opened, 1);
  // An attempt restarts the wait at once, so the call right after it opens nothing, and the next
  // attempt comes only after the new wait.
  EXPECT_EQ(FCtrl->ReconnectStart, clock.TickCount());
  EXPECT_GE(FCtrl->ReconnectWait, 60000u);
  EXPECT_LE(FCtrl->ReconnectWait, 239000u);
  FCtrl->CheckReconnect();
  EXPECT_EQ(opened, 1);
  clock.Advance(FCtrl->ReconnectWait);
  FCtrl->CheckReconnect();
  EXPECT_EQ(opened, 2);
}

TEST_F(GameLinkTest, SocketErrorShowsCannotReach) {
  // The server is destroyed at the end of the block and only its port number is kept, so nothing
  // listens there when the link opens it.
  uint16_t deadPort;
  {
    testsupport::TcpTestServer closed;
    deadPort = closed.Port();
  }
  link->Open("127.0.0.1", deadPort);
  ASSERT_TRUE(PumpUntil([&] { return !windows.noticeLines.empty(); }));
  EXPECT_EQ(windows.noticeLines.back(), kCannotReachText);
  EXPECT_FALSE(socket.Active());
  EXPECT_EQ(FCtrl->LinkLost, 1);

  // An address that cannot be resolved is reported the same way.
  windows.noticeLines.clear();
  link->Open("", deadPort);
  ASSERT_TRUE(PumpUntil([&] { return !windows.noticeLines.empty(); }));
  EXPECT_EQ(windows.noticeLines.back(), kCannotReachText);

  windows.noticeLines.clear();
  windows.noticeVisible = false;
  windows.serverListVisible = true;
  link->Open("127.0.0.1", deadPort);
  // Waits for the socket to close because no notice is expected: with the server list showing, a
  // failed connection is not reported to the player.
  ASSERT_TRUE(PumpUntil([&] { return !socket.Active(); }));
  EXPECT_TRUE(windows.noticeLines.empty());
}

TEST_F(GameLinkTest, KeepAliveOnlyInTheWorld) {
  Connect();
  clock.Advance(120000);
  FCtrl->SendKeepAlive();
  EXPECT_TRUE(link->SedQueue.empty());

  FCtrl->InWorld = 1;
  // Starts the interval at the present time, since 120,000 ms have already gone by outside the
  // world. At 59,999 ms nothing is queued, at 60,000 one message is.
  FCtrl->KeepAliveTime = clock.TickCount();
  clock.Advance(59999);
  FCtrl->SendKeepAlive();
  EXPECT_TRUE(link->SedQueue.empty());
  clock.Advance(1);
  FCtrl->SendKeepAlive();
  // The second call in the same millisecond adds nothing, because the first has restarted the
  // interval.
  FCtrl->SendKeepAlive();
  EXPECT_EQ(link->SedQueue.size(), 1u);
  DrainSendQueue();
  ASSERT_TRUE(peer.WaitForPayloads(1));
  EXPECT_EQ(peer.Payloads(), std::vector<std::string>{"\x5D\x01"});
}

}  // namespace

namespace {

TEST_F(GameLinkTest, AReceiveBufferLongerThanAnyFrameWithoutOneClosesAsASocketError) {
  Connect();
  // More garbage than one read event's framing passes can skip leaves more than the longest frame.
  FCtrl->RecvBuffer.Append(std::string(4 * TFrameCutter::kMaxPasses, '\x11'));
  // Appending to the buffer raises no event; these two bytes cause the read on which the framing
  // and the length check run.
  peer.SendPlain("\x11\x11");
  ASSERT_TRUE(PumpUntil([&] { return !socket.Active(); }));
  EXPECT_TRUE(FCtrl->RecvBuffer.empty());  // the next connection starts clean
  EXPECT_TRUE(Memo1.Contains("without a frame"));
  ASSERT_FALSE(windows.noticeLines.empty());
  EXPECT_EQ(windows.noticeLines.back(), kCannotReachText);
  EXPECT_EQ(FCtrl->Connected, 0);
}

}  // namespace
