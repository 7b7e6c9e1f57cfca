// The item icons through the real main form: events go in as the window system delivers them, frames
// are real ticks, and the item manager's requests come out.
#include <gtest/gtest.h>

#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "support/PictureFixtures.h"
#include "support/ShellFixture.h"
#include "widgets/ItemHooks.h"
#include "widgets/ItemScenario.h"
#include "widgets/Se_Editor.h"

namespace {

class ItemEndToEnd : public testsupport::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    // Written before StartUp, so picture 1000, which both table items use, is already in the skin
    // folder when the client looks for it.
    const auto bmp = pictures_test::SolidBmp24(32, 32, {200, 120, 40});
    folder.WriteFile("menu/skins/default/1000.bmp", std::string(bmp.begin(), bmp.end()));
    StartUp();
    ASSERT_TRUE(ThingManage);
    FCtrl->SetInWorld(true);
    // A two-item table instead of the data folder's.
    ItemHooks.FindItem = [](uint16_t id, rItemInfo& out) {
      if (id != 4 && id != 1) return false;
      out = rItemInfo{};
      out.Picture = 1000;
      out.Class = id == 4 ? 16 : 1;
      out.EquipSlot = id == 4 ? 0 : 1;
      out.MaxStack = id == 4 ? 50 : 1;
      return true;
    };
    ASSERT_TRUE(Player && FConnect);
    SendGate = 1;
    FConnect->SendQueue = [this](const std::string& message) {
      // The test for an empty message comes first because the next one reads its first byte.
      // Messages of other types are dropped, so the log holds item requests alone.
      if (!message.empty() && uint8_t(message[0]) == 23)
        sent.push_back(item_scenario::SentItemRequest(message));
    };
    item_scenario::FillSampleSlots(*Player);
    bag = std::make_unique<item_scenario::BagWindow>();
    bag->Refill();
  }
  void TearDown() override {
    // The bag window goes first, while everything the base fixture started still exists.
    bag.reset();
    ShellFixture::TearDown();
  }
  item_scenario::Driver Driver() {
    // Each frame is one run of the form's own timer handler. The lambda captures the fixture, so a
    // driver must not outlive the test.
    return item_scenario::Driver{*form, [this](int frames) {
                                   for (int i = 0; i < frames; ++i) form->DXTimer1Timer();
                                 }};
  }

  std::unique_ptr<item_scenario::BagWindow> bag;
  std::vector<std::string> sent;
};

TEST_F(ItemEndToEnd, APlainDragMovesTheStackAndACtrlDragSplitsItThroughTheDialog) {
  item_scenario::Driver driver = Driver();
  bool carried = false;
  // The callback looks at the drag item in mid-drag, because after the release it is hidden again.
  driver.Drag(bag->CentreX(1), bag->CentreY(1), bag->CentreX(7), bag->CentreY(7), platform::ssLeft,
              [&] { carried = Se_DragItem->Visible && Se_DragItem->Dragging; });
  EXPECT_TRUE(carried);
  // The last three numbers are source slot, count and target slot: all 10 pieces go from slot 1 to
  // slot 7.
  EXPECT_EQ(sent, std::vector<std::string>{"10 1 10 7"});
  EXPECT_FALSE(Se_DragItem->Visible);

  // The first drag changed the icons and the log, so both are put back before the second one.
  bag->Refill();
  sent.clear();
  driver.Drag(bag->CentreX(1), bag->CentreY(1), bag->CentreX(2), bag->CentreY(2),
              platform::ssCtrl | platform::ssLeft);
  ASSERT_TRUE(CY_ThrowThingNumMenu->Visible);
  EXPECT_EQ(CY_ThrowThingNumMenu->Editor->Text, "5");  // 10 onto 45 of at most 50
  // The dialog only proposes a count; the request goes out once Return confirms it.
  EXPECT_TRUE(sent.empty());
  driver.Key(platform::VK_RETURN);
  EXPECT_EQ(sent, std::vector<std::string>{"10 1 5 2"});
  EXPECT_FALSE(CY_ThrowThingNumMenu->Visible);
}

TEST_F(ItemEndToEnd, ALockedStackRefusesToMoveWithTheRisingNotice) {
  item_scenario::Driver driver = Driver();
  // Slot 8 is the locked one in the sample data.
  driver.Drag(bag->CentreX(8), bag->CentreY(8), bag->CentreX(9), bag->CentreY(9), platform::ssLeft);
  EXPECT_TRUE(sent.empty());
  ASSERT_TRUE(MsgFlash);
  ASSERT_FALSE(MsgFlash->Messages.empty());
  EXPECT_EQ(MsgFlash->Messages.back().Text, B5("此物品鎖定中，不能動作"));
}

}  // namespace
