// Item records and slots, the carried-item manager's moves and drops, and the family-23 messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "items/ItemFixture.h"
#include "items/ItemTalk.h"
#include "minigames/CC_Slot.h"
#include "tables/TextDataManager.h"
#include "widgets/LH_TimeBar.h"

namespace items_test {
namespace {

class ThingTest : public ItemTest {
 protected:
  void SetUp() override {
    ItemTest::SetUp();
    // Item 200 is worn and does not stack, 300 is restricted in trade, 400 is a gathering tool,
    // 22007 cannot be dropped and 500 is a siege engine. Item 100 is the ordinary one.
    LoadItems({{.Id = 100},
               {.Id = 200, .Position = 6, .Stack = 1},
               {.Id = 300, .Restrict = 0x02},
               {.Id = 400, .UseType = 49},
               {.Id = 22007},
               {.Id = 500, .Class = 53, .SubClass = 1}});
  }
};

TEST_F(ThingTest, SlotsStackTakeAndClearAsTheirRecordsSay) {
  // AddItem returns how many pieces went in, not how many were left over: 30 onto a stack of 30
  // with a limit of 50 gives 20 and a count of 50.
  const struct {
    const char* name;
    TItemBytes before;
    TItemBytes item;
    int n;
    int returned;
    int count;
  } cases[] = {
      {"into an empty slot", {}, Item(100, 1), 30, 30, 30},
      {"up to the stack limit", Item(100, 30), Item(100, 1), 30, 20, 50},
      {"a wearable counts one", {}, Item(200, 1), 5, 1, 1},
      {"nothing into an empty slot", {}, Item(100, 1), 0, 0, 0},
  };
  for (const auto& c : cases) {
    TThing t(3);
    t.Record = c.before;
    EXPECT_EQ(t.AddItem(c.item, c.n), c.returned) << c.name;
    EXPECT_EQ(t.Count(), c.count) << c.name;
    if (c.n == 0) {
      EXPECT_EQ(t.ItemId(), 100) << "the record is copied";
      EXPECT_EQ(t.PicIndex, -1) << "no picture without a piece";
    }
  }
  TThing t(1);
  t.Record = Item(100, 2);
  t.LockMark = 1;
  t.SetStallMark(70);
  // Asking for 3 of 2 hands out the 2 there are. An emptied slot loses its whole record and its
  // lock and stall marks, while the partial take below leaves the record in place.
  EXPECT_EQ(t.TakeCount(3), 2);
  EXPECT_EQ(t.Record, TItemBytes{});
  EXPECT_EQ(t.LockMark + t.StallMark + t.StallPrice, 0) << "emptying clears the marks";
  t.Record = Item(100, 2);
  EXPECT_EQ(t.TakeCount(1), 1);
  EXPECT_EQ(t.Count(), 1);
}

TEST_F(ThingTest, WireItemsDecodeFieldByFieldAndShortOnesReadZeros) {
  std::string w(40, '\0');
  // Wire byte i holds i + 1, so a value tells where it came from: the durability 0x0706 is bytes 5
  // and 6, low byte first. Bytes 24 to 39 stay zero, which gives an expiry date of 0 and so no
  // time limit.
  for (size_t i = 0; i < 24; ++i) w[i] = char(i + 1);
  TItemBytes r{};
  size_t cursor = 0;
  TThingManage::ReadWireItem(r, w, cursor);
  EXPECT_EQ(cursor, 40u);
  const rThingData d = thing_data::Fields(r);
  // The unary plus hands EXPECT_EQ a plain number instead of a reference to the field, and makes
  // byte fields print as numbers.
  EXPECT_EQ(+d.ThingId, 0x0201);
  EXPECT_EQ(+d.Count, 3);
  EXPECT_EQ(+d.Durability, 0x0706);
  EXPECT_EQ(+d.Strength, 8);
  EXPECT_EQ(+d.SpiritExp, 0x0E0D0C0Bu);
  EXPECT_EQ(+d.Sockets[2], 0x1514);
  EXPECT_EQ(+d.BindKind, 22);
  EXPECT_EQ(+d.ThingFlags, 24);
  EXPECT_EQ(+d.ExpireDate, 0.0);
  EXPECT_FALSE(TThingManage::IsTimeLimited(r));
  EXPECT_EQ(r[7] | r[8] | r[9] | r[10] | r[11] | r[45] | r[48], 0) << "reserved bytes stay zero";
  cursor = 0;
  // The record still holds the values from above, so the durability of 0 shows that a field
  // missing from a short message is overwritten and not left as it was.
  TThingManage::ReadWireItem(r, w.substr(0, 3), cursor);
  EXPECT_EQ(+thing_data::Fields(r).Count, 3);
  EXPECT_EQ(+thing_data::Fields(r).Durability, 0);
}

TEST_F(ThingTest, RestrictedItemsTradeOnlyWithTheFlagAndNoExpiry) {
  TItemBytes r = Item(300, 1);
  EXPECT_FALSE(TThingManage::IsTradable(r));
  // The flag lifts the item's restriction, but an expiry date bars the trade again, even one that
  // is still 100 days ahead.
  r[thing_data::kThingFlags] = 1;
  EXPECT_TRUE(TThingManage::IsTradable(r));
  const double day = 46100.0;
  std::memcpy(r.data() + thing_data::kExpireDate, &day, 8);
  EXPECT_FALSE(TThingManage::IsTradable(r));
  EXPECT_TRUE(TThingManage::IsTradable(Item(100, 1)));
}

TEST_F(ThingTest, MovesSendOrRefuseByBindingAndDate) {
  // Slots 1 to 3 hold the same item: unbound, bound, and unbound but usable only from tomorrow.
  // Slot 5 is empty.
  Carry(1, Item(100, 10));
  Carry(2, Item(100, 10, 1));
  Carry(3, Item(100, 10, 0, now + 1));
  TextData = std::make_unique<TextDataManager>();  // every text empty
  // The arguments are source slot, count, target slot, in the order they are sent: 10 pieces from
  // slot 2 to slot 5.
  ThingManage->MoveItem(2, 10, 5);
  EXPECT_EQ(sent, std::vector<std::string>{"23/10 2 10 5"}) << "an empty target needs no checks";
  sent.clear();
  // Five pieces onto slot 2 fail on the binding, and five from slot 3 onto slot 1 fail on the
  // date. With the empty text table the second refusal shows as a bare "notice:".
  ThingManage->MoveItem(1, 5, 2);
  ThingManage->MoveItem(3, 5, 1);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(shown, (std::vector<std::string>{"notice:" + T("綁定方式不同，無法堆疊"), "notice:"}))
      << "game text 4507 for a stackable item not yet usable";
  TextData.reset();
}

TEST_F(ThingTest, DropsAskTheirQuestionAndSendWhatIsStaged) {
  purse_seams::BagHooks.GroundItemCount = [] { return 251; };
  Carry(1, Item(100, 5, 1));
  Carry(2, Item(22007, 1));
  ThingManage->DropItem(1, 5);
  EXPECT_EQ(shown.back(), "box1500:" + T("地上物品數量到達上限,請稍後再丟"));
  purse_seams::BagHooks.GroundItemCount = [] { return 0; };
  // The slot is staged before the item is checked, so DropSlot is 2 although the drop is refused.
  ThingManage->DropItem(2, 1);
  EXPECT_EQ(ThingManage->DropSlot, 2);
  EXPECT_EQ(shown.back(), "box1500:" + T("該物品無法丟棄"));
  // Slot 1 is bound, so the question warns that the item will be destroyed. Nothing is sent until
  // it is answered; then slot and count go out.
  ThingManage->DropItem(1, 4);
  EXPECT_EQ(shown.back(), "ask:" + T("此物品丟棄後將被消滅，確定丟棄?"));
  ASSERT_TRUE(okay);
  okay();
  EXPECT_EQ(sent, std::vector<std::string>{"23/3 1 4"});
}

TEST_F(ThingTest, APlaceableSiegeEngineStartsTheBarInsteadOfSending) {
  // With these facts at 1 the engine can be placed. Saying yes then starts a five-second bar of
  // kind 4, and slot 4 stays staged with nothing sent.
  facts[item_seams::TUseFact::SiegeScene] = 1;
  facts[item_seams::TUseFact::EngineRoom] = 1;
  facts[item_seams::TUseFact::InCampArea] = 1;
  ActionTimeBar = std::make_unique<TLH_TimeBar>();
  Carry(4, Item(500, 1));
  ThingManage->DropItem(4, 1);
  ASSERT_TRUE(okay);
  okay();
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(ActionTimeBar->Kind, 4);
  EXPECT_EQ(ActionTimeBar->Duration, 5000);
  EXPECT_EQ(FConnect->State.Item.DropSlot, 4) << "the bar sends what was staged";
  ActionTimeBar.reset();
}

TEST_F(ThingTest, ListAndCountMessagesChangeTheSlots) {
  for (int i = 1; i <= 25; ++i) Carry(i, Item(100, 1));
  Receive(S({119, 0}));
  for (int i = 1; i <= 25; ++i) EXPECT_EQ(Slot(i), "-");
  Player->ExtraBags[3].Slots[4].Record = Item(100, 2);
  Receive(S({47}));
  EXPECT_EQ(Player->ExtraBags[3].Slots[4].Count(), 0);
  // Each entry is a slot byte and a 40-byte item. Slot 26 does not exist, but its 40 bytes must
  // still be stepped over, or the entry for slot 3 would be read from the wrong place.
  Receive(S({5, 2}) + Wire(100, 30) + S({26}) + Wire(100, 5) + S({3}) + Wire(100, 20));
  EXPECT_EQ(Slot(2), "100x30");
  EXPECT_EQ(Slot(3), "100x20");
  // Takes 60 of item 100 where 30 + 20 = 50 are held: both stacks empty and the missing 10 are
  // ignored.
  Receive(S({7}) + U16(100) + U32(60));
  EXPECT_EQ(Slot(2) + Slot(3), "--");
  Carry(4, Item(100, 3));
  // Source slot, count, target slot. The valid move below leaves 3 - 2 = 1 in slot 4 and puts 2
  // into slot 6.
  Receive(S({10, 4, 2, 26}));
  Receive(S({10, 4}));
  EXPECT_EQ(Slot(4), "100x3") << "slot 26 or a short source changes nothing";
  Receive(S({10, 4, 2, 6}));
  EXPECT_EQ(Slot(4) + Slot(6), "100x1100x2");
}

TEST_F(ThingTest, PutsStackOnlyOntoStacksTheLookUpsFind) {
  const auto bag = [](int slot) {
    const TThing& t = Player->ExtraBags[2].Slots[size_t(slot)];
    return t.Count() ? std::to_string(t.ItemId()) + "x" + std::to_string(t.Count()) : "-";
  };
  // Three usable, unbound pieces arrive in bag 2 each time. They join 5 to make 8; with 49 held,
  // one fits under the limit of 50 and two go to slot 2. Another binding or a later date sends all
  // three to slot 2.
  const struct {
    TItemBytes held;
    std::string slot1, slot2;
  } cases[] = {
      {Item(100, 5), "100x8", "-"},
      {Item(100, 5, 1), "100x5", "100x3"},           // another binding
      {Item(100, 5, 0, now + 1), "100x5", "100x3"},  // a stack not usable yet
      {Item(100, 49), "100x50", "100x2"},            // the rest goes into a free slot
  };
  for (const auto& c : cases) {
    for (auto& t : Player->ExtraBags[2].Slots) t.Clear();
    Player->ExtraBags[2].Slots[1].Record = c.held;
    Receive(S({48, 2}) + Wire(100, 3));
    EXPECT_EQ(bag(1) + " " + bag(2), c.slot1 + " " + c.slot2);
  }
  // The same not yet usable stack that refused the pieces in the bag takes them here: 5 + 3 = 8.
  Player->TreasuryItems[1].Record = Item(100, 5, 0, now + 1);
  Receive(S({44}) + Wire(100, 3));
  EXPECT_EQ(Player->TreasuryItems[1].Count(), 8) << "the treasury stacks without a date test";
}

TEST_F(ThingTest, DurabilityValueAndGainMessagesTellThePlayer) {
  Carry(1, Item(400, 1));
  Carry(2, Item(100, 1));
  // Slot, then the new durability, here 0 for both. The gathering tool is used up and its slot
  // cleared; the ordinary item stays.
  Receive(S({121, 1}) + U16(0));
  Receive(S({121, 2}) + U16(0));
  EXPECT_EQ(Slot(1) + Slot(2), "-100x1") << "only a gathering tool goes";
  EXPECT_EQ(shown[0], "chat0:i400" + T(" 毀壞"));
  shown.clear();
  Receive(S({115, 3}) + U16(0));
  EXPECT_EQ(shown, std::vector<std::string>{"notice:" + T("歡樂幣數量超過上限")});
  EXPECT_EQ(opened,
            std::vector<std::string>{std::to_string(int(item_seams::TUseWindow::StopLuckyBags)) + ":0,0"});
  shown.clear();
  // No item follows the sub byte, and the player still gets the box, with no name after its text,
  // and the sound.
  Receive(S({100}));
  EXPECT_EQ(shown, (std::vector<std::string>{"box1200:" + T("得到"), "sound:sound\\WA0014.ogg"}));
}

// 23/6's pick-up sound keeps quiet only for the slot machine that is open and holds it silent.
TEST_F(ThingTest, AGainIsQuietOnlyWhileTheOpenSlotMachineHoldsItsPickupsSilent) {
  // The sound is left out only when the form exists, is visible and is silent. The first case has
  // no form at all, so the check must cope with a null pointer.
  const struct {
    bool made, shown, silent, sound;
  } cases[] = {
      {false, false, false, true},
      {true, false, true, true},  // made at start-up and never opened
      {true, true, true, false},
      {true, true, false, true},  // a spin runs
  };
  for (const auto& c : cases) {
    if (c.made) CC_SlotForm = std::make_unique<TCC_SlotForm>();
    if (c.made) CC_SlotForm->Visible = c.shown, CC_SlotForm->SilentPickup = c.silent;
    shown.clear();
    Receive(S({6}) + Wire(100, 1));
    const bool sound = std::find(shown.begin(), shown.end(), "sound:sound\\WA0014.ogg") != shown.end();
    EXPECT_EQ(sound, c.sound) << "made " << c.made << ", shown " << c.shown << ", silent " << c.silent;
    CC_SlotForm.reset();
  }
}

TEST_F(ThingTest, BindingAndFlagMessagesReachTheirRecords) {
  Carry(5, Item(100, 1));
  Player->ExtraBags[2].Slots[7].Record = Item(100, 1);
  // A 1 after the sub byte means the carried slots, followed by slot and value; a 2 means the
  // extra bags, with the bag before the slot. So this binds carried slot 5, and the next message
  // flags slot 7 of bag 2.
  Receive(S({123, 1, 5, 9}));
  Receive(S({146, 2, 2, 7, 1}));
  EXPECT_EQ(Player->BagItems[5].Record[thing_data::kBindKind], 9);
  EXPECT_EQ(Player->ExtraBags[2].Slots[7].Record[thing_data::kThingFlags], 1);
  // Slot 26 and bag 6 are both out of range, and the binding in bag 2 has to stay 0.
  Receive(S({123, 1, 26, 9}));
  Receive(S({123, 2, 6, 7, 1}));
  EXPECT_EQ(Player->ExtraBags[2].Slots[7].Record[thing_data::kBindKind], 0) << "bag 6 does not exist";
}

// A Big5 item name put into a text must not go through the UTF-8 conversion again, or every
// non-ASCII character turns into '?'.
TEST(ItemTalkTest, NamesGoInAfterTheTextIsConverted) {
  // Already Big5, as names from the item table are, while the patterns below are UTF-8.
  const std::string name = B5("止血散");
  EXPECT_EQ(item_talk::FormatNumberName("得到 %d 個%s ", 3, name), B5("得到 3 個止血散 "));
  // The number and the name each find their own mark, whichever comes first in the pattern. A "%d"
  // inside a name is copied as it stands and never filled in.
  EXPECT_EQ(item_talk::FormatNumberName("%s 等級要 %d 級,才可以使用", 12, name),
            B5("止血散 等級要 12 級,才可以使用"));
  EXPECT_EQ(item_talk::FormatNumberName("%s", 1, B5("%d")), B5("%d")) << "a name is not a pattern";
}

}  // namespace
}  // namespace items_test
