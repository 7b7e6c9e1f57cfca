// The server's feature switches (1/15) through the started client: every byte the switches apply
// reaches its windows, and the upgrade windows and the wardrobe follow their bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "hud/CL_FNpcUpGradeForm.h"
#include "hud/LH_SuccessiveNpcUpgrade.h"
#include "items/CL_FittingRoom.h"
#include "items/CL_Register.h"
#include "items/LH_CarryOnBank.h"
#include "items/LH_EQUpgrade.h"
#include "items/LH_SpecialIntension.h"
#include "items/MS_PersonTrashCan.h"
#include "net/FConnect.h"
#include "shell/FuncsManage.h"
#include "support/ShellFixture.h"
#include "trade/CC_QuickBuyForm.h"
#include "trade/ThingSaleForm.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_FixedButton.h"

namespace {

// 1/15 with every byte on but the given ones.
std::string FlagsOffFor(std::vector<size_t> off) {
  // The block is the sub-code 15 and 51 flag bytes, so flag n lies at index n + 1: switching off
  // byte 5 clears p[6].
  std::string p(52, '\1');
  p[0] = 15;
  for (const size_t byte : off) p[byte + 1] = 0;
  return p;
}

class FeatureSwitchWindows : public testsupport::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    StartUp();
    // The tests dereference these globals without asking again, so a window that start-up did not
    // create must stop the test here.
    ASSERT_TRUE(FConnect && FuncsManage && LH_EQUpgrade && CL_FNpcUpGradeForm && CL_FittingRoom);
  }
};

TEST_F(FeatureSwitchWindows, EveryAppliedByteHasItsEffect) {
  const auto& order = TFuncsManage::kApplyOrder;
  for (size_t byte = 0; byte < TFuncsManage::kFlagBytes; ++byte) {
    // The check works both ways: a byte in kApplyOrder must have a callback, and a byte outside it
    // must have none.
    const bool applied = std::find(std::begin(order), std::end(order), byte) != std::end(order);
    EXPECT_EQ(bool(FuncsManage->Windows.ApplyByte[byte]), applied) << "byte " << byte;
  }
}

TEST_F(FeatureSwitchWindows, TheUpgradeWindowsAndTheWardrobeFollowTheirBytes) {
  TLH_EQUpgrade& upgrade = *LH_EQUpgrade;
  TCL_FNpcUpGradeForm& general = *CL_FNpcUpGradeForm;
  TCL_FittingRoom& wardrobe = *CL_FittingRoom;
  const struct {
    bool on;
    // With the switches off, the general's OK button stands at (kWidth - 72) / 2, which leaves
    // equal margins beside a width of 72; with them on it moves to 59.
    int32_t okX, resetX, generalOkX;
  } cases[] = {{false, 71, 188, (TCL_FNpcUpGradeForm::kWidth - 72) / 2}, {true, 51, 208, 59}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.on ? "on" : "off");
    // The panel, the series list and the third tab are opened before each message. The off case
    // then shows that they are closed, and the on case that they are left as they were.
    upgrade.SpecialPanel->Visible = true;
    general.Series->Visible = true;
    wardrobe.SelectTab(3);
    // Bytes 5, 6 and 30 go off in one message, so this test does not tell which byte moved which
    // window.
    FConnect->RevMsg(1, c.on ? FlagsOffFor({}) : FlagsOffFor({5, 6, 30}));
    EXPECT_EQ(upgrade.OkButton->X, c.okX);
    EXPECT_EQ(upgrade.OkButton->Y, 517);
    EXPECT_EQ(upgrade.ResetButton->X, c.resetX);
    EXPECT_EQ(upgrade.SpecialButton->Visible, c.on);
    EXPECT_EQ(upgrade.SpecialPanel->Visible, c.on) << "the panel goes with the switch, never comes";
    EXPECT_EQ(general.OkButton->X, c.generalOkX);
    EXPECT_EQ(general.OkButton->Y, 396);
    EXPECT_EQ(general.SeriesButton->Visible, c.on);
    EXPECT_EQ(general.Series->Visible, c.on);
    EXPECT_EQ(wardrobe.TabButtons[3]->Visible, c.on);
    EXPECT_EQ(wardrobe.CurrentTab, c.on ? 3 : 1) << "the third page gives way to the first";
  }
}

TEST_F(FeatureSwitchWindows, TheEquipmentWindowsServicesCloseWithTheirBytes) {
  ASSERT_TRUE(LH_HireBankForm && CL_Register && MS_PersonTrashCan && ThingSaleForm && CC_QuickBuyForm);
  const struct {
    size_t byte;
    // The windows have different classes, so the table holds base pointers; the globals keep the
    // ownership.
    TSe_GrBasic* window;
    const char* name;
  } cases[] = {{7, LH_HireBankForm.get(), "rental"},
               {8, CL_Register.get(), "escort"},
               {9, MS_PersonTrashCan.get(), "trash can"},
               {10, ThingSaleForm.get(), "grocer"},
               {17, CC_QuickBuyForm.get(), "quick buy"}};
  for (const auto& c : cases) {
    // All five windows are shown again for each case. A byte that closes a neighbour's window, or
    // none at all, is therefore noticed, and nothing carries over from the case before.
    for (const auto& other : cases) other.window->Visible = true;
    FConnect->RevMsg(1, FlagsOffFor({c.byte}));
    // Exactly one window may be hidden: the one whose byte is off in this message.
    for (const auto& other : cases)
      EXPECT_EQ(other.window->Visible, other.byte != c.byte)
          << other.name << " with byte " << c.byte << " off";
  }
}

}  // namespace
