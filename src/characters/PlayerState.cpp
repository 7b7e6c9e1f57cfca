/*
 * Builds, empties and frees what the local player owns, and keeps the quest timer table. The
 * constructor creates the generals and numbers the item slots; Reset returns the same object to
 * its state before a login, so both it and the slot numbers are used again. Timer searches count
 * from 1 and return 0 for none, and adding or removing a timer keeps QuestTimerCount in step with
 * the table. Party, gathering and the inn are reached through hooks that may be empty.
 */
#include <algorithm>

#include "characters/CharacterSeams.h"
#include "characters/Light.h"
#include "characters/Player.h"
#include "characters/PlayerSeams.h"

namespace cs = character_seams;
namespace ps = player_seams;

TPlayer::TPlayer(int32_t PickIndex) : TBasePlayer(PickIndex) {
  Kind = kKindLocalPlayer;
  for (int i = 0; i <= 4; ++i) {
    // The five general objects are made once, numbered 1900 to 1904, and start with Present at 0.
    Generals[size_t(i)] = std::make_unique<TFollowNpc>(1900 + i);
    Generals[size_t(i)]->Present = 0;
  }
  CreateSlotObjects();
  CountdownBaseTick = cs::Ticks();
}

TPlayer::~TPlayer() {
  GlowLight.reset();
  Escort1.reset();
  Escort2.reset();
  BankMoney = Gold = 0;
  // Called in the destructor's body, while the generals still exist. As members they are destroyed
  // after it, so the inn manager has to let go of its list here.
  ps::Call(ps::LifeHooks.InnDropGenerals);
  FreeTimedObjects();
  BeanLight.reset();
  WelfareHorns = 0;
  Horns = 0;
}

// Bag slots by slot, bank slots by page, extra page 0 by slot and pages 1..5 by page, trash by slot.
void TPlayer::CreateSlotObjects() {
  for (size_t i = 0; i < BagItems.size(); ++i) BagItems[i] = TThing(uint8_t(i));
  for (size_t p = 0; p < BankPages.size(); ++p)
    for (auto& s : BankPages[p].Slots) s = TBankThing(uint8_t(p));
  // On page 0 an item gets its slot as number, on the others its page: slot 7 becomes 7 on page 0
  // but 2 on page 2.
  for (size_t p = 0; p < ExtraBags.size(); ++p)
    for (size_t i = 0; i < ExtraBags[p].Slots.size(); ++i)
      ExtraBags[p].Slots[i] = TThing(uint8_t(p == 0 ? i : p));
  for (size_t i = 0; i < TrashItems.size(); ++i) TrashItems[i] = TThing(uint8_t(i));
  for (size_t i = 0; i < TreasuryItems.size(); ++i) TreasuryItems[i] = TThing(uint8_t(i));
  for (size_t i = 0; i < Equipment.size(); ++i) Equipment[i].SlotNo = uint8_t(i);
}

// Page 0 is spared; only the contents of pages 1 and up go, while their BagItemId and Usable stay.
void TPlayer::ClearExtraBags() {
  for (size_t p = 1; p < ExtraBags.size(); ++p)
    for (auto& t : ExtraBags[p].Slots) t.Clear();
}

void TPlayer::ClearSlotObjects() {
  for (auto& t : BagItems) t.Clear();
  for (auto& page : BankPages)
    for (auto& t : page.Slots) t.Clear();
  for (size_t p = 0; p < ExtraBags.size(); ++p) {
    for (auto& t : ExtraBags[p].Slots) t.Clear();
    // Pages from 1 on also lose the bag that provides them. Page 0 keeps these two fields.
    if (p > 0) ExtraBags[p].BagItemId = ExtraBags[p].Usable = 0;
  }
  for (auto& t : TrashItems) t.Clear();
  for (auto& t : TreasuryItems) t.Clear();
  for (size_t i = 0; i < Equipment.size(); ++i) {
    Equipment[i].Clear();
    // Set again after Clear, so that each piece keeps its position number whatever Clear resets.
    Equipment[i].SlotNo = uint8_t(i);
  }
}

void TPlayer::ResetFigurePart() {
  // With no picture lookup in place the bar pictures stay as they were.
  if (cs::PictureHooks.Find) {
    HpBarPicture = cs::PictureHooks.Find("icon_HP2");
    HpRailPicture = cs::PictureHooks.Find("icon_rail2");
  }
  Kind = 0;
  ShadowStyle = 0;
  Speed = 0.16;
  HairId = 0;
  for (auto& e : Equip) e.Clear();
  Idle = 1;
  MoveTick = cs::Ticks();
  SpriteRow = Frame = 0;
  HoldFrame = kNoFrame;
  ShowName = ShowShadow = 1;
  Jinxed = 0;
  FaceId = 0;
  ShowWeapon = 1;
  CostumeFlags = 0;
  Costumes = {};
  FightState = 0;
  std::fill(std::begin(DyeDigits), std::end(DyeDigits), uint8_t{4});
  TitleIcon = -1;
  FigureHeight = 90;
  CloseItemStall();
  CloseGeneralStall();
  ps::Call(ps::LifeHooks.LeaveParty);
  ps::Call(ps::LifeHooks.StopGather);
}

