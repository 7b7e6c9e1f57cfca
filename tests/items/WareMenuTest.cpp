// The army's city treasury window: the space test, the city count, which marked slots go out, the
// double-clicks, the drops and the close buttons.
#include <gtest/gtest.h>

#include "army/CityManage.h"
#include "army/CY_WareMenu.h"
#include "items/BankSeams.h"
#include "items/ItemFixture.h"
#include "items/SM_HumanItem.h"
#include "net/EventReplySeams.h"
#include "widgets/CY_ThrowThingNumMenu.h"
#include "widgets/Se_DragItem.h"

namespace items_test {
namespace {

// The player's army 77 starts with two cities, enough to store, and both items stack to 50, which
// is the limit behind the sums in these tests.
class WareMenuTest : public ItemTest {
 protected:
  void SetUp() override {
    ItemTest::SetUp();
    LoadItems({{.Id = 100, .Stack = 50}, {.Id = 200, .Stack = 50}});
    CityManage = std::make_unique<TCityManage>();
    Player->ArmyId = 77;
    OwnCities(2);
    CY_ThrowThingNumMenu = std::make_unique<TCY_ThrowThingNumMenu>();
    form = std::make_unique<TCY_WareMenu>();
  }
  void TearDown() override {
    // The event hook is cleared first because a test sets it to a lambda that refers to its own
    // local counter, which is gone by now. The objects then go in the reverse order of their
    // creation.
    event_seams::Event = {};
    form.reset();
    CY_ThrowThingNumMenu.reset();
    CityManage.reset();
    ItemTest::TearDown();
  }
  void OwnCities(int n) {
    // Writes the owner of every city, so a later call with a smaller number also takes cities
    // away: OwnCities(1) after SetUp removes the second one.
    for (int c = 1; c <= TCityManage::kCities; ++c) CityManage->Cities[size_t(c)].OwnerArmyId = c <= n ? 77 : 0;
  }
  void Store(int slot, const TItemBytes& record) { Player->TreasuryItems[size_t(slot)].Record = record; }
  // Full stacks of item 200 leave no room for either item, so a test decides the outcome by
  // replacing single slots.
  void FillStore(int upTo) {
    for (int s = 1; s <= upTo; ++s) Store(s, Item(200, 50));
  }
  void FillCarried(int upTo) {
    for (int s = 1; s <= upTo; ++s) Carry(s, Item(200, 50));
  }
  void Mark(std::initializer_list<int> slots, bool carried = true) {
    // Adds marks without clearing earlier ones; the flag picks the carried grid or the treasury
    // grid.
    for (int s : slots) (carried ? form->CarriedIcons : form->StoreIcons)[size_t(s)]->Picked = true;
  }
  bool Marked(int slot, bool carried = true) const {
    return (carried ? form->CarriedIcons : form->StoreIcons)[size_t(slot)]->Picked;
  }
  std::unique_ptr<TCY_WareMenu> form;
};

TEST_F(WareMenuTest, TheSpaceTestStacksOnlyTheSameItemWithTheSameBindingWithinTheLimit) {
  // Slot 7 is the only one that could take the item. 25 + 25 = 50 just fits and 25 + 30 = 55 does
  // not. A different binding or a different id refuses even small counts, while 20 + 30 fits when
  // both have binding 2.
  const struct {
    TItemBytes slot;
    TItemBytes moved;
    bool fits;
  } cases[] = {{Item(100, 25), Item(100, 25), true},     {Item(100, 25), Item(100, 30), false},
                {Item(100, 25, 1), Item(100, 5), false}, {Item(200, 1), Item(100, 1), false},
                {Item(100, 20, 2), Item(100, 30, 2), true}};
  for (const auto& c : cases) {
    FillStore(25);
    Store(7, c.slot);
    TThing moved;
    moved.Record = c.moved;
    // Slots count from 1, so element 0 stays null and 1 to 25 hold the treasury.
    std::array<const TBaseThing*, 26> slots{};
    for (int s = 1; s <= 25; ++s) slots[size_t(s)] = &Player->TreasuryItems[size_t(s)];
    EXPECT_EQ(TCY_WareMenu::Fits(slots, moved), c.fits) << int(c.slot[2]) << " + " << int(c.moved[2]);
    // Id 0 makes slot 12 empty, which turns each of the refusals above into a fit.
    Store(12, Item(0, 0));
    EXPECT_TRUE(TCY_WareMenu::Fits(slots, moved)) << "an empty slot takes anything";
  }
}

// The city count limits only storing. Both ways of storing refuse, giving two notices, and the
// mark on slot 3 stays; both ways of taking out send the same request.
TEST_F(WareMenuTest, OneCityCannotStoreButMayTakeOut) {
  OwnCities(1);
  Carry(3, Item(100, 1));
  Store(4, Item(200, 2));
  Mark({3});
  form->StoreMarked();
  form->StoreOne(3);
  EXPECT_EQ(shown, std::vector<std::string>(2, "notice:" + T("擁有城池數不足無法使用!")));
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(Marked(3));
  Mark({4}, false);
  form->TakeOutMarked();
  form->TakeOutOne(4);
  EXPECT_EQ(sent, (std::vector<std::string>{"23/35 4", "23/35 4"}));
}

TEST_F(WareMenuTest, TheLastMarkedSlotDecidesWhetherTheFittingOnesAreSent) {
  FillStore(24);
  Store(25, Item(100, 40));
  Carry(2, Item(200, 5));    // no room
  Carry(6, Item(200, 1));    // no room
  Carry(9, Item(100, 10));   // onto the 40
  Carry(11, Item(100, 11));  // one too many
  // Slots 2 and 6 have no room, but 9 does: 40 + 10 = 50. As 9 is the last one marked, the request
  // goes out with 9 alone and there is no notice about the other two.
  Mark({2, 6, 9});
  form->StoreMarked();
  EXPECT_EQ(sent, std::vector<std::string>{"23/34 9"});
  EXPECT_TRUE(shown.empty());
  EXPECT_FALSE(Marked(2)) << "a sent request clears the marks";

  sent.clear();
  // Now the last mark is 11, and 40 + 11 = 51 is over the limit. The whole request is refused,
  // although slot 9 would still fit by itself.
  Mark({9, 11});
  form->StoreMarked();
  EXPECT_EQ(shown, std::vector<std::string>{"notice:" + T("軍團寶庫容量不足 ")});
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(Marked(9) && Marked(11)) << "a refusal keeps the marks";

  shown.clear();
  // The refusal kept the marks, so they have to be cleared by hand before the case with nothing
  // marked.
  form->ClearMarks();
  form->StoreMarked();
  form->TakeOutMarked();
  EXPECT_TRUE(sent.empty() && shown.empty()) << "nothing marked sends nothing and says nothing";
}

TEST_F(WareMenuTest, TakingOutNeedsCarriedRoom) {
  FillCarried(25);
  Store(1, Item(100, 3));
  Store(2, Item(200, 1));
  Mark({1, 2}, false);
  form->TakeOutMarked();
  form->TakeOutOne(1);
  EXPECT_EQ(shown, std::vector<std::string>(2, "notice:" + T("您身上物品欄已滿")));
  EXPECT_TRUE(sent.empty());
  // One empty slot lets both items through, though neither can join a stack of 50. Each marked
  // item is tested by itself against the carried slots as they are, without counting what the
  // others would use up.
  Carry(25, Item(0, 0));
  form->TakeOutMarked();
  EXPECT_EQ(sent, std::vector<std::string>{"23/35 1 2"});
}

TEST_F(WareMenuTest, DoubleClicksSkipTheRiddenMountAndStallSlotsAndWaitForTheSlotGame) {
  Carry(1, Item(100, 1));
  Carry(2, Item(100, 1));
  Carry(3, Item(100, 1));
  facts[item_seams::TUseFact::RiddenSlot] = 1;
  Player->BagItems[2].StallMark = 1;
  // Slot 1 is the ridden mount's and slot 2 is marked for the stall. Both clicks do nothing at
  // all, not even a notice, unlike the slot game below, which answers with a box.
  for (int s : {1, 2}) form->StoreOneClick(s);
  EXPECT_TRUE(sent.empty() && shown.empty());
  form->StoreOneClick(3);
  EXPECT_EQ(sent, std::vector<std::string>{"23/34 3"});

  sent.clear();
  bank_seams::Hooks.SlotGameShown = [] { return true; };
  form->StoreOneClick(3);
  bank_seams::Hooks = {};
  EXPECT_EQ(shown, std::vector<std::string>{"box2000:" + T("轉轉樂進行中，無法點擊")});
  EXPECT_TRUE(sent.empty());
}

TEST_F(WareMenuTest, DropsStoreTakeOutMoveOrSplit) {
  int moved = 0;
  // Packs a move into one number: 40308 is from slot 4, count 3, to slot 8. Zero means that no
  // move was asked for.
  ItemHooks.MoveItem = [&](int from, int count, int to) { moved = from * 10000 + count * 100 + to; };
  Carry(4, Item(100, 3));
  Store(2, Item(200, 1));
  ItemHooks.FindItem = [](uint16_t id, rItemInfo&) { return id == 100 || id == 200; };
  form->RefreshGrids();
  TSe_DragItem drag;
  // Crossing between the grids sends the source slot only; the target slot is not in the request.
  // Nothing is sent within the treasury, from its empty slot 7, or onto the window itself.
  const struct {
    TSe_GrBasic* from;
    TSe_GrBasic* to;
    const char* sent;
  } cases[] = {{form->CarriedIcons[4], form->StoreIcons[9], "23/34 4"},
               {form->StoreIcons[2], form->CarriedIcons[20], "23/35 2"},
               {form->StoreIcons[2], form->StoreIcons[3], nullptr},
               {form->StoreIcons[7], form->CarriedIcons[3], nullptr},
               {form->CarriedIcons[4], form.get(), nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from->Tag);
    sent.clear();
    // The source has to be set again for each drop because DropItem clears it, even when it sends
    // nothing.
    drag.Source = c.from;
    form->DropItem(&drag, c.to);
    EXPECT_EQ(sent, c.sent ? std::vector<std::string>{c.sent} : std::vector<std::string>{});
    EXPECT_EQ(drag.Source, nullptr);
  }

  drag.Source = form->CarriedIcons[4];
  form->DropItem(&drag, form->CarriedIcons[8]);
  EXPECT_EQ(moved, 40308);
  EXPECT_EQ(CY_ThrowThingNumMenu->OpenMode, TCY_ThrowThingNumMenu::kNotOpened);
  drag.Source = form->CarriedIcons[4];
  // 12 is 8 for the left button plus 4 for Ctrl. The same drop without it moved the whole stack of
  // 3 at once; with it the number window opens to split the stack.
  drag.PressShift = 12;  // Ctrl with the left button
  form->DropItem(&drag, form->CarriedIcons[8]);
  EXPECT_EQ(CY_ThrowThingNumMenu->OpenMode, TCY_ThrowThingNumMenu::kSplit);

  CY_ThrowThingNumMenu->Hide();
  CY_ThrowThingNumMenu->OpenMode = TCY_ThrowThingNumMenu::kNotOpened;
  moved = 0;
  for (TSM_HumanItem* icon : {form->CarriedIcons[4], form->StoreIcons[2]}) {
    icon->Picked = true;
    drag.Source = icon;
    form->DropItem(&drag, icon);
    EXPECT_TRUE(icon->Picked) << "a click's release on its own icon keeps the mark it made";
  }
  EXPECT_TRUE(sent.empty() && moved == 0);
  drag.Source = form->StoreIcons[2];
  drag.PressShift = 64 | 8;  // the second press of a double-click
  form->DropItem(&drag, form->StoreIcons[2]);
  EXPECT_FALSE(form->StoreIcons[2]->Picked) << "a double-click leaves no mark behind";
  // With slot 4 ridden, a drop over the map is refused with a notice. Once the fact is back to 0,
  // the same drop opens the number window.
  facts[item_seams::TUseFact::RiddenSlot] = 4;
  drag.Source = form->CarriedIcons[4];
  form->DropItem(&drag, nullptr);
  EXPECT_EQ(shown, std::vector<std::string>{"notice:" + T("騎乘中不可進行操作")});
  facts[item_seams::TUseFact::RiddenSlot] = 0;
  drag.Source = form->CarriedIcons[4];
  form->DropItem(&drag, nullptr);
  EXPECT_EQ(CY_ThrowThingNumMenu->OpenMode, TCY_ThrowThingNumMenu::kDrop) << "over the map it is dropped";
}

TEST_F(WareMenuTest, OnlyTheCloseButtonsEndTheMapEventStep) {
  int done = 0;
  event_seams::Event.SetFlag = [&](event_seams::EventFlag f, bool on) {
    // Counts only the Done flag being switched on. Toggle may open and close the window without
    // ending the step, but CloseClick must raise the flag once.
    done += f == event_seams::EventFlag::Done && on;
  };
  form->Toggle();
  EXPECT_TRUE(form->Visible);
  form->Toggle();
  EXPECT_FALSE(form->Visible);
  EXPECT_EQ(done, 0);
  form->ShowAndClear();
  form->CloseClick();
  EXPECT_FALSE(form->Visible);
  EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace items_test
