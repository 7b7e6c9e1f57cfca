// The army donation window: when it may open, what marked items and money give, the capacity and
// purse refusals, which carried items it lists and the request it sends.
#include <gtest/gtest.h>

#include "army/CY_Organ.h"
#include "army/Se_DonateForm.h"
#include "items/ItemFixture.h"
#include "net/EventReplySeams.h"
#include "widgets/Se_Editor.h"

namespace items_test {
namespace {

// Both bundles have class 53, but the window knows the contents of kBundle only. kWood and kPlain
// differ in byte 27 alone, and that decides whether an item can be donated.
constexpr uint16_t kWood = 300, kBundle = 53011, kUnknownBundle = 53099, kPlain = 400;

// Opens the donation window over a purse of 5000 and a fresh army store. Tests mark carried items
// or type an amount, then read the gains, the refusals in shown and the request in sent. The
// window is destroyed before CY_OrganManage, and the event hooks are cleared for the next test.
class DonateFormTest : public ItemTest {
 protected:
  void SetUp() override {
    ItemTest::SetUp();
    // Byte 28 is what one piece gives, so seven pieces of wood give 7 * 50 = 350.
    LoadItems({{.Id = kWood, .Class = 1, .Bytes = {{27, 9}, {28, 50}}},
               {.Id = kBundle, .Class = 53},
               {.Id = kUnknownBundle, .Class = 53},
               {.Id = kPlain, .Class = 1, .Bytes = {{27, 5}, {28, 50}}}});
    ItemHooks.FindItem = [](uint16_t id, rItemInfo&) { return FItem->RecordIndex(id) != 0; };
    CY_OrganManage = std::make_unique<TCY_OrganManage>();
    Player->Gold = 5000;
    form = std::make_unique<TSe_DonateForm>();
  }
  void TearDown() override {
    event_seams::Event = {};
    form.reset();
    CY_OrganManage.reset();
    ItemTest::TearDown();
  }
  // Opened as the army window's button does, with the items refreshed as a frame does.
  void Open() {
    form->Toggle(120);
    form->RefreshItems();
  }
  void TypeMoney(const std::string& text) {
    form->MoneyEditor->SetText(text);
    form->MoneyChanged();
  }
  std::unique_ptr<TSe_DonateForm> form;
};

TEST_F(DonateFormTest, OpeningIsRefusedInTheStatedOrder) {
  event_seams::Event.Flag = [](event_seams::EventFlag f) { return f == event_seams::EventFlag::Busy; };
  // Busy and fighting hold together for the first try, and only the busy refusal appears. The
  // fight is still on when the event is cleared, so the second try reaches the next check.
  Player->InFight = 1;
  form->Toggle(0);
  event_seams::Event = {};
  form->Toggle(0);
  Player->InFight = 0;
  Player->ItemStallOpen = 1;
  form->Toggle(0);
  Player->ItemStallOpen = 0;
  Player->MapNo = 10701;
  form->Toggle(0);
  EXPECT_EQ(shown, (std::vector<std::string>{"box2000:" + T("忙碌中無法捐贈"), "box2000:" + T("戰鬥中無法捐贈"),
                                             "box2000:" + T("擺攤中無法捐贈"), "box2000:" + T("關監中無法捐贈")}));
  EXPECT_FALSE(form->Visible);
  Player->MapNo = 1;
  form->Toggle(120);
  EXPECT_TRUE(form->Visible);
  EXPECT_EQ(form->CurrentContribution, 120);
  form->Toggle(120);
  EXPECT_FALSE(form->Visible) << "the button toggles";
  EXPECT_EQ(form->CurrentContribution, 0) << "and hiding empties the window";
}

TEST_F(DonateFormTest, MarkedItemsGiveResourcesAndBundlesGiveNoContribution) {
  Carry(2, Item(kWood, 7));
  Carry(4, Item(kBundle, 2));
  Carry(5, Item(kUnknownBundle, 3));
  Open();
  form->ToggleItem(2);
  EXPECT_EQ(form->ResourceGain[4], 350);
  EXPECT_EQ(form->ItemContribution, 350) << "the preview shows 350 / 10 = 35";
  form->ToggleItem(2);
  form->ToggleItem(4);
  // The gains are worked out from the marks as they stand: the 350 of the unmarked wood is gone
  // and only the two bundles count.
  EXPECT_EQ(form->ResourceGain, (std::array<int32_t, 7>{0, 2400, 4800, 400, 2000, 800, 800}));
  EXPECT_EQ(form->ItemContribution, 0);
  form->ToggleItem(4);
  form->ToggleItem(5);
  EXPECT_EQ(form->ResourceGain, (std::array<int32_t, 7>{}));
  EXPECT_EQ(form->Icons[5]->Selected, 1) << "an unknown bundle is marked but gives nothing";
  form->ToggleItem(7);
  EXPECT_EQ(form->Icons[7]->Selected, 0) << "an empty icon does not mark";
  EXPECT_TRUE(shown.empty());
}

TEST_F(DonateFormTest, OnlyDonatableUnofferedItemsAreListed) {
  Carry(1, Item(kWood, 1));
  Carry(2, Item(kWood, 1));
  Carry(3, Item(kPlain, 1));  // kind 5 outside army goods
  Carry(4, Item(kBundle, 1));
  Player->BagItems[2].StallMark = 1;
  Player->BagItems[4].StallMark = 1;
  Open();
  // Index 0 is unused because slots start at 1. A stall mark hides the wood in slot 2 but not the
  // bundle in slot 4.
  const bool listed[] = {false, true, false, false, true};
  for (int s = 1; s <= 4; ++s) EXPECT_EQ(form->Icons[size_t(s)]->ItemId() != 0, listed[s]) << "slot " << s;
  form->ToggleItem(1);
  Carry(1, Item(0, 0));
  form->RefreshItems();
  EXPECT_EQ(form->Icons[1]->Selected, 0) << "an item that leaves the slot loses its mark";
}

TEST_F(DonateFormTest, TypedMoneyIsHeldToThePurseAndTheTreasury) {
  Open();
  TypeMoney("0300");
  EXPECT_EQ(form->Money, 300);
  // The leading zero is dropped from the field as well as from the amount.
  EXPECT_EQ(form->MoneyEditor->GetText(), "300");
  TypeMoney("6000");
  EXPECT_EQ(form->Money, 300) << "more than the purse keeps the last amount";
  // Leaves room for exactly 1000, so 1001 is the smallest amount refused. It is well within the
  // purse, so the message is the treasury's.
  CY_OrganManage->Resources[1] = CY_OrganManage->ResourceCap(1) - 1000;
  TypeMoney("1001");
  EXPECT_EQ(form->Money, 300);
  EXPECT_EQ(shown, (std::vector<std::string>{"box1200:" + T("金額超過"), "box1200:" + T("請建設金庫以增加上限")}));
  TypeMoney("");
  EXPECT_EQ(form->Money, 0) << "no number donates nothing";
}

TEST_F(DonateFormTest, OkRefusesOverflowsAndSendsTheAmountWithTheMarkedSlots) {
  Carry(3, Item(kWood, 2));
  Carry(9, Item(kWood, 1));
  Open();
  form->Donate();
  EXPECT_EQ(sent, std::vector<std::string>{"39/15 0 0 0 0"}) << "nothing marked and no money still asks";
  EXPECT_FALSE(form->Visible);

  sent.clear();
  Open();
  form->ToggleItem(9);
  form->ToggleItem(3);
  TypeMoney("260");
  form->Donate();
  // The amount is four bytes, low byte first: 260 = 4 + 1 * 256. The slots follow in ascending
  // order, although 9 was marked before 3.
  EXPECT_EQ(sent, std::vector<std::string>{"39/15 4 1 0 0 3 9"});
  EXPECT_EQ(form->Money, 0);

  sent.clear();
  Open();
  TypeMoney("900");
  // The room shrinks to 500 after 900 was accepted in the field, so the refusal has to come from
  // the check in Donate.
  CY_OrganManage->Resources[1] = CY_OrganManage->ResourceCap(1) - 500;
  form->Donate();
  EXPECT_EQ(shown.back(), "box1200:" + T("請建設金庫以增加上限"));
  Player->Gold = 100;
  // Empties the treasury so that only the purse, 100 against 900, can refuse.
  CY_OrganManage->Resources[1] = 0;
  form->Donate();
  EXPECT_EQ(shown.back(), "box1200:" + T("金額超過")) << "OK compares the typed amount with the purse again";
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(form->Visible) << "a refused OK leaves the window open";
}

TEST_F(DonateFormTest, MarkingPastTheStoreCapWarnsAndKeepsTheMark) {
  Carry(1, Item(kWood, 7));
  Open();
  // Room for 349 against a gain of 350, one too many.
  CY_OrganManage->Resources[4] = CY_OrganManage->ResourceCap(4) - 349;
  form->ToggleItem(1);
  EXPECT_EQ(shown, std::vector<std::string>{"box1200:" + T("請建設倉庫以增加上限")});
  EXPECT_EQ(form->Icons[1]->Selected, 1);
}

}  // namespace
}  // namespace items_test
