// The treasure box of the item mall with its gifts, the trash can and the compensation notices.
#include <algorithm>

#include "characters/CharacterSeams.h"
#include "characters/Player.h"
#include "characters/PurseSeams.h"
#include "characters/QuestSeams.h"
#include "characters/WorldPayload.h"
#include "items/ThingManage.h"
#include "runtime/Big5Text.h"
#include "tables/FItem.h"

namespace cs = character_seams;
namespace ps = purse_seams;
namespace qs = quest_seams;

namespace {

constexpr int kBoxPlaces = 50;
constexpr int kTrashPlaces = 25;
constexpr uint16_t kGiftItem = 37033;
constexpr size_t kGiftFlagAt = 49;
constexpr size_t kSenderAt = 50;
// The sender's length byte stands at 50 and up to 17 name bytes follow at 51 to 67.
constexpr size_t kSenderBytes = 17;
constexpr const char* kTreasureBoxButton = "聚寶閣[CTRL+H]";
constexpr size_t kWireItem = 40;

bool ValidPlace(int Place, int Last) {
  return Place >= 1 && Place <= Last;
}

// The item id is the first two bytes, low byte first; an id of 0 marks the place as free.
uint16_t BoxItemId(const TPlayer::TMallBox& Box) {
  return static_cast<uint16_t>(Box.Bytes[0] | Box.Bytes[1] << 8);
}

void StoreItem(TPlayer::TMallBox& Box, const TItemBytes& Item) {
  // Wiping the whole place first removes the gift flag and sender of an earlier gift, which lie
  // beyond the bytes an item fills.
  Box.Bytes = {};
  std::copy(Item.begin(), Item.end(), Box.Bytes.begin());
}

// A gift shows as item 37033, one piece, with the sender's name; its content stays on the server.
void StoreGift(TPlayer::TMallBox& Box, std::string_view Sender) {
  Box.Bytes = {};
  Box.Bytes[0] = uint8_t(kGiftItem & 0xFF);
  Box.Bytes[1] = uint8_t(kGiftItem >> 8);
  Box.Bytes[2] = 1;
  Box.Bytes[kGiftFlagAt] = 1;
  // A longer name is cut at 17 bytes, and the length byte holds the cut length.
  const size_t n = std::min(Sender.size(), kSenderBytes);
  Box.Bytes[kSenderAt] = uint8_t(n);
  std::copy_n(Sender.begin(), n, Box.Bytes.begin() + kSenderAt + 1);
}

// Offset must be at least 1, because the family byte it counts is not in the payload: offset 3
// reads from payload index 2.
TItemBytes WireItemAt(std::string_view Payload, size_t Offset) {
  // Offsets count the family byte; the payload starts at the sub-code.
  TItemBytes item{};
  size_t cursor = Offset - 1;
  TThingManage::ReadWireItem(item, Payload, cursor);
  return item;
}

}  // namespace

int32_t TPlayer::FreeMallBoxSlots() const {
  int32_t n = 0;
  for (int i = 1; i <= kBoxPlaces; ++i) n += BoxItemId(MallBoxes[size_t(i)]) == 0;
  return n;
}

// Places count from 1, which leaves 0 free to mean that the trash can is full.
uint8_t TPlayer::FirstFreeTrashSlot() const {
  for (int i = 1; i <= kTrashPlaces; ++i)
    if (TrashItems[size_t(i)].ItemId() == 0) return uint8_t(i);
  return 0;
}

// Subtracts the empty places from 25, skipping the unused index 0: 20 empty places give 5 items.
int32_t TPlayer::TrashItemCount() const {
  return kTrashPlaces - std::count_if(TrashItems.begin() + 1, TrashItems.end(),
                                      [](const TThing& t) { return t.ItemId() == 0; });
}

void TPlayer::PutTrashItem(const TItemRecord& Item, int32_t Place) {
  const uint16_t id = item_stack::ItemIdOf(Item);
  // An item that the item table does not know is ignored before the place is cleared, so the place
  // keeps its old content.
  if (id == 0 || !ValidPlace(Place, kTrashPlaces) || !FItem || FItem->RecordIndex(id) == 0) return;
  // The server names the place's whole content: it replaces what the place held.
  TThing& place = TrashItems[size_t(Place)];
  place.Clear();
  place.AddItem(Item, item_stack::CountOf(Item));
}

void TPlayer::ClearTrashSlot(int32_t Place) {
  if (ValidPlace(Place, kTrashPlaces)) TrashItems[size_t(Place)].Clear();
}

void TPlayer::ClearTrash() {
  for (int i = 1; i <= kTrashPlaces; ++i) TrashItems[size_t(i)].Clear();
}

void TPlayer::ConfirmDiscardToTrash() {
  ps::Call(ps::BagHooks.DiscardToTrash);
}

void TPlayer::RevMallBoxes(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint8_t n = p.U8(2);
  if (p.Short("66/2")) return;
  // The message is the complete list, so places it does not mention must end up empty.
  for (auto& box : MallBoxes) box = {};
  if (n == 0 && ps::Ask(ps::MallHooks.Shown, false)) ps::Call(ps::MallHooks.ClearBoxViews);
  size_t at = 3, dropped = 0;
  for (int e = 0; e < n; ++e) {
    // An entry is a length byte k, k sender bytes, the place and 40 item bytes. With k = 5 at
    // offset 3, the sender is at 4 to 8, the place at 9, the item at 10 and the next entry at 50.
    const uint8_t k = p.U8(at);
    // A cut entry ends the reading; the entries stored before it stay.
    if (!p.Has(at + 1, size_t(k) + 1 + kWireItem)) break;
    const std::string_view sender = p.From(at + 1).substr(0, k);
    const uint8_t place = p.U8(at + 1 + k);
    const TItemBytes item = WireItemAt(Payload, at + 2 + k);
    // The offset moves on before the place is checked, so that a dropped entry still leads to the
    // next one.
    at += 2 + k + kWireItem;
    if (!ValidPlace(place, kBoxPlaces)) {
      ++dropped;
      continue;
    }
    // A sender name is what makes an entry a gift; k = 0 is an ordinary item.
    if (k > 0)
      StoreGift(MallBoxes[place], sender);
    else
      StoreItem(MallBoxes[place], item);
  }
  if (dropped) Memo1.Add("66/2: " + std::to_string(dropped) + " entries outside places 1..50 dropped");
  qs::Call(qs::WindowHooks.MarkSystemBar, std::string(kTreasureBoxButton));
}

