// The alliance break through the started client's route: the break, then the chat input's channel.
#include <gtest/gtest.h>

#include <string>

#include "army/ArmySeams.h"
#include "army/CY_Organ.h"
#include "army/MR_Form.h"
#include "hud/Se_InputBar.h"
#include "missions/LH_ActivitySceneList.h"
#include "net/FConnect.h"
#include "support/ShellFixture.h"
#include "widgets/Se_UIHandler.h"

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

// The army window's mission button opens the activity guide, or brings an open one to the top.
TEST_F(ArmyRoutes, TheMissionButtonBringsTheActivityGuideToTheTop) {
  StartUp();
  ASSERT_TRUE(LH_ActivitySceneList && Se_UIHandler && army_seams::WindowHooks.ShowArmyActivities);
  for (const bool open : {false, true}) {
    SCOPED_TRACE(open ? "guide open" : "guide closed");
    LH_ActivitySceneList->Hide();
    if (open) LH_ActivitySceneList->Show();
    Se_UIHandler->ActivateWindow(MR_ArmyForm.get(), true);
    ASSERT_NE(Se_UIHandler->Windows.back(), LH_ActivitySceneList.get());
    army_seams::WindowHooks.ShowArmyActivities();
    EXPECT_TRUE(LH_ActivitySceneList->Visible);
    EXPECT_EQ(Se_UIHandler->Windows.back(), LH_ActivitySceneList.get());
  }
}

}  // namespace
