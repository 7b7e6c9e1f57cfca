/*
 * Checks the tables the local player carries: skill slots, quest timers, bag and bank slots, and
 * what survives a reset. Slots of skills and timers count from 1, so a lookup can answer 0 for not
 * found. Timers also keep a count of used slots, which adding and removing must keep in step with
 * the table. Reset clears the player in place, while a newly built one starts with empty values.
 */
#include "CharacterFixtures.h"
#include "characters/PlayerSeams.h"
#include "runtime/Big5Text.h"

using characters_test::CharacterTest;

class PlayerStateTest : public CharacterTest {};

// Id 0 also marks an empty slot. A plain search for it would stop at slot 1 and report a skill the
// player does not have.
TEST_F(PlayerStateTest, FindSkillSlotNeverAnswersForSkillZero) {
  Player->Skills[3].Id = 700;
  EXPECT_EQ(Player->FindSkillSlot(0), 0);  // slots 1, 2 and 4.. hold id 0
  EXPECT_EQ(Player->FindSkillSlot(700), 3);
  EXPECT_EQ(Player->FindSkillSlot(701), 0);
}

TEST_F(PlayerStateTest, QuestTimersFindTheirQuestEvenWhenAllFiftyAreUsed) {
  for (int q = 1; q <= 50; ++q) ASSERT_EQ(Player->AddQuestTimer(uint16_t(1000 + q), 5000), q);
  EXPECT_EQ(Player->QuestTimerCount, 50);
  EXPECT_EQ(Player->FindQuestTimer(1050), 50);
  EXPECT_EQ(Player->AddQuestTimer(1020, 9), 20);  // its own slot, limit unchanged
  EXPECT_EQ(Player->QuestTimers[20].LimitMs, 5000);
  EXPECT_EQ(Player->AddQuestTimer(2000, 9), 0);  // a new quest finds no room
  EXPECT_EQ(Player->FindQuestTimer(2000), 0);

  Player->RemoveQuestTimer(1007);
  EXPECT_EQ(Player->QuestTimerCount, 49);
  Player->RemoveQuestTimer(3000);  // not there
  EXPECT_EQ(Player->QuestTimerCount, 49);
  ticks = 4242;
  // Quest 1007 was the seventh one added, so its removal freed slot 7, and the new quest takes
  // that hole with the current tick as its start.
  EXPECT_EQ(Player->AddQuestTimer(2000, 9), 7);
  EXPECT_EQ(Player->QuestTimers[7].StartTick, 4242u);
}

TEST_F(PlayerStateTest, RemovingATimerWithNoneInUseChangesNothing) {
  Player->QuestTimers[4].QuestId = 1001;  // a stale slot the count does not know of
  Player->RemoveQuestTimer(1001);
  EXPECT_EQ(Player->QuestTimers[4].QuestId, 1001);
  EXPECT_EQ(Player->QuestTimerCount, 0);
}

TEST_F(PlayerStateTest, SlotObjectsAreNumberedAsTheirPagesUseThem) {
  for (size_t i = 0; i < 26; ++i) {
    EXPECT_EQ(Player->ExtraBags[0].Slots[i].SlotNo, i);
    EXPECT_EQ(Player->BagItems[i].SlotNo, i);
    // Page 0 of the extra bags numbers its slots by position like the main bag. The other pages,
    // and all bank pages, store the page number in each slot.
    for (size_t page = 1; page <= 5; ++page) EXPECT_EQ(Player->ExtraBags[page].Slots[i].SlotNo, page);
    for (size_t page = 0; page < 5; ++page) EXPECT_EQ(Player->BankPages[page].Slots[i].SlotNo, page);
  }
  EXPECT_EQ(Player->Generals[0]->PickIndex, 1900);
  EXPECT_EQ(Player->Generals[4]->PickIndex, 1904);
  EXPECT_EQ(Player->Kind, kKindLocalPlayer);
}

TEST_F(PlayerStateTest, ALineSwitchKeepsSkillsAndPursesAndAFreshPlayerStartsFromZero) {
  const auto fill = [](TPlayer& p) {
    p.Skills[5] = {900, 3, 40};
    p.OfficialSilver = 77;
    p.Gold = 5000;
    p.Name = "me";
    p.AddQuestTimer(1001, 10);
    p.QuestCount = 2;
    p.BagItems[4].Record[0] = 9;
    p.ExtraBags[2].BagItemId = 30001;
    p.ExtraBags[2].Slots[3].Record[0] = 1;
    p.Equip[2].Record[0] = 4;
    p.MoveLock = 1;
    p.MartialCapStep = 7;
    p.DyeDigits[0] = 9;
    p.EnteredWorld = true;
  };
  fill(*Player);
  // Reset empties the records inside the existing slot objects, so their SlotNo stays valid.
  // Skills, money and name are left alone, while timers, quests, items and locks go.
  Player->Reset();
  EXPECT_EQ(Player->Skills[5].Id, 900);
  EXPECT_EQ(Player->OfficialSilver, 77);
  EXPECT_EQ(Player->Gold, 5000);
  EXPECT_EQ(Player->Name, "me");
  EXPECT_EQ(Player->FindQuestTimer(1001), 0);
  EXPECT_EQ(Player->QuestTimerCount, 0);
  EXPECT_EQ(Player->QuestCount, 0);
  EXPECT_EQ(Player->BagItems[4].ItemId(), 0);
  EXPECT_EQ(Player->BagItems[4].SlotNo, 4);  // cleared, not re-made
  EXPECT_EQ(Player->ExtraBags[2].BagItemId, 0);
  EXPECT_EQ(Player->ExtraBags[2].Slots[3].ItemId(), 0);
  EXPECT_EQ(Player->ExtraBags[2].Slots[3].SlotNo, 2);
  EXPECT_EQ(Player->Equip[2].ItemId(), 0);
  EXPECT_EQ(Player->MoveLock, 0);
  // Reset leaves 1 here, while a newly built player starts at 0, as the end of the test shows.
  EXPECT_EQ(Player->MartialCapStep, 1);
  EXPECT_EQ(Player->DyeDigits[0], 4);
  EXPECT_EQ(Player->Kind, kKindLocalPlayer);
  EXPECT_FALSE(Player->EnteredWorld);

  fill(*Player);
  Player = std::make_unique<TPlayer>();
  EXPECT_EQ(Player->Skills[5].Id, 0);
  EXPECT_EQ(Player->OfficialSilver, 0);
  EXPECT_EQ(Player->Gold, 0);
  EXPECT_EQ(Player->MartialCapStep, 0);
}

TEST_F(PlayerStateTest, PoseItemsAndNoPkMaps) {
  // Two ranges and a single id, 23025 to 23027, 23095 to 23097 and 23107. The next line tries the
  // ids just outside each of them.
  for (uint16_t id : {23025, 23027, 23095, 23097, 23107}) EXPECT_TRUE(TPlayer::IsPoseItem(id)) << id;
  for (uint16_t id : {23024, 23028, 23094, 23098, 23106, 23108}) EXPECT_FALSE(TPlayer::IsPoseItem(id)) << id;
  Player->MapNo = 12901;
  EXPECT_TRUE(Player->OnNoPkMap());
  Player->MapNo = 15901;
  EXPECT_TRUE(Player->OnNoPkMap());
  Player->MapNo = 1002;
  EXPECT_FALSE(Player->OnNoPkMap());
}
