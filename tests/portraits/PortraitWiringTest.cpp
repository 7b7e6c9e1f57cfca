#include <gtest/gtest.h>

#include "characters/Horse.h"
#include "characters/PortraitFigure.h"
#include "platform/TempFolder.h"
#include "render/Se_CachePicDB.h"
#include "shell/FigureStartUp.h"
#include "support/PictureFixtures.h"
#include "tables/FItem.h"
#include "tables/FNpc.h"
#include "tables/TableFixtures.h"
#include "tables/TableRows.h"
#include "widgets/LH_ItemImage.h"
#include "widgets/LH_RoleImage.h"
#include "widgets/PortraitHooks.h"

namespace {

using namespace tables_test;

// The start-up gives the portraits the item table: picture number, class, grade, equipment
// position and the colour codes come from the right bytes of the real records.
class PortraitWiringTest : public TablesTest {
 protected:
  void SetUp() override {
    TablesTest::SetUp();
    std::string sword = Record(table_rows::kItem, 500);
    PutU8(sword, 21, 1);      // class: weapon
    PutU16(sword, 25, 77);    // picture number
    PutU8(sword, 53, 4);      // equipment position
    PutU32(sword, 131, 3);    // grade
    PutU32(sword, 59, 0x55);  // body set 1, dye group 1
    FItem = std::make_unique<TFItem>();
    FItem->LoadFromBytes(WriteFile(table_rows::kItem, {sword}));
    pictures_test::WriteFile(folder.Path() + "menu/skins/default/77.bmp",
                             pictures_test::SolidBmp24(2, 2, {7, 7, 7}));
    Se_CachePicDB = std::make_unique<TSe_CachePicDB>(64, 64, folder.Path());
    Se_CachePicDB->SetDefaultFolders("menu\\skins\\default\\", "menu\\skins2\\default\\");
    CreateFigureServices(nullptr);
  }
  void TearDown() override {
    FreeFigureServices();
    Se_CachePicDB.reset();
    FItem.reset();
    TablesTest::TearDown();
  }
  platformtest::TempFolder folder;
};

TEST_F(PortraitWiringTest, ItemIconsAndTrialClothesReadTheItemTable) {
  TLH_ItemImage icon;
  icon.SetItem(500, 2);
  EXPECT_EQ(icon.Picture, Se_CachePicDB->FindPicture("77"));
  EXPECT_EQ(icon.Record[13], 3);
  icon.SetItem(501, 2);
  EXPECT_EQ(icon.Picture, -1);

  TLH_RoleImage preview;
  std::vector<uint32_t> codes;
  PortraitHooks.UnpackDyeCode = [&](THumanLook&, uint32_t code, int slot, int) {
    EXPECT_EQ(slot, 4);
    codes.push_back(code);
  };
  preview.TryOnItem(500);
  EXPECT_EQ(preview.Figure().Equipment[4], 500);
  ASSERT_EQ(codes.size(), 5u);
  EXPECT_EQ(codes[0], 0x55u);
}

// A preview given a mount rides it: the horse of that NPC number with its height, drawn around the
// body; without one it stands on foot again.
TEST_F(PortraitWiringTest, AMountedPreviewRidesTheHorseOfItsNpc) {
  std::string horse = Record(table_rows::kNpc, 20);
  PutU16(horse, 18, 1040);  // body
  PutU16(horse, 113, 24);   // height over the saddle
  FNpc = std::make_unique<TFNpc>();
  FNpc->LoadFromBytes(WriteFile(table_rows::kNpc, {horse}));
  TLH_RoleImage preview(nullptr, -3);
  auto* figure = dynamic_cast<TPortraitFigure*>(&preview.Figure());
  ASSERT_NE(figure, nullptr);
  preview.Figure().MountNpc = 20;
  figure->DrawMount(false);
  const THuman& body = figure->Body();
  ASSERT_NE(body.Horse, nullptr);
  EXPECT_EQ(body.Horse->BodyId, 40);
  EXPECT_EQ(body.MountHeight, 24);
  EXPECT_TRUE(body.Riding && body.HasMount);
  EXPECT_EQ(body.PickIndex, -3);
  preview.Figure().MountNpc = 0;
  figure->DrawMount(true);
  EXPECT_EQ(body.Horse, nullptr);
  EXPECT_FALSE(body.Riding || body.HasMount);
  FNpc.reset();
}

}  // namespace
