// The wardrobe: what the store and swap requests take, the transfer-charm question, and the bounds
// of the server's family-83 messages.
#include <gtest/gtest.h>

#include "items/CL_FittingRoom.h"
#include "items/CL_PanelStyleTab.h"
#include "items/CL_PickItem.h"
#include "items/EquipFormSeams.h"
#include "items/ItemFixture.h"
#include "items/SM_HumanItem.h"
#include "runtime/MemoLines.h"
#include "shell/ItemWiring.h"
#include "shell/WardrobeWiring.h"

namespace items_test {
namespace {

// The tests turn on the table data given to these ids in SetUp: the robe and hat share class 2 and
// can go into a cabinet, the potion's class 16 is refused, and the mount (class 38, subclass 19)
// is for the stable.
constexpr uint16_t kRobe = 900, kHat = 901, kPotion = 902, kMount = 903;

class WardrobeTest : public ItemTest {
 protected:
  void SetUp() override {
    ItemTest::SetUp();
    WireItemLooks();
    WireItemHooks(nullptr);
    LoadItems({
        {.Id = kRobe, .Class = 2, .Position = 15, .Stack = 1},
        {.Id = kHat, .Class = 2, .Position = 14, .Stack = 1},
        {.Id = kPotion, .Class = 16},
        {.Id = kMount, .Class = 38, .SubClass = 19, .Stack = 1},
    });
    WireWardrobe(*FConnect);
    CL_FittingRoom = std::make_unique<TCL_FittingRoom>();
    room = CL_FittingRoom.get();
  }
  // The window goes first, then the hook tables. Those are globals that tests fill with their own
  // lambdas, so leaving them set would carry one test's answers into the next.
  void TearDown() override {
    CL_FittingRoom.reset();
    equip_form_seams::WindowHooks = {};
    character_seams::GeneralHooks = {};
    purse_seams::AchievementHooks = {};
    ItemTest::TearDown();
  }
  void Answer(const std::string& payload) { FConnect->RevMsg(83, payload); }
  // Cabinet 1 with Open slots of which the first Used hold a hat.
  void Cabinet1(uint8_t open, int used) {
    // Builds a full list message: message kind 1, list kind 1 for the costume cabinets, then an
    // open count, a used count and the entries for each of five cabinets. Cabinet1(5, 2) starts 1,
    // 1, 5, 2, then slot 1 with a hat and slot 2 with a hat, and ends with four 0, 0 pairs for
    // cabinets 2 to 5.
    std::string entries;
    for (int j = 1; j <= used; ++j) entries += S({j}) + U16(kHat) + S({0});
    std::string lists = S({1, 1, open, used}) + entries;
    for (int c = 2; c <= 5; ++c) lists += S({0, 0});
    Answer(lists);
  }
  TItemBytes Timed(uint16_t id) {
    // The record is a plain byte array, so the date is copied in with memcpy, which needs no
    // alignment. A nonzero date is what makes the item time-limited.
    TItemBytes r = Item(id, 1);
    const double expires = 47000.0;
    std::memcpy(r.data() + thing_data::kExpireDate, &expires, sizeof expires);
    return r;
  }

  TCL_FittingRoom* room = nullptr;
};

TEST_F(WardrobeTest, StoringTakesTheFirstEligiblePicksUpToTheFreeSlots) {
  Cabinet1(5, 2);  // three free slots
  ASSERT_EQ(room->FreeCabinetSlots(), 3);
  Carry(1, Item(kRobe, 1));
  Carry(2, Timed(kRobe));  // time-limited: left out with its notice
  Carry(3, Item(kPotion, 1));
  Carry(4, Item(kRobe, 1));
  Carry(5, Item(kRobe, 1));
  Carry(6, Item(kRobe, 1));
  for (int n : {1, 2, 3, 4, 5, 6}) room->CarriedIcons[size_t(n)]->Picked = true;
  // Of the six picks, slot 2 is time-limited and slot 3 has the wrong class, which leaves 1, 4, 5
  // and 6. With three free slots, 6 is cut off. The request reads count 3, cabinet 1, slots 1 4 5.
  // Only the time-limited robe gives a notice; the potion is passed over silently.
  room->StorePicked();
  EXPECT_EQ(sent, std::vector<std::string>{"83/4 3 1 1 4 5"});
  EXPECT_EQ(shown, std::vector<std::string>{"notice:"});  // game text 4463 (no text table here)

  Cabinet1(2, 2);
  room->StorePicked();
  EXPECT_EQ(shown.back(), "notice:" + T("置衣櫃空間不足"));
}

// An unmarked costume is sent at once for set 1. With the flag set to 1 the click only asks, and
// the request waits until okay() confirms it. The set number follows SelectSet, so the second
// request ends in 3.
TEST_F(WardrobeTest, SwapAsksOnceNamingTheMarkedCostume) {
  Player->Costumes[2] = Item(kRobe, 1);
  room->SwapOutfitClick();
  EXPECT_EQ(sent, std::vector<std::string>{"83/8 1"});
  sent.clear();
  Player->Costumes[2][thing_data::kThingFlags] = 1;
  room->SelectSet(3);
  room->SwapOutfitClick();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], "ask:i900" + T(" 有使用物換星移符，若放入收集櫃可交易狀態會取消，確定要放入收集櫃?"));
  EXPECT_TRUE(sent.empty());
  okay();
  EXPECT_EQ(sent, std::vector<std::string>{"83/8 3"});
}

