// The local player's money, bag and bank stacking, and the quest-list and money-value messages.
#include <algorithm>
#include <cstring>

#include "characters/CharacterSeams.h"
#include "characters/Player.h"
#include "characters/PurseSeams.h"
#include "characters/QuestSeams.h"
#include "characters/WorldPayload.h"
#include "items/ThingData.h"
#include "runtime/Big5Text.h"
#include "tables/FItem.h"

namespace cs = character_seams;
namespace ps = purse_seams;
namespace qs = quest_seams;

namespace {

constexpr int kBagSlots = 25;
constexpr int kMaxQuestSlot = 40;
constexpr int kBankRounds = 201;

// The sum is made in 64 bits, so it can not wrap before the check. A result below 0 or above the
// cap is refused and leaves Total as it was.
bool ChangeWithinCap(int32_t& Total, int64_t Change) {
  const int64_t next = int64_t{Total} + Change;
  if (next < 0 || next > TPlayer::kMoneyCap) return false;
  Total = static_cast<int32_t>(next);
  return true;
}

double UsableFrom(const TItemBytes& Record) {
  return thing_data::DateAt(Record, thing_data::kUsableDate);
}

// Wearables (slot byte 1..13) never share a slot.
bool MayStack(uint16_t ItemId) {
  // An item with slot byte 0 or above 13 may stack; without the item table everything reads as 0
  // and may stack.
  const uint8_t slot = FItem ? FItem->EquipSlot(ItemId) : 0;
  return slot == 0 || slot > 13;
}

// Slots are numbered from 1, which leaves 0 free to mean that nothing was found.
template <class Slots>
int FirstFree(const Slots& slots) {
  for (int i = 1; i <= kBagSlots; ++i)
    if (slots[size_t(i)].Count() == 0) return i;
  return 0;
}

// The next slot after After holding the item with the same byte 26 (and, with Now, already usable).
template <class Slots>
int NextStack(const Slots& slots, const TItemBytes& Item, int After, const double* Now) {
  // The search starts behind After, so repeated calls walk the stacks in order. It does not ask
  // whether a stack has room; AddItem's result tells the caller.
  const uint16_t id = item_stack::ItemIdOf(Item);
  for (int i = After + 1; i <= kBagSlots; ++i) {
    const auto& slot = slots[size_t(i)];
    if (slot.ItemId() != id || slot.Record[26] != Item[26]) continue;
    if (Now && !(UsableFrom(slot.Record) < *Now)) continue;
    return i;
  }
  return 0;
}

void Box(const char* Utf8, uint32_t Ms) {
  cs::Call(cs::HudHooks.MessageBox, B5(Utf8), Ms);
}

}  // namespace

bool TPlayer::AddMoney(int32_t Amount) {
  return ChangeWithinCap(Gold, Amount);
}

bool TPlayer::SpendMoney(int32_t Amount) {
  // Widened before the sign is turned, because the lowest int32_t has no positive counterpart.
  return ChangeWithinCap(Gold, -int64_t{Amount});
}

bool TPlayer::AddBankMoney(int32_t Amount) {
  return ChangeWithinCap(BankMoney, Amount);
}

bool TPlayer::TakeBankMoney(int32_t Amount) {
  return ChangeWithinCap(BankMoney, -int64_t{Amount});
}

bool TPlayer::CanAddGold(int32_t Amount) const {
  return int64_t{kMoneyCap} - Gold >= Amount;
}

// Spreads Count over the bag, existing stacks first and then free slots. If 10 are to be added and
// the first stack takes 4, the other 6 go on to the next one. When the bag fills up, what was
// already placed stays there.
void TPlayer::PutItemInBag(const TItemRecord& Item, int32_t Count) {
  const uint16_t id = item_stack::ItemIdOf(Item);
  if (!FItem || id == 0 || FItem->RecordIndex(id) == 0) return;
  const double now = qs::ActionHooks.ServerNow ? qs::ActionHooks.ServerNow() : cs::Now();
  // An item whose usable date has not passed is not merged and goes to a free slot.
  const bool stacks = UsableFrom(Item) < now && MayStack(id);
  int last = 0;
  while (Count > 0) {
    int k = stacks ? NextStack(BagItems, Item, last, &now) : 0;
    const bool fresh = k == 0;
    if (fresh) k = FirstFree(BagItems);
    if (k == 0) {
      Box("身上物品數量到達上限,無法再新增", 2000);
      return;
    }
    // Moves the search past this slot, so a full stack that took 0 is not picked again on the next
    // turn.
    last = k;
    const int added = BagItems[size_t(k)].AddItem(Item, Count);
    if (added > 0) ps::Call(ps::BagHooks.RefreshSkillLevelUp);
    // A slot that takes nothing of a new item (a stack size of 0) would take nothing again.
    if (fresh && added == 0) break;
    Count -= added;
  }
}

// Like PutItemInBag, but the caller says whether the item is usable, and the dates of the stacks
// already there are not compared.
void TPlayer::PutInBank(int32_t Page, const TItemRecord& Item, int32_t Count, bool Usable) {
  if (Page < 0 || Page >= int32_t(BankPages.size()) || item_stack::ItemIdOf(Item) == 0) return;
  auto& slots = BankPages[size_t(Page)].Slots;
  const bool stacks = Usable && MayStack(item_stack::ItemIdOf(Item));
  int last = 0;
  // The round limit ends the loop even if a slot keeps taking nothing and Count stops falling.
  for (int round = 0; round < kBankRounds && Count > 0; ++round) {
    int k = stacks ? NextStack(slots, Item, last, nullptr) : 0;
    if (k == 0) k = FirstFree(slots);
    if (k == 0) {
      Box("錢莊物品到達上限,無法再新增", 2000);
      return;
    }
    last = k;
    Count -= slots[size_t(k)].AddItem(Item, Count);
  }
}

