// The bag window: the room rule, the bag's size, the marks the arrows send and the bag changes.
#include <gtest/gtest.h>

#include "items/ItemFixture.h"
#include "items/SM_BackPackForm.h"
#include "items/SM_HumanItem.h"
#include "items/SM_PackItem.h"
#include "shell/ItemWiring.h"
#include "widgets/LH_TimeBar.h"
#include "widgets/Se_DragItem.h"

namespace items_test {
namespace {

using F = item_seams::TUseFact;

// Fills carried slots and bag slots directly in the player's data, works the bag window by calls,
// double-clicks or drags, and compares what went to the server (sent) with what the player was
// told (shown). SetUp opens bag positions 1 and 2 and puts bag item 33, of size 10, in position 1
// before the window is created. Position 2 therefore stays open and empty, and 3 to 5 stay closed.
// A sent entry is the message's family and number followed by its bytes, such as "23/37 1 5" for
// slot 5 of bag 1.
class BackPackTest : public ItemTest {
 protected:
  void SetUp() override {
    ItemTest::SetUp();
    WireItemHooks(nullptr);
    LoadItems({
        {.Id = 100, .Class = 38},
        {.Id = 33, .Class = 67, .Stack = 1, .Bytes = {{52, 10}}},
        {.Id = 34, .Class = 38, .SubClass = 8},
    });
    for (int p = 1; p <= 5; ++p) Player->ExtraBags[size_t(p)].Usable = p <= 2;
    Player->ExtraBags[1].BagItemId = 33;
    form = std::make_unique<TSM_BackPackForm>();
  }
  void TearDown() override {
    form.reset();
    ItemTest::TearDown();
  }
  // Gives the player's own slot in bag position 1, counted from 1, so an assignment changes the
  // data itself. The icons show it after Refresh.
  TThing& BagSlot(int s) { return Player->ExtraBags[1].Slots[size_t(s)]; }