TEST_F(WardrobeTest, CabinetCountsFromTheServer) {
  Answer(S({12, 2, 10}));
  EXPECT_EQ(room->Cabinets[2].UsableSlots, 10);
  EXPECT_EQ(shown.back(), "box1500:" + T("置物櫃可用格數增加 10！"));
  shown.clear();
  Answer(S({12, 2, 4}));  // smaller: stored without a notice
  EXPECT_EQ(room->Cabinets[2].UsableSlots, 4);
  EXPECT_TRUE(shown.empty());
  // The total stays 4 because cabinet 2 is the only one with slots and number 7 is not stored
  // anywhere.
  Answer(S({12, 7, 9}));  // no such cabinet
  EXPECT_EQ(room->TotalCabinetSlots(), 4);

  Cabinet1(5, 2);
  // After the count 3 come the pairs 2/10, 3/0 and 4/8. Reading stops at the zero, so cabinet 4
  // gets nothing. Cabinet 1 is not listed and loses both its open count and its hats, so this
  // message replaces the old state instead of adding to it.
  Answer(S({17, 7, 3, 2, 10, 3, 0, 4, 8}));
  EXPECT_EQ(room->Cabinets[1].UsableSlots, 0);
  EXPECT_EQ(item_stack::ItemIdOf(room->Cabinets[1].Slots[1]), 0);
  EXPECT_EQ(room->Cabinets[2].UsableSlots, 10);
  EXPECT_EQ(room->Cabinets[3].UsableSlots, 0);
  EXPECT_EQ(room->Cabinets[4].UsableSlots, 0);  // after the zero count
}

TEST_F(WardrobeTest, MessagesOutsideTheirRangesAreIgnored) {
  // The first payload is the one that may write: it puts the robe in set 1, slot 2. The next two
  // repeat it with set 6 and with slot 8, each just one number out of range.
  struct Case {
    std::string Payload;
    bool Changes;
  } cases[] = {
      {S({10, 1, 2}) + U16(kRobe) + S({0}), true},
      {S({10, 6, 2}) + U16(kRobe) + S({0}), false},
      {S({10, 1, 8}) + U16(kRobe) + S({0}), false},
      {S({8, 0}) + std::string(21, '\0'), false},
      {S({4, 26, 1}), false},
      {S({4, 1, 6, 1}) + U16(kRobe) + S({0}), false},
      {S({11, 1, 9}), false},
  };
  for (const Case& c : cases) {
    // Everything is emptied before each payload, or the robe from the first case would count as a
    // change in the later ones.
    room->OutfitSets = {};
    for (auto& cabinet : room->Cabinets) cabinet = {};
    Answer(c.Payload);
    bool changed = item_stack::ItemIdOf(room->OutfitSets[1][2]) != 0;
    for (const auto& cabinet : room->Cabinets)
      for (const auto& slot : cabinet.Slots) changed |= item_stack::ItemIdOf(slot) != 0;
    // The casts print the message kind as a number; streamed as a character, 10 would be a line
    // break.
    EXPECT_EQ(changed, c.Changes) << int(uint8_t(c.Payload[0]));
  }
}

TEST_F(WardrobeTest, TheStableShowsOnlyItsOpenSlotsAndNoOutfitsReadOneOfNone) {
  room->SelectCabinet(TCL_FittingRoom::kStable);
  // List kind 2 is the stable. It has one open slot but two entries, for slots 1 and 3, so the
  // second mount arrives and must still not be shown.
  Answer(S({1, 2, 1, 2, 1}) + U16(kMount) + S({0, 3}) + U16(kMount) + S({0}));
  room->RefreshIcons();
  EXPECT_EQ(room->CabinetIcons[1]->ItemId(), kMount);
  EXPECT_EQ(room->CabinetIcons[3]->ItemId(), 0);  // beyond the one open slot
  Carry(4, Item(kMount, 1));
  Carry(5, Item(kRobe, 1));
  room->RefreshIcons();
  EXPECT_EQ(room->CarriedIcons[4]->ItemId(), kMount);
  EXPECT_EQ(room->CarriedIcons[5]->ItemId(), 0);  // a costume does not go into the stable

  room->StylePanel->Paint();
  EXPECT_EQ(room->StylePanel->Page, 1);
  EXPECT_EQ(room->StylePanel->PageCount, 0);
}