void TPlayer::Reset() {
  ResetFigurePart();
  // ResetFigurePart sets Kind to 0, so the local player's kind must be restored after it.
  Kind = kKindLocalPlayer;
  TitleBits = {};
  RecentTitles = {};
  StatCode1 = 0;
  AchievementBits = {};
  AchievementCounterBlock = {};
  RecentAchievements = {};
  FallenGenerals = {};
  EnterMapFlag = 0;
  EventNpcX = EventNpcY = 0;
  ClearSlotObjects();
  TimedObjectCount = 0;
  CountdownBaseTick = cs::Ticks();
  CountdownSeconds = 0;
  CountdownTick = 0;
  MoveLock = 0;
  // The slots, done bits and timers are emptied along with their counts; a count left behind would
  // make CloseQuestGap or RemoveQuestTimer work on empty entries.
  QuestSlots = {};
  QuestCount = 0;
  QuestDoneBits = {};
  QuestTimers = {};
  QuestTimerCount = 0;
  BankRentUntil = 0;
  CurrentZoneNo = CurrentNpcAreaNo = 0;
  MallBoxes = {};
  EscortNames = {};
  EscortItems = {};
  BuffTimerValue = 0;
  BuffTimerCount = 0;
  BuffTimerTick = 0;
  ExpCoupon = {};
  MentorBlock = {};
  MasterRecord = {};
  ApprenticeRecords = {};
  MentorStatus = 0;
  DailyCounts = {};
  RidingState = SkillCount = SkillLimit = 0;
  GeneralComplaint = {};
  // The step starts at 1, unlike the counters around it.
  MartialCapStep = 1;
  VipValueA = VipValueB = 0;
  ActivityType = 0;
  WelfareHorns = 0;
  Horns = EscortUses = GroceryUses = 0;
  ResetsToday = 0;
  GeneralExpA = GeneralExpB = GeneralExpC = 0;
  ActionOn = ActionKind = 0;
  ActionStart = 0;
  ActionDuration = 0;
  TeamAnswer = BusyState = 0;
  EnteredWorld = false;  // the next login's own record is a first one again
}

int TPlayer::FindQuestTimer(uint16_t QuestId) const {
  // Searched even when all 50 are in use, so a quest's running timer is always found.
  if (QuestId == 0) return 0;
  for (int i = 1; i <= 50; ++i)
    if (QuestTimers[size_t(i)].QuestId == QuestId) return i;
  return 0;
}

int TPlayer::FreeQuestTimerSlot() const {
  for (int i = 1; i <= 50; ++i)
    if (QuestTimers[size_t(i)].QuestId == 0) return i;
  return 0;
}

int TPlayer::AddQuestTimer(uint16_t QuestId, int32_t LimitMs) {
  // A timer that already runs is returned untouched: neither its limit nor its start changes.
  // Restarting one means removing it first.
  if (const int slot = FindQuestTimer(QuestId)) return slot;
  // Id 0 marks a free entry and so cannot have a timer. The result is 0 for it, and also when all
  // 50 entries are taken.
  const int slot = QuestId == 0 ? 0 : FreeQuestTimerSlot();
  if (slot == 0) return 0;
  QuestTimers[size_t(slot)] = {QuestId, LimitMs, cs::Ticks()};
  QuestTimerCount = uint8_t(std::min(QuestTimerCount + 1, 50));
  return slot;
}

void TPlayer::RemoveQuestTimer(uint16_t QuestId) {
  // Keeps the decrement below from going under zero.
  if (QuestTimerCount == 0) return;
  const int slot = FindQuestTimer(QuestId);
  if (slot == 0) return;
  // The entry is emptied where it is and the others do not move, unlike the quest slots. Gaps are
  // normal here, which is why searches run over all 50 entries and not just up to the count.
  QuestTimers[size_t(slot)] = {};
  --QuestTimerCount;
}

// Gives the first slot from 1 to 150 with this skill, or 0. Empty slots may carry id 0, so that id
// is refused before the search.
int TPlayer::FindSkillSlot(uint16_t SkillId) const {
  if (SkillId == 0) return 0;
  for (int i = 1; i <= 150; ++i)
    if (Skills[size_t(i)].Id == SkillId) return i;
  return 0;
}

bool TPlayer::IsPoseItem(uint16_t ItemId) {
  return (ItemId >= 23025 && ItemId <= 23027) || (ItemId >= 23095 && ItemId <= 23097) || ItemId == 23107;
}

// Frees the player's own timed objects and, through the hook, the global ones; the count is
// cleared with them.
void TPlayer::FreeTimedObjects() {
  for (auto& o : TimedObjects) o.reset();
  ps::Call(ps::LifeHooks.FreeGlobalTimed);
  TimedObjectCount = 0;
}
