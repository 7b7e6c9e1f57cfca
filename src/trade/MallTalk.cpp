/*
 * Gives the mall windows one place for messages, slot counts and balances. Each call passes on to
 * the hook, inventory, item table or player that owns the matter; while that owner is absent,
 * notices are dropped and counts and balances read 0.
 */
#include "trade/MallTalk.h"

#include "characters/Player.h"
#include "items/ItemTalk.h"
#include "items/ThingManage.h"
#include "runtime/Big5Text.h"
#include "tables/FItem.h"
#include "trade/MallSeams.h"

namespace mall_talk {

void Notice(const std::string& Big5, uint8_t Size) {
  if (mall_seams::MallHooks.Notice) mall_seams::MallHooks.Notice(Big5, Size, 0xFFFFFF);
}

void Box(const std::string& Big5, uint32_t Ms) {
  item_talk::BoxB5(Big5, Ms);
}

void ChatLine(const std::string& Big5) {
  item_talk::ChatLine(Big5, 0);
}

void BoughtNotice(const std::string& ItemName) {
  Notice(ItemName.empty() ? B5("購買成功") : item_talk::Format("購買 %s 成功", ItemName), 24);
}

int FreeCarriedSlots() {
  return ThingManage ? ThingManage->FreeSlotCount() : 0;
}

// Rounds up to whole stacks: 3 units of 5 with a stack of 10 are 15 items, (15 + 9) / 10 = 2
// slots. Stacks already carried are not taken into account.
int SlotsNeeded(int Units, uint8_t Quantity, uint16_t ItemId) {
  // The item table's stack byte; a byte of 0 would divide by zero, so it counts as 1.
  int stack = 1;
  if (FItem && FItem->RecordIndex(ItemId) != 0) {
    const std::string r = FItem->GetRecord(ItemId);
    // A record too short to hold byte 122 leaves the stack at 1.
    if (r.size() > 122 && uint8_t(r[122]) != 0) stack = uint8_t(r[122]);
  }
  const int items = Units * int(Quantity);
  return (items + stack - 1) / stack;
}

int32_t OfficialSilver() {
  return Player ? Player->OfficialSilver : 0;
}

int32_t FiveZhu() {
  return Player ? Player->WuzhuCoins : 0;
}

}  // namespace mall_talk
