// The role-counter gain notice from the test server peer: message 8/12 travels the real socket,
// framing, receive queue and dispatcher of the started main form to the rising notice line.
#include <gtest/gtest.h>

#include <string>

#include "NetFixture.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "support/GameServerPeer.h"
#include "support/ShellFixture.h"
#include "widgets/CY_MsgFlash.h"

namespace {

std::string Le(uint32_t v, int bytes) {
  std::string s;
  for (int i = 0; i < bytes; ++i) s += static_cast<char>(v >> (8 * i));
  return s;
}

class RoleCountGainEndToEnd : public testsupport::ShellFixture {};

TEST_F(RoleCountGainEndToEnd, TheNoticeRisesWithTheCounterNameAndAmount) {
  // Counter 3 (text 9001) and the game texts of its name and of the gain template.
  folder.WriteFile("Data/RoleCount_Info_C.dat",
                   Le(1, 4) + Le(3, 2) + Le(500, 4) + Le(0, 4) + Le(1, 1) + Le(9001, 2));
  const std::string name = "江湖聲望", gain = "%s 增加 %d 點";
  folder.WriteFile("Data/TextData_C.dat", Le(2, 4) + Le(9001, 4) + Le(static_cast<uint32_t>(name.size()), 2) +
                                              name + Le(4509, 4) + Le(static_cast<uint32_t>(gain.size()), 2) +
                                              gain);
  StartUp();
  testsupport::GameServerPeer peer;
  SendGate = 1;
  form->GameLink.Open("127.0.0.1", peer.Port());
  ASSERT_TRUE(PumpUntil([&] { return FCtrl->Connected == 1; }));
  ASSERT_TRUE(peer.Server().WaitForAccepted(1));
  FCtrl->SetInWorld(true);

  peer.SendFrame(std::string("\x08\x0C\x01", 3) + Le(3, 2) + Le(25, 2));
  ASSERT_TRUE(PumpUntil([&] { return form->GameLink.RevQueue.size() == 1; }));
  form->DXTimer1Timer();
  ASSERT_TRUE(MsgFlash);
  ASSERT_EQ(MsgFlash->Messages.size(), 1u);
  EXPECT_EQ(MsgFlash->Messages[0].Text, B5("江湖聲望 增加 25 點"));
  SendGate = 0;
}

}  // namespace
