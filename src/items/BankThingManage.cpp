/*
 * Applies the bank messages of family 30 to the player's bank pages. The handlers read page, slot
 * and count bytes through a TWorldPayload, stop when it reports the payload short, check the
 * ranges and only then change a slot or a page's State. SlotOf turns a page and slot into a
 * pointer, or null when either is out of range or there is no player, so numbers from a message
 * are tested before they index anything. Rejected places are noted in Memo1.
 */
#include "items/BankThingManage.h"

#include <algorithm>

#include "characters/CharacterSeams.h"
#include "characters/Player.h"
#include "characters/WorldPayload.h"
#include "items/ItemStack.h"
#include "items/ItemTalk.h"
#include "items/ThingData.h"
#include "items/ThingManage.h"
#include "runtime/MemoLines.h"

namespace tk = item_talk;

namespace {

constexpr size_t kEntry = 42;  // page, slot, 40-byte item

// Page 0 passes along with 1 to 4, so BankPages is indexed from 0 to kPages.
bool ValidPage(int Page) {
  return Page >= 0 && Page <= TBankThingManage::kPages;
}

bool ValidSlot(int Slot) {
  return Slot >= 1 && Slot <= TBankThingManage::kSlots;
}

void Dropped(const char* What, int Page, int Slot) {
  Memo1.Add(std::string(What) + ": page " + std::to_string(Page) + " slot " + std::to_string(Slot) +
            " out of range, dropped");
}

// Position counts from 1, as TWorldPayload does, hence the step back to a zero-based cursor.
TItemBytes ItemAt(std::string_view P, size_t Position) {
  TItemBytes item{};
  size_t cursor = Position - 1;
  TThingManage::ReadWireItem(item, P, cursor);
  return item;
}

TBankThing* SlotOf(int Page, int Slot) {
  if (!Player || !ValidPage(Page) || !ValidSlot(Slot)) return nullptr;
  return &Player->BankPages[size_t(Page)].Slots[size_t(Slot)];
}

}  // namespace

int TBankThingManage::FirstFreeSlot(int Page) {
  for (int s = 1; s <= kSlots; ++s)
    if (const TBankThing* t = SlotOf(Page, s); t && t->ItemId() == 0) return s;
  return 0;
}

// Passing the previous result as After moves on to the next match; 0 or less starts at slot 1.
int TBankThingManage::FindItemSlot(int Page, uint16_t ItemId, bool NotFull, int After) {
  const double now = character_seams::Now();
  for (int s = std::max(After + 1, 1); s <= kSlots; ++s) {
    const TBankThing* t = SlotOf(Page, s);
    if (!t || t->Count() == 0 || t->ItemId() != ItemId) continue;
    if (thing_data::DateAt(t->Record, thing_data::kUsableDate) >= now) continue;
    if (!NotFull || t->Count() < item_stack::StackLimit(ItemId)) return s;
  }
  return 0;
}

// Starts at page 1, so page 0 keeps its items, and leaves each page's State alone.
void TBankThingManage::ClearPages() {
  if (!Player) return;
  for (int p = 1; p <= kPages; ++p)
    for (TBankThing& t : Player->BankPages[size_t(p)].Slots) t.Clear();
}

void TBankThingManage::RevBankList(std::string_view P) {
  TWorldPayload r(P, false);
  uint8_t counts[kPages + 1] = {};
  for (int p = 1; p <= kPages; ++p) counts[p] = r.U8(size_t(p) + 1);
  // The old pages are still untouched here, so a short list changes nothing.
  if (r.Short("30/1") || !Player) return;
  for (int p = 1; p <= kPages; ++p) Player->BankPages[size_t(p)].State = counts[p];
  ClearPages();
  // The sub-code and four counts take 5 bytes: 89 bytes give (89 - 5) / 42 = 2 entries, and a
  // partial entry at the end is ignored.
  const size_t entries = P.size() >= 5 ? (P.size() - 5) / kEntry : 0;
  int dropped = 0;
  for (size_t k = 0; k < entries; ++k) {
    // This is a one-based position: for k = 1 it is 48, so the page is P[47], the slot P[48] and
    // the item starts at position 50.
    const size_t at = 6 + k * kEntry;
    const int page = uint8_t(P[at - 1]), slot = uint8_t(P[at]);
    TBankThing* t = SlotOf(page, slot);
    if (!t) {
      ++dropped;
      continue;
    }
    const TItemBytes item = ItemAt(P, at + 2);
    t->AddItem(item, item_stack::CountOf(item));
  }
  if (dropped)
    Memo1.Add("30/1: " + std::to_string(dropped) + " entries outside pages 0..4 or slots 1..25 dropped");
}

// The message names a page but no slot, so the placing is left to PutInBank. An item id of 0 is
// ignored.
void TBankThingManage::RevBankPut(std::string_view P) {
  TWorldPayload r(P, false);
  const int page = r.U8(2);
  if (r.Short("30/2") || !Player) return;
  if (!ValidPage(page)) return Dropped("30/2", page, 0);
  const TItemBytes item = ItemAt(P, 3);
  const uint16_t id = item_stack::ItemIdOf(item);
  if (id == 0) return;
  const bool usable = thing_data::DateAt(item, thing_data::kUsableDate) < character_seams::Now();
  Player->PutInBank(page, item, item_stack::CountOf(item), usable);
}

void TBankThingManage::RevBankPutFirstPage(std::string_view P) {
  TWorldPayload r(P, false);
  const int slot = r.U8(2);
  if (r.Short("30/4")) return;
  TBankThing* t = SlotOf(1, slot);
  if (!t) return Dropped("30/4", 1, slot);
  const TItemBytes item = ItemAt(P, 3);
  t->AddItem(item, item_stack::CountOf(item));
}

void TBankThingManage::RevBankTake(std::string_view P) {
  TWorldPayload r(P, false);
  const int page = r.U8(2), slot = r.U8(3), count = r.U8(4);
  if (r.Short("30/5")) return;
  TBankThing* t = SlotOf(page, slot);
  if (!t) return Dropped("30/5", page, slot);
  t->TakeCount(count);
}

void TBankThingManage::RevBankCapacity(std::string_view P) {
  TWorldPayload r(P, false);
  const int page = r.U8(2), first = r.U8(3), second = r.U8(4);
  if (r.Short("30/9") || !Player) return;
  if (!ValidPage(page)) return Dropped("30/9", page, 0);
  auto& pages = Player->BankPages;
  // The sum is made as an int and capped, so 250 + 10 gives 255 instead of wrapping to 4.
  pages[size_t(page)].State = uint8_t(std::min(pages[size_t(page)].State + first, 255));
  // Page 4 has no next page to take the second addition.
  if (page < kPages)
    pages[size_t(page + 1)].State = uint8_t(std::min(pages[size_t(page + 1)].State + second, 255));
  tk::BoxB5(tk::FormatNumber("可用格數增加 %d！", first + second), 2000);
}

void TBankThingManage::RevBankCapacityFull(std::string_view P) {
  TWorldPayload r(P, false);
  const int result = r.U8(2);
  if (r.Short("30/10")) return;
  if (result == 1) tk::Box("可用格數到達上限！", 2000);
}
