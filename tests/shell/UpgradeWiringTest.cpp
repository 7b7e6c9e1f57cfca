// The general upgrade window wired into the started client: an upgrade item's use opens it on the
// chosen general with the item in its slot, and the server's 15/25 reaches it through the route.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "hud/CL_FNpcUpGradeForm.h"
#include "hud/LH_SuccessiveNpcUpgrade.h"
#include "items/ItemSeams.h"
#include "net/FConnect.h"
#include "support/ShellFixture.h"
#include "tables/FItem.h"
#include "tables/TableFixtures.h"
#include "tables/TableRows.h"
#include "widgets/HumanLook.h"
#include "widgets/LH_ItemImage.h"
#include "widgets/LH_RoleImage.h"
#include "widgets/Se_Editor.h"

namespace {

using testsupport::ShellFixture;

class UpgradeWiring : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    StartUp();
    RecordSends();
    ASSERT_TRUE(Player);
    ASSERT_TRUE(CL_FNpcUpGradeForm);
    for (const int slot : {1, 2}) {
      auto g = std::make_unique<TFollowNpc>(1900 + slot);
      g->Id = 10 + slot;
      g->Order = uint8_t(slot);
      g->GeneralState = 1;
      g->Present = 1;
      Player->Generals[size_t(slot)] = std::move(g);
    }
    Player->GeneralCount = 2;
    FItem = std::make_unique<TFItem>();
    FItem->LoadFromBytes(
        tables_test::WriteFile(table_rows::kItem, {tables_test::Record(table_rows::kItem, 32001)}));
    TItemBytes& item = Player->BagItems[4].Record;
    item[0] = 0x01, item[1] = 0x7D, item[2] = 3;  // item 32001, three of them
  }
  void TearDown() override {
    FItem.reset();
    ShellFixture::TearDown();
  }
};

TEST_F(UpgradeWiring, AnUpgradeItemOpensTheWindowOnTheChosenGeneralWithTheItem) {
  ASSERT_TRUE(item_seams::OwnerHooks.Open);
  item_seams::OwnerHooks.Open(item_seams::TUseWindow::GeneralUpgrade, 2, 4);
  EXPECT_TRUE(CL_FNpcUpGradeForm->Visible);
  EXPECT_EQ(CL_FNpcUpGradeForm->ShownOrder, 2);
  EXPECT_EQ(CL_FNpcUpGradeForm->ShownGeneral(), Player->Generals[2].get());
  EXPECT_EQ(CL_FNpcUpGradeForm->ItemSlot->ItemId(), 32001);
}

// The refusal flag is the message's third byte: a route that dropped the family byte never saw it.
TEST_F(UpgradeWiring, ShortCurrencyStopsARunningSeriesThroughTheRoute) {
  TCL_FNpcUpGradeForm& form = *CL_FNpcUpGradeForm;
  form.SelectGeneral(1);
  form.Show();
  form.ToggleSeries();
  form.Series->TriesBox->SetText("5");
  form.StartSeries();
  ASSERT_TRUE(form.Series->Running());
  FConnect->RevMsg(15, std::string("\x19\x00", 2));
  EXPECT_TRUE(form.Series->Running()) << "flag 0: nothing short";
  FConnect->RevMsg(15, std::string("\x19\x01", 2));
  EXPECT_FALSE(form.Series->Running());
}

// 15/21 brings a general's aura: the open upgrade window's preview of that general shows it.
TEST_F(UpgradeWiring, TheServersAuraOfAGeneralShowsInTheOpenPreview) {
  Player->Id = 4321;
  TCL_FNpcUpGradeForm& form = *CL_FNpcUpGradeForm;
  form.SelectGeneral(1);
  form.Show();
  ASSERT_TRUE(form.Visible);
  const std::string aura =
      std::string("\x15") + std::string("\xE1\x10\x00\x00", 4) + std::string("\x0B\x00", 2) + "\x07";
  FConnect->RevMsg(15, aura);  // player 4321, general 11, aura 7
  EXPECT_EQ(Player->Generals[1]->AuraIndex, 7);
  EXPECT_EQ(form.Preview->Figure().Aura, 7);
}

}  // namespace