void TPlayer::SplitBagStack(int32_t FromSlot, int32_t Count, int32_t ToSlot) {
  if (FromSlot < 1 || FromSlot > kBagSlots || ToSlot < 1 || ToSlot > kBagSlots || Count <= 0) return;
  TThing& from = BagItems[size_t(FromSlot)];
  if (from.ItemId() == 0 || from.Count() < Count) return;
  // A copy, so that the add does not read its item from a record it is changing when both slot
  // numbers are the same.
  const TItemBytes item = from.Record;
  BagItems[size_t(ToSlot)].AddItem(item, Count);
  from.TakeCount(Count);
}

// Takes from the lowest matching slot until Count is met or no match is left; a shortfall is not
// reported.
void TPlayer::RemoveItemCount(uint16_t ItemId, int32_t Count) {
  while (Count > 0 && ItemId != 0) {
    int k = 0;
    for (int i = 1; i <= kBagSlots && k == 0; ++i)
      if (BagItems[size_t(i)].ItemId() == ItemId) k = i;
    if (k == 0) break;
    Count -= BagItems[size_t(k)].TakeCount(Count);
  }
  ps::Call(ps::BagHooks.ClearUsedUpItem, ItemId);
}

void TPlayer::RemoveFromBagSlot(int32_t Slot, int32_t Count) {
  if (Slot < 1 || Slot > kBagSlots) return;
  // The id is read before the take, since the hooks below still need it once the slot may be
  // empty.
  const uint16_t id = BagItems[size_t(Slot)].ItemId();
  BagItems[size_t(Slot)].TakeCount(Count);
  ps::Call(ps::BagHooks.ClearUsedUpItem, id);
  ps::Call(ps::BagHooks.ClearPendingItem, id);
}

int32_t TPlayer::FreeBagSlots() const {
  int32_t n = 0;
  for (int i = 1; i <= kBagSlots; ++i) n += BagItems[size_t(i)].ItemId() == 0;
  return n;
}

bool TPlayer::BankWindowClosed() const {
  // A busy PokeGame makes the bank count as closed even while its window is shown.
  return ps::Ask(ps::BagHooks.PokeGameBusy, false) || !ps::Ask(ps::BagHooks.BankShown, false);
}

bool TPlayer::NoMoneyWindowOpen() const {
  return !ps::Ask(ps::BagHooks.MoneyWindowShown, false);
}

TFollowNpc* TPlayer::ActiveGeneral() const {
  return FightingGeneralSlot == 0 ? nullptr : General(FightingGeneralSlot);
}

void TPlayer::OnQuestList(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  // The count bounds every later walk of the slots: never more than the 40 slots.
  const uint16_t n = p.U16(2);
  if (p.Short("24/6")) return;
  // QuestCount is capped at 40, but the loop below walks the count as sent and stops where the
  // payload has no full record left.
  QuestCount = std::min<uint16_t>(n, kMaxQuestSlot);
  size_t skipped = 0;
  for (size_t r = 0; r < n; ++r) {
    // Records are 8 bytes long and start at 4, so the third (r = 2) begins at 20.
    const size_t at = 4 + 8 * r;
    if (!p.Has(at, 8)) break;
    const uint8_t slot = p.U8(at);
    if (slot < 1 || slot > kMaxQuestSlot) {
      ++skipped;
      continue;
    }
    TQuestSlot& q = QuestSlots[slot];
    // Resets the slot so that counters and timer of an earlier quest do not leak into the new one.
    // Slots the message does not name keep their content.
    q = {};
    q.QuestId = p.U16(at + 1);
    q.Counters[0] = p.U8(at + 3);
    // The goal counts and the failed byte go where 24/12 and 24/13 keep them, clear of the timer.
    for (int g = 1; g <= 3; ++g) GoalCounter(q, g) = p.U8(at + 3 + size_t(g));
    QuestState(q) = p.U8(at + 7);
  }
  if (skipped) Memo1.Add("24/6: " + std::to_string(skipped) + " records outside slots 1..40 skipped");
  QuestListChanged = 1;
  qs::Call(qs::WindowHooks.RefreshMissionWindows, uint16_t{0});
  // Runs after the whole list is stored, so the step hook sees the finished slots; it fires once
  // at most.
  for (int i = 1; i <= kMaxQuestSlot; ++i) {
    if (QuestSlots[size_t(i)].QuestId == 10107 && QuestSlots[size_t(i)].Counters[0] == 3) {
      QuestStepHooks(10107, 3);
      break;
    }
  }
}

void TPlayer::OnQuestFlags(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  // Whole pairs only; index 0 names no byte.
  for (size_t at = 2; p.Has(at, 2); at += 2) {
    const uint8_t i = p.U8(at);
    // Indexes in the message start at 1 and the array at 0: index 1 sets the first byte.
    if (i >= 1) QuestDoneBits[size_t(i - 1)] = p.U8(at + 1);
  }
  QuestDoneChanged = 1;
}

void TPlayer::OnMoneyValues(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  // Both values are read before the length check and stored after it, so a message cut short
  // changes neither.
  const int32_t gold = p.I32(2), coins = p.I32(6);
  if (p.Short("26/4")) return;
  Gold = gold;
  WuzhuCoins = coins;
}

void TPlayer::OnBankMoney(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const int32_t money = p.I32(2);
  if (p.Short("30/14")) return;
  // The server's figure replaces the balance as it is; the cap check applies to local changes, not
  // here.
  BankMoney = money;
}