TEST_F(WardrobeTest, EquipmentWindowDropsReachTheWardrobe) {
  Cabinet1(5, 1);
  Carry(7, Item(kRobe, 1));
  // The arguments are source place, source slot, target place, target slot, with 1 for the carried
  // items and 24 for the cabinet. The target slots 3, 2 and 9 do not appear in the requests.
  equip_form_seams::WindowHooks.FittingRoomMove(1, 7, 24, 3);
  equip_form_seams::WindowHooks.FittingRoomMove(24, 1, 25, 2);
  equip_form_seams::WindowHooks.FittingRoomMove(24, 1, 1, 9);
  EXPECT_EQ(sent, (std::vector<std::string>{"83/4 1 1 7", "83/2 1 1 1", "83/5 1 1 1"}));
}

TEST_F(WardrobeTest, BindingAndFlagMessagesReachTheWardrobeRecords) {
  Cabinet1(5, 2);
  Receive(S({123, 9, 1, 2, 3}));   // cabinet 1, slot 2: binding 3
  Receive(S({146, 10, 2, 7, 1}));  // set 2, slot 7: flags 1
  Receive(S({123, 11, 4, 2}));     // stable slot 4: binding 2
  // The Cabinets array does have an element 6, so a missing range check would write into a real
  // record. That is why its slot 2 is read back below.
  Receive(S({123, 9, 6, 2, 3}));   // no cabinet 6 of costumes
  EXPECT_EQ(room->Cabinets[1].Slots[2][thing_data::kBindKind], 3);
  EXPECT_EQ(room->OutfitSets[2][7][thing_data::kThingFlags], 1);
  EXPECT_EQ(room->Cabinets[TCL_FittingRoom::kStable].Slots[4][thing_data::kBindKind], 2);
  EXPECT_EQ(room->Cabinets[6].Slots[2][thing_data::kBindKind], 0);
  Player->EscortItems[3] = Item(kRobe, 1);
  Receive(S({123, 7, 3, 5}));
  EXPECT_EQ(Player->EscortItems[3][thing_data::kBindKind], 5);
}

TEST_F(WardrobeTest, CollectionStateMessagesReachThePlayerAndHisGeneral) {
  purse_seams::AchievementHooks.CollectionEntry = [](int32_t id, uint8_t& enabled, uint8_t& kind, uint8_t& parts) {
    enabled = kind = 1;
    parts = 2;
    return id == 5;  // an active mount entry
  };
  Answer(S({22}) + U16(7));
  Answer(S({15}) + U16(3));
  Answer(S({16}) + U16(5) + S({1}));
  // States are numbered from 1, so 200 bytes fill entries 1 to 200. A message with 199 is dropped
  // whole, which entry 200 alone could not show if it were merely left unfilled; the full message
  // then sets it to 3.
  Answer(S({14}) + std::string(199, '\x03'));  // one byte short: dropped
  EXPECT_EQ(Player->CollectedStyleId, 7);
  EXPECT_EQ(Player->CollectionEffectId, 3);
  EXPECT_TRUE(Player->CollectionEntryFlag(5));
  EXPECT_EQ(Player->CollectionStates[200], 0);
  Answer(S({14}) + std::string(200, '\x03'));
  EXPECT_EQ(Player->CollectionStates[200], 3);
  const character_seams::General::OwnerFacts facts = character_seams::GeneralHooks.Owner();
  EXPECT_EQ(facts.CollectionEffectId, 3);
  EXPECT_EQ(facts.CollectedStyleId, 7);
  // The general is handed the address of the player's own block, not a copy, so later changes to
  // the buffs are seen through it.
  EXPECT_EQ(facts.BuffBlock, &Player->BuffEffects);
}

// The fighting general takes the player's buff block while the collections switch is on.
TEST_F(WardrobeTest, TheFightingGeneralTakesThePlayersBuffs) {
  TFollowNpc& g = AddGeneral(1, 1);
  Player->FightingGeneralId = g.Id;
  Player->BuffEffects[29] = 6;
  // The switch is off first: the general's entry 29 stays 0 although the player has 6. The second
  // recalculation, with the switch on, brings in the 6.
  for (const bool on : {false, true}) {
    purse_seams::SwitchHooks.CollectionsOn = [on] { return on; };
    g.RecalcGeneralBonusAttrs();
    EXPECT_EQ(g.BonusBlock()[29], on ? 6 : 0) << on;
  }
}

}  // namespace
}  // namespace items_test
