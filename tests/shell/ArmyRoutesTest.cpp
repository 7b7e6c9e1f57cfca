// The alliance break through the started client's route: the break, then the chat input's channel.
#include <gtest/gtest.h>

#include <string>

#include "army/CY_Organ.h"
#include "hud/Se_InputBar.h"
#include "net/FConnect.h"
#include "support/ShellFixture.h"

namespace {

using ArmyRoutes = testsupport::ShellFixture;

// Only a break that leaves the own army without an alliance moves the input, and only off channel 7.
TEST_F(ArmyRoutes, ABrokenAllianceMovesTheChatInputOffTheAllianceChannel) {
  StartUp();
  ASSERT_TRUE(CY_OrganManage && Se_InputBar && FConnect);
  const struct {
    char Result;
    int32_t Before, After;
    uint32_t Alliance;  // the own alliance afterwards
  } cases[] = {{0, 7, 2, 0}, {0, 5, 5, 0}, {2, 7, 7, 9}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "result " << int(c.Result) << " on channel " << c.Before);
    CY_OrganManage->OwnOrgData.AllianceId = 9;
    CY_OrganManage->Armies = {{9, 10, 0, "", "", 1}};
    Se_InputBar->CurrentChannel = c.Before;
    FConnect->RevMsg(43, std::string{'\x03', c.Result});
    EXPECT_EQ(CY_OrganManage->OwnOrgData.AllianceId, c.Alliance);
    EXPECT_EQ(Se_InputBar->CurrentChannel, c.After);
  }
}

}  // namespace
