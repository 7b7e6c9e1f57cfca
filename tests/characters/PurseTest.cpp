// The local player's money, bag and bank stacking, and the messages that set its counters.
#include "PurseFixture.h"
#include "net/ShortReplies.h"

namespace characters_test {
namespace {

// Gold and bank money stay between 0 and 9999999. A change that would leave this range, or a
// negative amount, is refused as a whole: the balance keeps its old value and is not cut to the
// limit.
TEST_F(PurseTest, MoneyChangesStayWithinZeroAndTheCap) {
  enum Op { Add, Spend, AddBank, SpendBank, CanAdd };
  const struct {
    Op op;
    int32_t start, amount;
    bool ok;
    int32_t after;
  } cases[] = {
      {Add, 9999990, 9, true, 9999999},
      {Add, 9999990, 10, false, 9999990},
      {Add, 5, -6, false, 5},
      {Spend, 10, 10, true, 0},
      {Spend, 10, 11, false, 10},
      {Spend, 9999999, -1, false, 9999999},
      {AddBank, 9999990, 9, true, 9999999},
      {AddBank, 9999990, 10, false, 9999990},
      {SpendBank, 100, 101, false, 100},
      {SpendBank, 100, 40, true, 60},
      {CanAdd, 9999990, 9, true, 9999990},
      {CanAdd, 9999990, 10, false, 9999990},
  };
  for (const auto& c : cases) {
    // Both purses start equal but just the one the operation names is checked, so a change made to
    // the wrong purse shows up as a missing change.
    Player->Gold = Player->BankMoney = c.start;
    bool ok = false;
    switch (c.op) {
      case Add:
        ok = Player->AddMoney(c.amount);
        break;
      case Spend:
        ok = Player->SpendMoney(c.amount);
        break;
      case AddBank:
        ok = Player->AddBankMoney(c.amount);
        break;
      case SpendBank:
        ok = Player->TakeBankMoney(c.amount);
        break;
      case CanAdd:
        // A question, not a change: it answers as AddMoney would, and the gold stays at its start
        // value either way.
        ok = Player->CanAddGold(c.amount);
        break;
    }
    const bool bank = c.op == AddBank || c.op == SpendBank;
    EXPECT_EQ(ok, c.ok) << int(c.op) << " " << c.start << " " << c.amount;
    EXPECT_EQ(bank ? Player->BankMoney : Player->Gold, c.after) << int(c.op) << " " << c.amount;
  }
}

TEST_F(PurseTest, TheMoneyRepliesChangeThePlayersOwnGold) {
  // The replies need their handlers registered on the same object that Send dispatches through.
  TShortReplies::Register(connect);
  Player->Gold = 9999990;
  Send(26, "\x01" + U32(9) + std::string(1, '\0'));
  EXPECT_EQ(Player->Gold, 9999999);
  Send(26, "\x01" + U32(1) + std::string(1, '\0'));
  EXPECT_EQ(Player->Gold, 9999999) << "refused above the cap";
  // Spends from the capped total: 9999999 - 99 = 9999900.
  Send(26, "\x02" + U32(99) + std::string(1, '\0'));
  EXPECT_EQ(Player->Gold, 9999900);
  // The bank replies work on the bank purse alone: 70 in and 20 out leave 50.
  Send(30, "\x0B" + U32(70));
  Send(30, "\x0C" + U32(20));
  EXPECT_EQ(Player->BankMoney, 50);
  // The money values and bank money set the totals as sent.
  Send(26, "\x04" + U32(1234) + U32(56));
  EXPECT_EQ(Player->Gold, 1234);
  EXPECT_EQ(Player->WuzhuCoins, 56);
  Send(30, "\x0E" + U32(777));
  EXPECT_EQ(Player->BankMoney, 777);
  // The explicit length makes this a sub-code with two value bytes, where the total needs four.
  Send(30, std::string("\x0E\x01\x02", 3));  // too short: kept
  EXPECT_EQ(Player->BankMoney, 777);
}

TEST_F(PurseTest, TheMoneyNoticeWaitsWhileAMoneyWindowIsOpen) {
  bool open = true;
  // The flag is held by reference and asked for at each call, so closing the window lets the
  // notice through without wiring anything again.
  purse_seams::BagHooks.MoneyWindowShown = [&] { return open; };
  EXPECT_FALSE(event_seams::Player.CanShowMoneyNotice());
  open = false;
  EXPECT_TRUE(event_seams::Player.CanShowMoneyNotice());
}

// A stack is joined when the id and byte 26 agree and both it and the new item are usable now.
// What does not fit goes to the first free slot, even one before the stack: 45 + 10 fills slot 2
// to 50 and leaves 5 in slot 1.
TEST_F(PurseTest, ItemsFillMatchingStacksFirst) {
  const struct {
    const char* name;
    std::vector<std::pair<int, TPlayer::TItemRecord>> before;  // bag slot, content
    TPlayer::TItemRecord item;
    // The number of pieces to put. It replaces the count inside the item record: 10 in the bag and
    // a count of 30 make 40, though the record itself says 1.
    int count;
    std::vector<std::string> bag;  // slots 1..4 after
  } cases[] = {
      {"joins the stack", {{3, Item(100, 10)}}, Item(100, 1), 30, {"-", "-", "100x40", "-"}},
      {"overflows into a free slot", {{2, Item(100, 45)}}, Item(100, 1), 10, {"100x5", "100x50", "-", "-"}},
      {"another byte 26 starts a new slot",
       {{3, Item(100, 10, 1)}},
       Item(100, 1),
       30,
       {"100x30", "-", "100x10", "-"}},
      {"a wearable never merges", {{1, Item(200, 1)}}, Item(200, 1), 1, {"200x1", "200x1", "-", "-"}},
      {"an item not yet usable never merges",
       {{1, Item(100, 1)}},
       Item(100, 1, 0, 46001.0),
       2,
       {"100x1", "100x2", "-", "-"}},
      {"a stack not yet usable is passed over",
       {{1, Item(100, 1, 0, 46001.0)}},
       Item(100, 1),
       2,
       {"100x1", "100x2", "-", "-"}},
      {"an unknown item is not put", {}, Item(999, 1), 3, {"-", "-", "-", "-"}},
      // The slot takes the record but no piece, so it stays empty.
      {"a stack size of 0 takes nothing and stops", {}, Item(300, 1), 3, {"300x0", "-", "-", "-"}},
  };
  for (const auto& c : cases) {
    // The player is shared by all cases, so leftovers of one row would be merged into the next.
    for (auto& t : Player->BagItems) t.Clear();
    for (const auto& [slot, record] : c.before) Player->BagItems[size_t(slot)].Record = record;
    Player->PutItemInBag(c.item, c.count);
    EXPECT_EQ((std::vector<std::string>{Bag(1), Bag(2), Bag(3), Bag(4)}), c.bag) << c.name;
  }
  EXPECT_TRUE(shown.empty());
}

// Slots 1 to 25 are all taken, and just slot 7 has room. Two of the five pieces bring it from 48
// to 50, the other three find no place, and the message appears once for the whole call.
TEST_F(PurseTest, AFullBagSaysSoAndKeepsTheRest) {
  for (int i = 1; i <= 25; ++i) Player->BagItems[size_t(i)].Record = Item(200, 1);
  Player->BagItems[7].Record = Item(100, 48);
  Player->PutItemInBag(Item(100, 1), 5);
  EXPECT_EQ(Bag(7), "100x50");
  EXPECT_EQ(shown, std::vector<std::string>{B5("身上物品數量到達上限,無法再新增") + "@2000"});
  EXPECT_EQ(Player->FreeBagSlots(), 0);
}

// Item 400 summons npc 77, which the hook accepts. Item 100 summons nobody, so the second call
// must leave the counter at 1.
TEST_F(PurseTest, ASummonItemRaisesTheGeneralButtonWhenTheGeneralMayGrow) {
  int raised = 0;
  purse_seams::BagHooks.CanStrengthenGeneral = [](uint16_t npc) { return npc == 77; };
  purse_seams::BagHooks.RaiseGeneralAttention = [&] { ++raised; };
  Player->PutItemInBag(Item(400, 1), 1);
  Player->PutItemInBag(Item(100, 1), 1);
  EXPECT_EQ(raised, 1);
}

TEST_F(PurseTest, TheBankStacksOnlyUsableItemsAndSaysWhenAPageIsFull) {
  auto& page = Player->BankPages[2].Slots;
  // The reference points into the player's own page, so records written here are what PutInBank
  // sees, and its changes can be read back the same way.
  page[4].Record = Item(100, 10);
  Player->PutInBank(2, Item(100, 1), 5, true);
  EXPECT_EQ(page[4].Count(), 15);
  Player->PutInBank(2, Item(100, 1), 5, false);
  EXPECT_EQ(page[1].Count(), 5) << "not usable yet: the first free slot";
  // Overwrites the whole page with items of stack size 1, so neither merging nor a free slot is
  // possible. Each of the two calls that follow then shows its own message.
  for (int i = 1; i <= 25; ++i) page[size_t(i)].Record = Item(200, 1);
  Player->PutInBank(2, Item(300, 1), 5, false);
  Player->PutInBank(2, Item(100, 1), 5, true);
  EXPECT_EQ(shown, (std::vector<std::string>{B5("錢莊物品到達上限,無法再新增") + "@2000",
                                             B5("錢莊物品到達上限,無法再新增") + "@2000"}));
  // Pages run from 0 to 4. A page outside them is dropped without a message, so the list keeps its
  // two entries.
  Player->PutInBank(9, Item(100, 1), 5, true);  // no such page
  EXPECT_EQ(shown.size(), 2u);
}

TEST_F(PurseTest, TakingItemsOutOfTheBag) {
  std::vector<std::string> cleared;
  purse_seams::BagHooks.ClearUsedUpItem = [&](uint16_t id) {
    cleared.push_back("hotkey" + std::to_string(id));
  };
  purse_seams::BagHooks.ClearPendingItem = [&](uint16_t id) {
    cleared.push_back("pending" + std::to_string(id));
  };
  Player->BagItems[2].Record = Item(100, 3);
  Player->BagItems[5].Record = Item(100, 4);
  // Slots are used up in rising order: the 3 in slot 2 go first, then 2 of the 4 in slot 5, which
  // leaves 2.
  Player->RemoveItemCount(100, 5);
  EXPECT_EQ(Bag(2), "-");
  EXPECT_EQ(Bag(5), "100x2");
  Player->RemoveItemCount(100, 9);
  EXPECT_EQ(Bag(5), "-") << "stops when no slot holds the item";
  Player->BagItems[1].Record = Item(100, 6);
  // The total stays the same: 6 in slot 1 become 4 there and 2 in slot 9.
  Player->SplitBagStack(1, 2, 9);
  EXPECT_EQ(Bag(1) + " " + Bag(9), "100x4 100x2");
  // A split is checked before anything moves, so taking 5 out of 4, or aiming past slot 25, leaves
  // both slots as they were.
  Player->SplitBagStack(1, 5, 10);  // more than it holds
  Player->SplitBagStack(1, 1, 26);  // no such slot
  EXPECT_EQ(Bag(1) + " " + Bag(10), "100x4 -");
  Player->RemoveFromBagSlot(1, 4);
  EXPECT_EQ(Bag(1), "-");
  // Collected over the whole test. Each of the three removing calls uses up at least one slot, and
  // the pending item is cleared once, at the end.
  EXPECT_EQ(cleared, (std::vector<std::string>{"hotkey100", "hotkey100", "hotkey100", "pending100"}));
}

// A quest record is 8 bytes: the slot, the quest id in two bytes and five counters. Goal counters
// are read by their index and the state from the last one, which is why 1, 3 and 4 come back from
// the fixed tail 1, 2, 3, 4.
TEST_F(PurseTest, TheQuestListAndQuestFlags) {
  std::vector<std::pair<uint16_t, uint8_t>> steps;
  int refreshed = 0;
  quest_seams::WindowHooks.RefreshMissionWindows = [&](uint16_t) { ++refreshed; };
  quest_seams::WindowHooks.GuideStep = [&](uint16_t q, uint8_t s) { steps.emplace_back(q, s); };
  Player->BagItems[9].Record = Item(19674, 1);  // the guide step of 10107 looks for it
  const auto record = [](uint8_t slot, uint16_t quest, uint8_t counter) {
    return std::string(1, char(slot)) + U16(quest) + std::string{char(counter), 1, 2, 3, 4};
  };
  // Slots 41 and 0 lie outside 1 to 40, so their records are skipped, but the count still comes
  // from the header and is 3.
  Send(24, "\x06" + U16(3) + record(2, 10107, 3) + record(41, 555, 1) + record(0, 556, 1));
  EXPECT_EQ(Player->QuestCount, 3);
  EXPECT_EQ(Player->QuestSlots[2].QuestId, 10107);
  EXPECT_EQ(Player->QuestSlots[2].Counters[0], 3);
  EXPECT_EQ(TPlayer::GoalCounter(Player->QuestSlots[2], 1), 1);
  EXPECT_EQ(TPlayer::GoalCounter(Player->QuestSlots[2], 3), 3);
  EXPECT_EQ(TPlayer::QuestState(Player->QuestSlots[2]), 4);
  EXPECT_EQ(Player->FindTimedQuestSlot(10107), 0) << "the goal counts leave the timer alone";
  EXPECT_EQ(Player->QuestSlots[0].QuestId, 0) << "slot 0 is no quest slot";
  EXPECT_EQ(Player->QuestListChanged, 1);
  EXPECT_EQ(refreshed, 1);
  EXPECT_EQ(steps, (std::vector<std::pair<uint16_t, uint8_t>>{{10107, 3}}));
  // The header claims 900 quests while one record follows, so the number must be limited and the
  // records read no further than the payload goes.
  Send(24, "\x06" + U16(900) + record(1, 1, 1));
  EXPECT_EQ(Player->QuestCount, 40) << "the count never passes the 40 slots";

  // Whole pairs only; index 0 names no byte.
  Send(24, std::string("\x07\x01\xAA\x00\x55\xFF\x0F\x03", 8));
  // Each pair is an index counted from 1 and a value: index 1 sets byte 0 and index 255 sets byte
  // 254. The lone 3 at the end would belong to byte 2, which therefore has to stay 0.
  EXPECT_EQ(Player->QuestDoneBits[0], 0xAA);
  EXPECT_EQ(Player->QuestDoneBits[254], 0x0F);
  EXPECT_EQ(Player->QuestDoneBits[2], 0) << "the odd last byte is ignored";
  EXPECT_EQ(Player->QuestDoneChanged, 1);
}

TEST_F(PurseTest, CountersAndValuesTheServerSets) {
  Send(23, "\x49" + U32(700) + U16(3));
  EXPECT_EQ(Player->BuffTimerValue, 700);
  EXPECT_EQ(Player->BuffTimerCount, 3);
  EXPECT_EQ(Player->BuffTimerTick, ticks);
  // A count of 0 ends the timer: the value 700 sent with it is not kept, and the start tick is
  // cleared too.
  Send(23, "\x49" + U32(700) + U16(0));
  EXPECT_EQ(Player->BuffTimerValue, 0);
  EXPECT_EQ(Player->BuffTimerCount, 0);
  EXPECT_EQ(Player->BuffTimerTick, 0u);

  // One message sets two fields: the single byte 7 is the welfare horns and the following 16-bit
  // value 12 the horns.
  Send(23, std::string("\x76\x07") + U16(12));
  Send(23, std::string("\x7D") + U16(34));
  Send(23, std::string("\x7E") + U16(56));
  Send(8, "\x05" + U32(11));
  Send(8, "\x06" + U32(22));
  Send(26, "\x08" + U32(333));
  Send(39, std::string("\x58\x01", 2));
  EXPECT_EQ(Player->WelfareHorns, 7);
  EXPECT_EQ(Player->Horns, 12);
  EXPECT_EQ(Player->EscortUses, 34);
  EXPECT_EQ(Player->GroceryUses, 56);
  EXPECT_EQ(Player->VipValueA, 11);
  EXPECT_EQ(Player->VipValueB, 22);
  EXPECT_EQ(Player->CreditMoney, 333u);
  EXPECT_EQ(Player->BattleSide, 1);
  Send(39, std::string("\x58\x02", 2));
  // Side 1 is stored as 1, while the 2 just sent turns it back to 0.
  EXPECT_EQ(Player->BattleSide, 0);

  std::vector<std::string> exp;
  int marked = 0;
  Send(15, "\x1B" + U32(5) + U32(9) + U32(7));  // the window was never created: values only
  // The flag two tells whether the last value counts. The shorter message is recorded as "8"
  // alone, the longer one as "9,4".
  purse_seams::BagHooks.ShowGeneralExp = [&](uint32_t a, bool two, uint32_t c) {
    exp.push_back(std::to_string(a) + (two ? "," + std::to_string(c) : ""));
  };
  purse_seams::BagHooks.MarkStatusPanel = [&](int mark) { marked = mark; };
  Send(15, "\x1A" + U32(8));
  Send(15, "\x1B" + U32(9) + U32(9) + U32(4));
  EXPECT_EQ(Player->GeneralExpA, 9u);
  EXPECT_EQ(Player->GeneralExpC, 4u);
  EXPECT_EQ(exp, (std::vector<std::string>{"8", "9,4"}));
  EXPECT_EQ(marked, 3);
}

// Each payload names a page and a flag. Flag 1 makes page 2 usable, flag 2 leaves page 3 unusable,
// and page 6 is past the last one.
TEST_F(PurseTest, ExtraBagPagesOutsideTheSixAreDropped) {
  Send(23, std::string("\x4C\x02\x01", 3));
  Send(23, std::string("\x4C\x03\x02", 3));
  Send(23, std::string("\x4C\x06\x01", 3));
  EXPECT_EQ(Player->ExtraBags[2].Usable, 1);
  EXPECT_EQ(Player->ExtraBags[3].Usable, 0);
  EXPECT_EQ(shown.size(), 2u) << "the message shows for any flag, never for a page outside 0..5";

  Player->ExtraBags[4].BagItemId = 100;
  Player->ExtraBags[4].State = 1;
  // Takes the bag off page 4 and puts it into the main bag as an ordinary item, in slot 1 as the
  // first free one. Page 0xFF does not exist and changes nothing.
  Send(23, std::string("\x4E\x04", 2));
  Send(23, std::string("\x4E\xFF", 2));
  EXPECT_EQ(Player->ExtraBags[4].BagItemId, 0);
  EXPECT_EQ(Bag(1), "100x1");
  // The State of the page travels in byte 26 of the item record, so it is not lost when the bag is
  // taken off.
  EXPECT_EQ(Player->BagItems[1].Record[26], 1) << "the bag keeps its state byte";
}

TEST_F(PurseTest, TheGeneralTimerAndTheGeneralStallClose) {
  AddGeneral(2, 5001);
  ticks = 5000;
  // The message carries a duration, and the end is stored as a tick: 5000 + 3000 = 8000. The
  // general is found by id, so the message for 5002, which nobody has, must not touch the one in
  // slot 2.
  Send(23, "\x74" + U16(5001) + U32(3000));
  Send(23, "\x74" + U16(5002) + U32(9000));
  EXPECT_EQ(Player->General(2)->GeneralTimerEnd, 8000u);
  Player->GeneralStallOpen = 1;
  Player->CloseGeneralStall();
  EXPECT_EQ(Player->GeneralStallOpen, 0);
}

}  // namespace
}  // namespace characters_test