void TPlayer::RevMallBoxPlace(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint8_t k = p.U8(2);
  const std::string sender(p.From(3).substr(0, k));
  const uint8_t place = p.U8(3 + size_t(k));
  // The place and the item move with the sender's length, so the 40 item bytes are checked at 4 +
  // k before anything is stored.
  if (p.Short("66/3") || !p.Has(4 + size_t(k), kWireItem)) return;
  if (!ValidPlace(place, kBoxPlaces)) {
    Memo1.Add("66/3: place " + std::to_string(place) + " dropped");
    return;
  }
  // With the mall closed the player is pointed to it by the marked button, and for a gift also by
  // a message box. With it open, an ordinary item turns the view to its page.
  const bool mallShown = ps::Ask(ps::MallHooks.Shown, false);
  if (!mallShown) qs::Call(qs::WindowHooks.MarkSystemBar, std::string(kTreasureBoxButton));
  if (k > 0) {
    if (!mallShown) cs::Call(cs::HudHooks.MessageBox, sender + B5(" 玩家送禮給您，快去聚寶閣看看吧"), 1200u);
    StoreGift(MallBoxes[place], sender);
    ps::Call(ps::MallHooks.AddGiftSender, sender);
    return;
  }
  StoreItem(MallBoxes[place], WireItemAt(Payload, 4 + size_t(k)));
  // Page 1 shows places 1 to 25, page 2 places 26 to 50.
  if (mallShown) ps::Call(ps::MallHooks.SelectBoxPage, place <= 25 ? 1 : 2);
}

void TPlayer::RevMallBoxEmptied(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint8_t place = p.U8(2);
  if (p.Short("66/4")) return;
  if (!ValidPlace(place, kBoxPlaces)) {
    Memo1.Add("66/4: place " + std::to_string(place) + " dropped");
    return;
  }
  // Clearing the id, gift flag and sender length is enough to free the place. The other bytes keep
  // old data until StoreItem or StoreGift wipes them.
  auto& bytes = MallBoxes[place].Bytes;
  bytes[0] = bytes[1] = 0;
  bytes[kGiftFlagAt] = 0;
  bytes[kSenderAt] = 0;
  ps::Call(ps::MallHooks.RefreshBoxViews);
}

void TPlayer::RevTrashItems(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  // The list replaces the whole trash can, so an empty message leaves it empty.
  ClearTrash();
  for (size_t at = 2; p.Has(at, 1 + kWireItem); at += 1 + kWireItem) {
    const uint8_t place = p.U8(at);
    // Records here have a fixed 41 bytes, at 2, 43 and so on. Unlike in RevMallBoxes, a wrong
    // place ends the reading instead of being skipped.
    if (!ValidPlace(place, kTrashPlaces)) break;
    const TItemBytes item = WireItemAt(Payload, at + 1);
    if (item_stack::ItemIdOf(item) != 0 && item_stack::CountOf(item) != 0)
      TrashItems[place].AddItem(item, item_stack::CountOf(item));
  }
}

void TPlayer::RevTrashItem(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint8_t place = p.U8(2);
  if (p.Short("23/127") || !ValidPlace(place, kTrashPlaces)) return;
  const TItemBytes item = WireItemAt(Payload, 3);
  // An item id of 0 leaves the place as it is; emptying a place is the work of RevTrashEmptied.
  if (item_stack::ItemIdOf(item) != 0) PutTrashItem(item, place);
}

void TPlayer::RevTrashEmptied(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint8_t place = p.U8(2);
  // The place needs no check here, because ClearTrashSlot ignores one outside 1 to 25.
  if (!p.Short("23/128")) ClearTrashSlot(place);
}

// Only writes a chat line and leaves MallBoxes alone. Kind 1 says that the item was put into the
// treasure box, kind 2 that the box was full and the item follows later; other kinds show nothing.
void TPlayer::RevCompensation(std::string_view Payload) {
  // Family 99 has no sub-code: the kind is the first byte after the family byte.
  TWorldPayload p(Payload, false);
  const uint8_t kind = p.U8(1);
  if (p.Short("99")) return;
  const TItemBytes item = WireItemAt(Payload, 2);
  const uint16_t id = item_stack::ItemIdOf(item);
  const std::string what = (FItem ? FItem->GetName(id) : std::string()) + " X " +
                           std::to_string(item_stack::CountOf(item)) + B5("個");
  if (kind == 1)
    ps::Call(ps::TalkHooks.ChatLine, 0, B5("物品 ") + what + B5(",已補發到您的聚寶閣百寶箱,請查收!"));
  else if (kind == 2)
    ps::Call(ps::TalkHooks.ChatLine, 0,
             B5("因您的聚寶閣百寶箱已滿,物品 ") + what + B5(",將在您空出聚寶閣百寶箱後的第一次維護時補發"));
}
