// The escort agency window: its list limit, fee, recipient and level checks, the view of an item
// with a spirit level cap, and the portable escort's uses.
#include <gtest/gtest.h>

#include "items/BankSeams.h"
#include "items/CL_Register.h"
#include "items/ItemFixture.h"
#include "tables/Calculator.h"
#include "widgets/CL_ComboBox.h"

namespace items_test {
namespace {

// Gives each test a fresh window, 1000 gold and two items: 100 can be listed, 101 carries a
// restriction that keeps it out.
class EscortTest : public ItemTest {
 protected:
  void SetUp() override {
    ItemTest::SetUp();
    LoadItems({{.Id = 100, .Class = 16, .Stack = 50}, {.Id = 101, .Class = 16, .Restrict = 0x20}});
    ItemHooks.FindItem = [](uint16_t id, rItemInfo&) { return id == 100 || id == 101; };
    facts[item_seams::TUseFact::FeatureMinLevel] = 30;
    // These lambdas read form when they are called, not now, so they may be installed before the
    // form exists. They must not run before it is built or after TearDown resets it.
    FConnect->Sources.ConsignRecipient = [this] { return form->StagedRecipient; };
    FConnect->Sources.ConsignSlots = [this] { return form->RequestText; };
    FConnect->Sources.ConsignEntries = [this] { return form->RequestText; };
    form = std::make_unique<TCL_Register>();
    Player->Gold = 1000;
  }
  void TearDown() override {
    form.reset();
    Calculator.reset();
    ItemTest::TearDown();
  }
  // Puts one piece of item 100 into each carried slot from 1 to slots.
  void Fill(int slots) {
    for (int s = 1; s <= slots; ++s) Carry(s, Item(100, 1));
  }
  std::unique_ptr<TCL_Register> form;
};

TEST_F(EscortTest, TheListTakesTenTradableItemsAndLocksTheirSlots) {
  Fill(11);
  for (int s = 1; s <= 10; ++s) form->AddOne(s);
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(Player->BagItems[10].LockMark, 1);
  // The refused eleventh item must leave its slot unlocked, or the player could not use it. The
  // fee then stands for ten items at 50 each.
  form->AddOne(11);
  EXPECT_EQ(shown, std::vector<std::string>{"notice:" + T("託鏢物品已達上限 10")});
  EXPECT_EQ(Player->BagItems[11].LockMark, 0);
  EXPECT_EQ(form->Fee(), 500);

  shown.clear();
  form->ClearList();
  EXPECT_EQ(Player->BagItems[1].LockMark, 0);
  Carry(12, Item(101, 1));
  form->AddOne(12);
  EXPECT_EQ(shown, std::vector<std::string>{"notice:" + T("i101 不可託鏢")});
}

TEST_F(EscortTest, ACarriedIconDroppedOnAListPlaceIsListed) {
  Se_DragItem = std::make_unique<TSe_DragItem>();
  Fill(3);
  form->Visible = true;
  // The lock goes on the carried slot, 2, whichever list place receives the drop. One listed item
  // makes the fee 50.
  DragTo(form->CarriedIcons[2], form->ConsignIcons[4]);
  EXPECT_EQ(Player->BagItems[2].LockMark, 1);
  EXPECT_EQ(form->Fee(), 50);
  DragTo(form->CarriedIcons[2], form->ConsignIcons[5]);
  EXPECT_EQ(form->Fee(), 50) << "a listed slot is not listed twice";
  DragTo(form->CarriedIcons[3], form->CarriedIcons[1]);
  DragTo(form->CarriedIcons[3], form->ReceivedIcons[1]);
  EXPECT_EQ(Player->BagItems[3].LockMark, 0) << "other drops only end the drag";
  EXPECT_EQ(Player->BagItems[1].Count(), 1);
  EXPECT_EQ(form->Fee(), 50);
  Se_DragItem.reset();
}

TEST_F(EscortTest, SendingNeedsTheFeeARecipientAndALevel) {
  Fill(3);
  for (int s = 1; s <= 3; ++s) form->AddOne(s);
  EXPECT_EQ(form->Fee(), 150);
  // Three items cost 150, so 149 is one short and the 150 set further down is just enough.
  Player->Gold = 149;
  form->RecipientBox->SetText(T("阿明"));
  form->Send();
  EXPECT_EQ(shown, std::vector<std::string>{"notice:" + T("你身上金錢不夠喔!")});
  EXPECT_TRUE(sent.empty());

  Player->Gold = 150;
  form->RecipientBox->SetText("");
  form->Send();
  EXPECT_TRUE(sent.empty()) << "no recipient: nothing is sent";

  shown.clear();
  // Gold and recipient are in order by the time Send is called again, which leaves the level as
  // the reason for the refusal.
  Player->Level = 29;
  form->RecipientBox->SetText(T("阿明"));
  form->Send();
  EXPECT_EQ(shown, std::vector<std::string>{"box1200:" + T("此功能需滿30級才可使用")});
  Player->Level = 30;
  form->Send();
  ASSERT_EQ(sent.size(), 1u);
  // The name goes out as its length, 4, and its four bytes, followed by the listed slots 1 2 3.
  // The casts to uint8_t keep bytes above 127 from printing as negative numbers where char is
  // signed.
  EXPECT_EQ(sent[0], "73/1 4 " + std::to_string(uint8_t(T("阿明")[0])) + " " +
                         std::to_string(uint8_t(T("阿明")[1])) + " " + std::to_string(uint8_t(T("阿明")[2])) +
                         " " + std::to_string(uint8_t(T("阿明")[3])) + " 1 2 3");
  EXPECT_EQ(Player->BagItems[2].LockMark, 0) << "sending clears the list";
}

TEST_F(EscortTest, APortableEscortNeedsUsesLeftToSendOrCollect) {
  Player->EscortItems[4] = Item(100, 2);
  Fill(1);
  // The same steps run twice with no uses left. The portable window refuses both the collecting
  // and the sending, hence two equal notices; the other one sends both messages, the collecting
  // first.
  for (const uint8_t portable : {1, 0}) {
    SCOPED_TRACE(int(portable));
    sent.clear();
    shown.clear();
    form->Portable = portable;
    Player->EscortUses = 0;
    form->RefreshReceived();
    form->CollectOne(4);
    form->AddOne(1);
    form->RecipientBox->SetText(T("阿明"));
    form->Send();
    if (portable) {
      EXPECT_EQ(shown, std::vector<std::string>(2, "notice:" + T("請先增加隨身鏢局數量")));
      EXPECT_TRUE(sent.empty());
      // The refused Send did not clear the list, so slot 1 is released here before the second pass
      // adds it again.
      form->ClearList();
    } else {
      EXPECT_EQ(sent.size(), 2u);
      EXPECT_EQ(sent.front(), "73/2 4");
    }
  }
}

TEST_F(EscortTest, TheListShowsASpiritCapLoweredByOne) {
  Calculator = std::make_unique<TCalculator>();
  // A cap above 1 drops by one, while 0 and 1 stay. A level above the new cap is brought down to
  // it: 5 of 5 becomes 4 of 4 and its experience is replaced, but 3 of 5 becomes 3 of 4 and keeps
  // the 77.
  const struct {
    uint8_t cap, level, listedCap, listedLevel;
    bool expReset;
  } cases[] = {{1, 1, 1, 1, false}, {5, 5, 4, 4, true}, {5, 3, 4, 3, false}, {0, 0, 0, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.cap));
    TItemBytes r = Item(100, 1);
    r[thing_data::kSpiritLevelCap] = c.cap;
    r[thing_data::kSpiritLevel] = c.level;
    r[thing_data::kSpiritExp] = 77;
    const TItemBytes view = TCL_Register::EscortView(r);
    EXPECT_EQ(view[thing_data::kSpiritLevelCap], c.listedCap);
    EXPECT_EQ(view[thing_data::kSpiritLevel], c.listedLevel);
    // Experience lies in bytes 15 to 18, low byte first. The top byte is widened before the shift
    // so that it cannot run into the sign bit of an int.
    const uint32_t exp = uint32_t(view[15] | view[16] << 8 | view[17] << 16 | uint32_t(view[18]) << 24);
    EXPECT_EQ(exp, c.expReset ? uint32_t(Calculator->TotalSpiritExp(100, 4)) : 77u);
  }
}

}  // namespace
}  // namespace items_test
