// The friendship-item window: the friend list, the item slot and the 14/6 it sends.
#include <gtest/gtest.h>

#include "ChatFixture.h"
#include "items/ThingManage.h"
#include "social/MS_AddFriendlyForm.h"
#include "social/MS_ItemImg.h"
#include "tables/FItem.h"
#include "tables/TableFixtures.h"
#include "tables/TableRows.h"
#include "widgets/BK_BiImgList.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/ItemHooks.h"
#include "widgets/Se_Editor.h"

using namespace social_test;

namespace {

constexpr uint16_t kRose = 30101;

// Fixture with one known item, two pieces of it in bag slot 3, and three friends. The item tables,
// the item hooks and the flash line are set up before a test opens the window.
class FriendlyItem : public ChatTest {
 protected:
  void SetUp() override {
    ChatTest::SetUp();
    FItem = std::make_unique<TFItem>();
    // The item table holds a single record, so kRose is the only id it can resolve.
    FItem->LoadFromBytes(
        tables_test::WriteFile(table_rows::kItem, {tables_test::Record(table_rows::kItem, kRose)}));
    ThingManage = std::make_unique<TThingManage>();
    MsgFlash = std::make_unique<TCY_MsgFlash>();
    MS_AddFriendlyForm = std::make_unique<TMS_AddFriendlyForm>();
    ItemHooks.ServerNow = [] { return 46000.5; };  // the item's usable date (0) lies before it
    ItemHooks.FindItem = [](uint16_t id, rItemInfo&) { return id == kRose; };
    Carry(3, kRose, 2);
    // Ann is one point below the maximum of 999, Bo has reached it and is offline, and Cy is far
    // below. The rows appear in this order, starting at 0.
    for (const auto& [id, name, points, channel] :
         {std::tuple{11, "Ann", 998, 2}, std::tuple{12, "Bo", 999, 0}, std::tuple{13, "Cy", 10, 1}}) {
      rMR_FriendNumber f;
      f.Id = id;
      f.Name = name;
      f.Points = points;
      f.Channel = uint16_t(channel);
      MR_FriendForm->AddFriendRecord(f);
    }
    // The item is chosen before Show, which looks for it in the bag.
    MS_AddFriendlyForm->ItemNumber = kRose;
  }
  void TearDown() override {
    // The hooks are globals and would otherwise stay set for the tests that follow.
    ItemHooks.ServerNow = nullptr;
    ItemHooks.FindItem = nullptr;
    MS_AddFriendlyForm.reset();
    MsgFlash.reset();
    ThingManage.reset();
    FItem.reset();
    ChatTest::TearDown();
  }
  void Carry(int slot, uint16_t id, uint8_t count) {
    Player->BagItems[size_t(slot)].Record[0] = uint8_t(id);
    Player->BagItems[size_t(slot)].Record[1] = uint8_t(id >> 8);
    Player->BagItems[size_t(slot)].Record[2] = count;
  }
  std::string Flashed() const { return MsgFlash->Messages.empty() ? "" : MsgFlash->Messages.back().Text; }
};

TEST_F(FriendlyItem, ListsFriendsAndSendsTheFriendAndTheSlot) {
  MS_AddFriendlyForm->Show();
  ASSERT_TRUE(MS_AddFriendlyForm->Visible);
  EXPECT_EQ(MS_AddFriendlyForm->ItemSlot->Count, 2);
  const std::vector<std::string>& rows = MS_AddFriendlyForm->List->Lines;
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1].substr(rows[1].size() - B5("未上線").size()), B5("未上線"));
  EXPECT_EQ(rows[2].substr(0, 2), "Cy");

  // No row is selected yet, so this asks for a friend and sends nothing.
  MS_AddFriendlyForm->UseOnSelected();
  EXPECT_EQ(boxes.back(), B5("請選擇一位好友") + ",2000");
  // Bo already has 999 points, so the item is refused before anything is sent and would not be
  // wasted on him.
  MS_AddFriendlyForm->SelectRow(1);
  MS_AddFriendlyForm->UseOnSelected();
  EXPECT_EQ(Flashed(), B5("友好度已達最大值，無法使用該物品"));
  EXPECT_TRUE(sent.empty());
  MS_AddFriendlyForm->SelectRow(0);
  MS_AddFriendlyForm->UseOnSelected();
  // 14/6 carries the friend's id and the bag slot, here 11 and 3. The item id itself is not sent.
  EXPECT_EQ(sent, std::vector<std::string>{std::string("\x0E\x06", 2) + Le32(11) + "\x03"});
}

TEST_F(FriendlyItem, TheLastItemUsedEmptiesTheSlotAndOkDoesNothing) {
  MS_AddFriendlyForm->Show();
  // Stands in for the server taking the last piece: the bag slot is emptied while the window is
  // open, and RefreshItem has to notice.
  Carry(3, 0, 0);
  MS_AddFriendlyForm->RefreshItem();
  EXPECT_EQ(MS_AddFriendlyForm->ItemNumber, 0);
  EXPECT_EQ(MS_AddFriendlyForm->ItemSlot->ItemId(), 0);
  // A valid friend is selected, so the silence below is due to the missing item and not to a
  // missing choice.
  MS_AddFriendlyForm->SelectRow(0);
  MS_AddFriendlyForm->UseOnSelected();
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(boxes.empty());
}

TEST_F(FriendlyItem, NoWindowInAFight) {
  Player->InFight = 1;
  MS_AddFriendlyForm->Show();
  EXPECT_FALSE(MS_AddFriendlyForm->Visible);
  EXPECT_EQ(Flashed(), B5("戰鬥中，無法使用。"));
}

TEST_F(FriendlyItem, TheSlotNeitherDragsNorMarks) {
  MS_AddFriendlyForm->Show();
  TMS_ItemImg& slot = *MS_AddFriendlyForm->ItemSlot;
  slot.LeftMouseDown(0, 5, 5);
  EXPECT_FALSE(slot.Highlighted);
  EXPECT_FALSE(slot.Draggable);
  // The same click now marks the slot, which shows that the flag decides it and not the click
  // position.
  slot.HighlightAllowed = true;
  slot.LeftMouseDown(0, 5, 5);
  EXPECT_TRUE(slot.Highlighted);
}

}  // namespace