  std::unique_ptr<TSM_BackPackForm> form;
};

TEST_F(BackPackTest, ABagOfSizeTenTakesNothingBeyondItsSize) {
  BagSlot(11).Record = Item(100, 1);
  form->Refresh();
  EXPECT_FALSE(form->BagIcons[10]->Unusable);
  EXPECT_TRUE(form->BagIcons[11]->Unusable);
  EXPECT_TRUE(form->BagIcons[25]->Unusable);
  EXPECT_EQ(form->BagIcons[11]->ItemId(), 0) << "a slot beyond the size shows nothing";
  form->WithdrawOne(11);
  EXPECT_TRUE(sent.empty());
  // Fills the ten slots within the size. Slots 12 to 25 are still empty but do not count as room,
  // so the 5 carried pieces are refused.
  for (int s = 1; s <= 10; ++s) BagSlot(s).Record = Item(100, 50);
  Carry(1, Item(100, 5));
  form->StoreOne(1);
  EXPECT_EQ(shown, std::vector<std::string>{"notice:" + T("您的行囊空間不足！")});
  EXPECT_TRUE(sent.empty());
}

TEST_F(BackPackTest, TheArrowsSendTheMarkedSlotsThatFit) {
  form->WithdrawMarked();
  EXPECT_TRUE(sent.empty()) << "no mark";
  for (int s = 2; s <= 10; ++s) BagSlot(s).Record = Item(100, 50);
  for (int s : {3, 4, 7}) {
    Carry(s, Item(100, 9));
    form->Carried[size_t(s)]->Picked = true;
  }
  form->StoreMarked();
  EXPECT_EQ(sent, std::vector<std::string>{"23/36 1 3 4 7"}) << "each fits the one free slot on its own";
  EXPECT_FALSE(form->Carried[3]->Picked);

  sent.clear();
  // Marked and single withdrawals share message 23/37: the bag position first, then the slots.
  form->BagIcons[2]->Picked = true;
  form->WithdrawMarked();
  form->WithdrawOne(5);
  EXPECT_EQ(sent, (std::vector<std::string>{"23/37 1 2", "23/37 1 5"}));
}

TEST_F(BackPackTest, ANotYetUsableItemNeverStacks) {
  // One piece in each of the 25 slots leaves no free slot, so room can come only from adding to a
  // pile. That gives 1 for a plain item 100 and 0 for one usable from tomorrow, since now + 1 is a
  // day ahead.
  for (int s = 1; s <= 25; ++s) Carry(s, Item(100, 1));
  const TItemBytes later = Item(100, 1, 0, now + 1);
  EXPECT_EQ(TSM_BackPackForm::RoomFor(later, 1, Player->BagItems, 25), 0);
  EXPECT_EQ(TSM_BackPackForm::RoomFor(Item(100, 1), 1, Player->BagItems, 25), 1);
  EXPECT_EQ(TSM_BackPackForm::RoomFor(Item(100, 1, 1), 1, Player->BagItems, 25), 0) << "another binding";
}

TEST_F(BackPackTest, BagsGoOnAndOffOnlyWhenTheyMay) {
  Carry(4, Item(33, 1));
  form->EquipBag(4, 3);  // position 3 is not open
  form->EquipBag(4, 2);
  EXPECT_EQ(sent, std::vector<std::string>{"23/46 4 2"});
  sent.clear();
  BagSlot(7).Record = Item(100, 1);
  form->UnequipBag(5, 1);
  EXPECT_EQ(shown.back(), "notice:" + T("您的行囊裡還有物品歐！請先清空後再卸下行囊"));
  BagSlot(7).Record = {};
  // Sending 23/46 did not move the bag, so slot 4 still holds it and cannot receive another. Slot
  // 5 is empty and passes, yet the message names only the bag position.
  form->UnequipBag(4, 1);  // onto an occupied slot
  form->UnequipBag(5, 1);
  EXPECT_EQ(sent, std::vector<std::string>{"23/47 1"});
}

TEST_F(BackPackTest, OpeningAPositionAndTheRefiningBusyDoubleClick) {
  Carry(6, Item(34, 1));
  Carry(7, Item(100, 1));
  EXPECT_TRUE(form->CanOpenBagPosition(6));
  EXPECT_FALSE(form->CanOpenBagPosition(7));
  // Item 34 opened a position while some were closed. With all five open the same item is refused,
  // with a notice.
  for (int p = 1; p <= 5; ++p) Player->ExtraBags[size_t(p)].Usable = 1;
  EXPECT_FALSE(form->CanOpenBagPosition(6));
  EXPECT_EQ(shown.back(), "notice:" + T("全部行囊都已開啟！"));

  BagSlot(1).Record = Item(100, 1);
  facts[F::RefiningBusy] = 1;
  form->Visible = true;
  // The double-click looks at the refining state and stops with a box, while a direct WithdrawOne
  // below does not look at it.
  form->BagIcons[1]->DblClick();
  EXPECT_EQ(shown.back(), "box2000:" + T("煉化進行中"));
  EXPECT_TRUE(sent.empty());
  form->WithdrawOne(1);
  EXPECT_EQ(sent, std::vector<std::string>{"23/37 1 1"}) << "the drop goes ahead";
}

TEST_F(BackPackTest, DropsBetweenCarriedSlotsAndTheBagSendTheirMessages) {
  Se_DragItem = std::make_unique<TSe_DragItem>();
  form->Visible = true;
  Carry(2, Item(100, 3));
  Carry(3, Item(33, 1));
  BagSlot(4).Record = Item(100, 1);
  form->Refresh();
  // Storing and withdrawing send only the source slot, so the targets 9 and 8 do not appear in the
  // messages. Putting on a bag sends its target too: carried slot 3, position 2.
  DragTo(form->Carried[2], form->BagIcons[9]);
  DragTo(form->BagIcons[4], form->Carried[8]);
  DragTo(form->Carried[3], form->Packs[2]);
  EXPECT_EQ(sent, (std::vector<std::string>{"23/36 1 2", "23/37 1 4", "23/46 3 2"}));

  sent.clear();
  form->Refresh();
  // Slot 4 of the bag still holds its item, because a sent withdrawal does not change the local
  // data, so the bag cannot be taken off.
  DragTo(form->Packs[1], form->Carried[9]);
  EXPECT_EQ(shown.back(), "notice:" + T("您的行囊裡還有物品歐！請先清空後再卸下行囊"));
  facts[F::RiddenSlot] = 2;
  form->Refresh();
  DragTo(form->Carried[2], form->BagIcons[9]);
  EXPECT_EQ(shown.back(), "notice:" + T("騎乘中不可進行操作"));
  EXPECT_TRUE(sent.empty());
  Se_DragItem.reset();
}

TEST_F(BackPackTest, SortRefusesWhileBusyOrFightingAndSkipsAnEmptyBag) {
  ActionTimeBar = std::make_unique<TLH_TimeBar>();
  Player->BusyState = 1;
  form->SortBag();
  // Cleared so that the second attempt gets past the busy check and is refused for the fight
  // alone.
  Player->BusyState = 0;
  facts[F::FightState] = 4;
  form->SortBag();
  EXPECT_EQ(shown, (std::vector<std::string>{"box2000:" + T("忙碌中，無法重整"),
                                             "box2000:" + T("戰鬥中，無法使用。")}));
  facts[F::FightState] = 0;
  form->SortBag();
  EXPECT_FALSE(ActionTimeBar->Visible) << "an empty bag";
  // One item is enough to start the sort, which runs as timed action 1 behind the time bar.
  BagSlot(5).Record = Item(100, 1);
  form->SortBag();
  EXPECT_TRUE(ActionTimeBar->Visible);
  EXPECT_EQ(ActionTimeBar->Kind, 1);
  EXPECT_EQ(FConnect->State.Item.TimedAction, 1);
  ActionTimeBar.reset();
}

}  // namespace
}  // namespace items_test
