// The bank item window: the room rules of its deposit and withdrawal, the pages' locked slots and
// how closing it ends the use.
#include <gtest/gtest.h>

#include "items/BankSeams.h"
#include "items/ItemFixture.h"
#include "items/SM_BankForm.h"
#include "widgets/Se_DragItem.h"

namespace items_test {
namespace {

// Sets up bank pages and carried slots in the player's data, then deposits, withdraws, drags and
// closes through the window, checking the messages sent and the notices shown. SetUp opens page 1
// fully and loads two items that stack to 50, 100 and 200, so piles of one can block the other.
// Items 300 to 302 are for the page expansion rules. Deposits go out as 30/2 and withdrawals as
// 30/1, both with the page followed by the slots.
class BankFormTest : public ItemTest {
 protected:
  void SetUp() override {
    ItemTest::SetUp();
    LoadItems({{.Id = 100, .Class = 16, .Stack = 50},
               {.Id = 200, .Class = 16, .Stack = 50},
               {.Id = 300, .Class = 38, .SubClass = 1},
               {.Id = 301, .Class = 38, .SubClass = 2},
               {.Id = 302, .Class = 38, .SubClass = 3}});
    form = std::make_unique<TSM_BankForm>();
    Player->BankPages[1].State = 25;
  }
  void TearDown() override {
    // The hooks hold references to locals of the test body, which are gone by now, so they are
    // cleared before the window is destroyed.
    bank_seams::Hooks = {};
    form.reset();
    ItemTest::TearDown();
  }
  TBankThing& BankSlot(int page, int slot) { return Player->BankPages[size_t(page)].Slots[size_t(slot)]; }
  // Full piles of item 200 leave item 100 nothing to stack on, so FillCarried(24) leaves exactly
  // slot 25 as room.
  void FillCarried(int upTo) {
    for (int s = 1; s <= upTo; ++s) Carry(s, Item(200, 50));
  }
  std::unique_ptr<TSM_BankForm> form;
};

TEST_F(BankFormTest, TheDepositButtonLooksOnlyAtOpenedSlotsWhileASingleDepositLooksAtAll25) {
  // State is the count of opened slots, so slots 11 to 25 are locked. The ten open ones are then
  // filled with whole piles.
  Player->BankPages[1].State = 10;
  for (int s = 1; s <= 10; ++s) BankSlot(1, s).Record = Item(100, 50);
  Carry(4, Item(100, 3));
  form->RefreshBankGrid();
  EXPECT_FALSE(form->BankIcons[10]->Locked);
  EXPECT_TRUE(form->BankIcons[11]->Locked);
  EXPECT_TRUE(form->BankIcons[25]->Locked);

  form->CarriedIcons[4]->Picked = true;
  form->Deposit();
  EXPECT_EQ(shown, std::vector<std::string>{"notice:" + T("錢莊容量不足")});
  EXPECT_TRUE(sent.empty());
  EXPECT_FALSE(form->CarriedIcons[4]->Picked);

  // Slots 11 to 25 are locked but empty, and this path counts them as room, so the same item that
  // Deposit refused is sent.
  form->DepositOne(4);
  EXPECT_EQ(sent, std::vector<std::string>{"30/2 1 4"});
}

TEST_F(BankFormTest, ADepositSendsTheMarkedSlotsThatFitAndNamesTheRest) {
  // Leaves slot 25 as the only free one. The three marked items could not share it: two differ in
  // binding and the third is another item.
  for (int s = 1; s <= 24; ++s) BankSlot(1, s).Record = Item(200, 50);
  Carry(2, Item(100, 3));
  Carry(5, Item(100, 2, 1));
  Carry(6, Item(200, 1));
  for (int s : {2, 5, 6}) form->CarriedIcons[size_t(s)]->Picked = true;
  form->Deposit();
  // Each is tested alone against the one free slot.
  EXPECT_EQ(sent, std::vector<std::string>{"30/2 1 2 5 6"});
  EXPECT_TRUE(shown.empty());

  sent.clear();
  // The first deposit took the marks away, so this one has nothing to send and asks for a choice.
  form->Deposit();
  EXPECT_EQ(shown, std::vector<std::string>{"notice:" + T("請在右側選擇想要儲存的物品")});
  EXPECT_TRUE(sent.empty());
}

TEST_F(BankFormTest, AWithdrawalNeedsCarriedRoomForEveryMarkedItem) {
  BankSlot(1, 2).Record = Item(100, 5);
  BankSlot(1, 3).Record = Item(100, 7);
  FillCarried(24);
  form->BankIcons[2]->Picked = form->BankIcons[3]->Picked = true;
  form->Withdraw();
  EXPECT_EQ(sent, std::vector<std::string>{"30/1 1 2 3"});
  EXPECT_FALSE(form->BankIcons[2]->Picked);

  sent.clear();
  // Fills the last carried slot as well, so both the marked and the single withdrawal are refused.
  FillCarried(25);
  form->BankIcons[3]->Picked = true;
  form->Withdraw();
  EXPECT_EQ(shown, std::vector<std::string>{"notice:" + T("您身上物品欄已滿")});
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(form->BankIcons[3]->Picked) << "a refused withdrawal keeps the mark";
  form->WithdrawOne(3);
  EXPECT_TRUE(sent.empty());

  shown.clear();
  // The refused withdrawal kept its mark. Without clearing it, Withdraw would report full slots
  // again and not the missing choice.
  form->ClearMarks();
  form->Withdraw();
  EXPECT_EQ(shown, std::vector<std::string>{"notice:" + T("請在左側選擇想要提領的物品")});
}

TEST_F(BankFormTest, PagesShowTheirOwnSlotsAndAnOpenedCountAbove25ReadsAs25) {
  ItemHooks.FindItem = [](uint16_t id, rItemInfo&) { return id == 100; };
  BankSlot(2, 1).Record = Item(100, 4);
  Player->BankPages[2].State = 40;
  form->SelectPage(2);
  EXPECT_EQ(form->BankIcons[1]->ItemId(), 100);
  EXPECT_EQ(TSM_BankForm::UsableCount(2), 25);
  for (int s = 1; s <= 25; ++s) EXPECT_FALSE(form->BankIcons[size_t(s)]->Locked) << s;
  // There is no page 5 to select, so page 2 stays and the withdrawal below still names it.
  form->SelectPage(5);
  EXPECT_EQ(form->SelectedPage, 2);
  form->WithdrawOne(1);
  EXPECT_EQ(sent, std::vector<std::string>{"30/1 2 1"});
}

TEST_F(BankFormTest, ClosingEndsARemoteUseOrLetsTheMapEventGoOn) {
  int continued = 0;
  bank_seams::Hooks.ContinueMapEvent = [&] { ++continued; };
  form->Hide();
  EXPECT_EQ(continued, 0) << "a hidden window ends nothing";
  // The local round lets the map event go on and sends nothing; the remote round sends 30/8 and
  // leaves the event alone. That makes one of each.
  for (const bool remote : {false, true}) {
    form->Remote = remote;
    form->Show();
    form->Hide();
  }
  EXPECT_EQ(continued, 1);
  EXPECT_EQ(sent, std::vector<std::string>{"30/8"});
}

TEST_F(BankFormTest, DragsBetweenTheGridsDepositAndWithdrawOneSlot) {
  Carry(4, Item(100, 3));
  BankSlot(1, 2).Record = Item(200, 1);
  TSe_DragItem drag;
  // The slot dropped on is not part of the message. A drop within the bank grid or on the window
  // itself sends nothing.
  const struct {
    TSe_GrBasic* from;
    TSe_GrBasic* to;
    const char* sent;
  } cases[] = {{form->CarriedIcons[4], form->BankIcons[9], "30/2 1 4"},
               {form->BankIcons[2], form->CarriedIcons[20], "30/1 1 2"},
               {form->BankIcons[2], form->BankIcons[3], nullptr},
               {form->CarriedIcons[4], form.get(), nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from->Tag);
    sent.clear();
    // Drop clears the source even when it sends nothing, so it has to be set anew for each case.
    drag.Source = c.from;
    form->Drop(&drag, c.to);
    EXPECT_EQ(sent, c.sent ? std::vector<std::string>{c.sent} : std::vector<std::string>{});
    EXPECT_EQ(drag.Source, nullptr) << "the drop forgets its source";
  }
  Player->BagItems[4].LockMark = 1;
  drag.Source = form->CarriedIcons[4];
  form->Drop(&drag, form->BankIcons[9]);
  EXPECT_TRUE(sent.empty()) << "a locked slot does not move";
}

TEST_F(BankFormTest, ASingleDepositWaitsForTheSlotGame) {
  bool spinning = true;
  bank_seams::Hooks.SlotGameShown = [&] { return spinning; };
  Carry(1, Item(100, 1));
  form->DepositOne(1);
  EXPECT_EQ(shown, std::vector<std::string>{"box2000:" + T("轉轉樂進行中，無法點擊")});
  EXPECT_TRUE(sent.empty());
}

TEST_F(BankFormTest, ExpansionItemsNeedAPageOfTheirPairBelow25) {
  // Item 300 depends on pages 1 and 2, and item 301 on pages 3 and 4. One page below 25 is enough:
  // 25 and 10 pass, 25 and 25 do not. Item 302 belongs to neither pair and is refused even with
  // both pages at 0.
  const struct {
    uint16_t item;
    uint8_t first, second;
    bool allowed;
  } cases[] = {{300, 25, 25, false}, {300, 25, 10, true}, {301, 25, 25, false},
               {301, 0, 25, true},   {302, 0, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    shown.clear();
    Carry(1, Item(c.item, 1));
    const int first = c.item == 301 ? 3 : 1;
    Player->BankPages[size_t(first)].State = c.first;
    Player->BankPages[size_t(first + 1)].State = c.second;
    EXPECT_EQ(TSM_BankForm::CanExpandBank(1), c.allowed);
    // Only a full pair brings a notice; an item of the wrong kind is turned down silently.
    const bool full = c.item != 302 && !c.allowed;
    EXPECT_EQ(shown.size(), full ? 1u : 0u);
  }
}

}  // namespace
}  // namespace items_test
