// The main form's tick drives the game connection: received frames are dispatched, the keep-alive
// is queued and sent, all through the form's own socket and queues.
#include <gtest/gtest.h>

#include "NetFixture.h"
#include "net/FConnect.h"
#include "support/GameServerPeer.h"
#include "support/ShellFixture.h"

namespace {

class MainFormNetwork : public testsupport::ShellFixture {};

TEST_F(MainFormNetwork, TheTickSendsAndDispatches) {
  StartUp();
  auto& clock = platform::FakeClockOf(*platform);
  testsupport::GameServerPeer peer;
  ASSERT_EQ(MainGameLink, &form->GameLink);
  SendGate = 1;  // the server list opens it with the socket when the player picks a server
  form->GameLink.Open("127.0.0.1", peer.Port());
  ASSERT_TRUE(PumpUntil([&] { return FCtrl->Connected == 1; }));
  ASSERT_TRUE(peer.Server().WaitForAccepted(1));

  // The server's answer to the server choice, dispatched on the next tick.
  peer.SendFrame("\x01\x09\x04\x02");
  ASSERT_TRUE(PumpUntil([&] { return form->GameLink.RevQueue.size() == 1; }));
  form->DXTimer1Timer();
  EXPECT_EQ(FCtrl->ServerNumber, 4);
  EXPECT_EQ(FCtrl->LineNumber, 2);

  // In the world the keep-alive is queued after 60 s and leaves on a later tick.
  FCtrl->InWorld = 1;
  FCtrl->KeepAliveTime = clock.TickCount();
  clock.Advance(60000);
  form->DXTimer1Timer();
  clock.Advance(50);
  form->DXTimer1Timer();
  ASSERT_TRUE(peer.WaitForPayloads(1));
  EXPECT_EQ(peer.Payloads(), std::vector<std::string>{"\x5D\x01"});
  SendGate = 0;
}

}  // namespace
