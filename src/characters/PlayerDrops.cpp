// Dropping worn items with their questions, the extra bag pages and the item stalls.
#include "characters/CharacterSeams.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "characters/PurseSeams.h"
#include "characters/WorldPayload.h"
#include "items/EquipManage.h"
#include "items/ThingManage.h"
#include "missions/ZW_BlissBagContinue.h"
#include "runtime/Big5Text.h"
#include "tables/FItem.h"
#include "tables/FSceneSet.h"
#include "widgets/VenderItem.h"

namespace cs = character_seams;
namespace ps = purse_seams;

namespace {

// Slots are numbered from 1: the pages are arrays of 26 whose entry 0 stays unused, so the loops
// here run from 1 to 25 inclusive.
constexpr int kSlots = 25;
constexpr uint8_t kNoDropFlag = 1;  // in the scene record's use restrictions
constexpr int kGroundItemLimit = 256;
constexpr size_t kStallTitleBytes = 14;

void Box(const std::string& Text, uint32_t Ms) {
  cs::Call(cs::HudHooks.MessageBox, Text, Ms);
}

// Equip slots 1..13 count as wearable. Without the item table the slot reads as 0, so the item is
// treated as not wearable and may stack.
bool IsWearable(uint16_t ItemId) {
  const uint8_t slot = FItem ? FItem->EquipSlot(ItemId) : 0;
  return slot >= 1 && slot <= 13;
}

// The three ids are refused even when the item table is not loaded; the class test needs the
// table.
bool CannotDrop(uint16_t ItemId) {
  if (ItemId == 19674 || ItemId == 10557 || ItemId == 22007) return true;
  return FItem && FItem->ItemClass(ItemId) == 53 && FItem->ItemSubClass(ItemId) == 2;
}

// One of three marks is enough: byte 26 or byte 19 of the item's own record, or the lowest bit of
// byte 97 of its table record. The size test covers a missing table and a short record. The answer
// decides which question AskDropWornItem puts.
bool IsProtected(const TItemBytes& Record) {
  const uint16_t id = item_stack::ItemIdOf(Record);
  const std::string table = FItem ? FItem->GetRecord(id) : std::string();
  const bool tableFlag = table.size() > 97 && (static_cast<uint8_t>(table[97]) & 1) != 0;
  return Record[26] != 0 || Record[19] != 0 || tableFlag;
}

// Puts the name in by replacing the marker instead of formatting, so a percent sign inside a name
// has no effect. Searching the Big5 text bytewise works because the second byte of a Big5
// character is never as low as '%'.
std::string WithName(const char* Utf8Format, uint16_t ItemId) {
  const std::string name = FItem ? FItem->GetName(ItemId) : std::string();
  std::string text = B5(Utf8Format);
  const size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, name);
  return text;
}

// The next slot after After of the page holding the item with room (and, with MatchBind, the same
// bind byte); 0 when none.
int NextRoom(const std::array<TThing, 26>& Slots, const TItemBytes& Item, int After, bool MatchBind) {
  const uint16_t id = item_stack::ItemIdOf(Item);
  const int limit = item_stack::StackLimit(id);
  for (int i = After + 1; i <= kSlots; ++i) {
    const TThing& t = Slots[size_t(i)];
    // A full stack is passed over, so the slot returned can take at least one more.
    if (t.ItemId() != id || t.Count() >= limit) continue;
    if (MatchBind && t.Record[26] != Item[26]) continue;
    return i;
  }
  return 0;
}

int FirstEmpty(const std::array<TThing, 26>& Slots) {
  for (int i = 1; i <= kSlots; ++i)
    if (Slots[size_t(i)].ItemId() == 0) return i;
  return 0;
}

// Fills the page: stacks first (when Stack), then empty slots; stops when a slot takes nothing.
void FillPage(std::array<TThing, 26>& Slots, const TItemBytes& Item, bool Stack, bool MatchBind,
              int32_t Count) {
  // The last stack tried. Each later search begins behind it, so the same stack is not offered
  // twice.
  int last = 0;
  while (Count > 0) {
    // Once no stack has room, k is 0 and the first empty slot is taken instead. Wearable items
    // come with Stack off and go straight to empty slots.
    int k = Stack ? NextRoom(Slots, Item, last, MatchBind) : 0;
    if (k != 0) last = k;
    if (k == 0) k = FirstEmpty(Slots);
    // The page is full. The rest of Count is not placed, and the caller is not told how much that
    // was.
    if (k == 0) return;
    const int added = Slots[size_t(k)].AddItem(Item, Count);
    // Without this exit a slot that accepts nothing would leave Count unchanged and the loop would
    // not end.
    if (added == 0) return;
    Count -= added;
  }
}

// Ids 20748..20750 all become 20747, written low byte first: 20747 is 0x510B, so byte 0 gets 0x0B
// and byte 1 gets 0x51. The other bytes of the record stay as they are.
void Replace(TItemBytes& Record) {
  const uint16_t id = item_stack::ItemIdOf(Record);
  if (id < 20748 || id > 20750) return;
  Record[0] = uint8_t(20747 & 0xFF);
  Record[1] = uint8_t(20747 >> 8);
}

}  // namespace

// Checks a request to drop a worn item and asks the player about it. GeneralOrder 0 means the
// player's own equipment, 1..4 one of the generals. Except on an equipment page other than 1 and
// 2, nothing is sent from here: the answer to the question calls one of the Confirm methods.
void TPlayer::AskDropWornItem(int32_t Slot, int32_t Source, int32_t GeneralOrder) {
  if (FSceneSet && FSceneSet->HasUseFlags(SceneNumber, kNoDropFlag)) {
    ps::Call(ps::TalkHooks.Notice, B5("該場景禁止丟棄"));
    return;
  }
  if (Source != 1 && Source != 2) return;
  // The new item is counted in advance: with 254 items on the ground the drop may go on, with 255
  // it is refused.
  if (ps::Ask(ps::BagHooks.GroundItemCount, 0) + 1 >= kGroundItemLimit) {
    Box(B5("地上物品數量到達上限,請稍後再丟"), 1500);
    return;
  }
  if (InFight != 0 || Slot < 1 || Slot > 13 || GeneralOrder < 0 || GeneralOrder > 4) return;
  // Kept in the player because the answer arrives after this method has returned and SendDrop is
  // handed only a number. It is already overwritten when a later check refuses the drop.
  PendingDrop = {uint8_t(Slot), uint8_t(Source), uint8_t(GeneralOrder)};
  const TEquip* worn = nullptr;
  bool general = false;
  if (GeneralOrder >= 1) {
    const int32_t slot = FindGeneralByOrder(GeneralOrder);
    TFollowNpc* g = slot ? General(slot) : nullptr;
    if (!g) return;
    // The position in the order is replaced by the general's actual slot, which is what General()
    // takes.
    PendingDrop.Target = uint8_t(slot);
    // The stat message after the drop compares with the totals of this moment.
    if (EquipManage) EquipManage->GeneralSnapshot = g->EffectBlocks[0];
    worn = &g->Equip[size_t(Slot)];
    general = true;
  } else {
    // The same snapshot for the player's own totals, taken before anything can change them.
    StatSnapshot = EquipEffects;
    const int page = ps::Ask(ps::BagHooks.EquipWindowPage, 1);
    // Neither equipment page is showing, so there is no worn record to test or name, and the
    // request goes out without a question.
    if (page != 1 && page != 2) {
      ps::Call(ps::BagHooks.SendDrop, uint8_t{13});
      return;
    }
    // The same slot number means a different item on each page: page 1 reads Equip, page 2 reads
    // Equipment.
    worn = page == 1 ? &Equip[size_t(Slot)] : &Equipment[size_t(Slot)];
  }
  const uint16_t id = worn->ItemId();
  if (CannotDrop(id)) {
    Box(B5("該物品無法丟棄"), 1500);
    return;
  }
  // Captures general by value, since the local variable is gone when the question is answered. The
  // player object itself is held by pointer and has to outlive the dialog.
  const auto drop = [this, general] { general ? ConfirmGeneralDrop() : ConfirmDrop(); };
  // An ordinary item lands on the ground, so a single question with its name is enough.
  if (!IsProtected(worn->Record)) {
    ps::Call(ps::TalkHooks.Confirm, WithName("%s丟棄後將掉落在地面上,確定丟棄?", id), drop, [] {});
    return;
  }
  // A protected item does not stay on the ground: with the trash can on, a yes goes to
  // ConfirmDiscardToTrash; otherwise the question warns that the item is destroyed and a yes uses
  // the normal drop.
  if (ps::Ask(ps::SwitchHooks.TrashCanOn, false))
    ps::Call(
        ps::TalkHooks.Confirm, WithName("%s丟棄後將被丟到垃圾桶中，確定丟棄?", id),
        [this] { ConfirmDiscardToTrash(); }, [] {});
  else
    ps::Call(ps::TalkHooks.Confirm, B5("此物品丟棄後將被消滅，確定丟棄?"), drop, [] {});
  // Reached for protected items only; the ordinary ones have returned above.
  ps::Call(ps::BagHooks.ShowOnlineTip);
}

// 13 is the request for the player's own item; ConfirmGeneralDrop sends 19 for a general's.
void TPlayer::ConfirmDrop() {
  ps::Call(ps::BagHooks.SendDrop, uint8_t{13});
}

void TPlayer::ConfirmGeneralDrop() {
  ps::Call(ps::BagHooks.SendDrop, uint8_t{19});
}

// Page 0 ignores the bind byte, so bound and unbound pieces may share a stack. Wearables take a
// slot each.
void TPlayer::AddToFirstExtraBag(const TItemRecord& Item, int32_t Count) {
  FillPage(ExtraBags[0].Slots, Item, !IsWearable(item_stack::ItemIdOf(Item)), false, Count);
}

// For pages 1..5 MatchBind decides whether existing stacks are used at all. When they are, the
// bind bytes must agree in any case; with MatchBind false everything goes to empty slots.
void TPlayer::AddToExtraBag(int32_t Page, const TItemRecord& Item, bool MatchBind, int32_t Count) {
  if (Page < 1 || Page > 5) return;
  FillPage(ExtraBags[size_t(Page)].Slots, Item, MatchBind && !IsWearable(item_stack::ItemIdOf(Item)), true,
           Count);
}

void TPlayer::RevExtraBagHeaders(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  size_t dropped = 0;
  // Entries of five bytes from offset 2: page, usable, item id (16 bits), state. An incomplete
  // entry at the end is ignored.
  for (size_t at = 2; p.Has(at, 5); at += 5) {
    const uint8_t page = p.U8(at);
    // The page number comes from the packet and is used as an index, so it is tested first. A bad
    // entry is counted and the next one is still read.
    if (page >= ExtraBags.size()) {
      ++dropped;
      continue;
    }
    TExtraBag& bag = ExtraBags[page];
    bag.Usable = p.U8(at + 1) == 1 ? 1 : 0;
    bag.BagItemId = p.U16(at + 2);
    bag.State = p.U8(at + 4);
  }
  if (dropped) Memo1.Add("23/69: " + std::to_string(dropped) + " entries outside pages 0..5 dropped");
}

// Runs Replace over the bag, the worn items in Equip, those of generals 1..4 that exist, and every
// extra bag page. Running it again changes nothing, because 20747 itself is outside the replaced
// range.
void TPlayer::ReplaceObsoleteItems() {
  for (int i = 1; i <= kSlots; ++i) Replace(BagItems[size_t(i)].Record);
  for (int i = 1; i <= 13; ++i) Replace(Equip[size_t(i)].Record);
  for (int g = 1; g <= 4; ++g)
    if (TFollowNpc* general = General(g))
      for (int i = 1; i <= 13; ++i) Replace(general->Equip[size_t(i)].Record);
  for (auto& bag : ExtraBags)
    for (int i = 1; i <= kSlots; ++i) Replace(bag.Slots[size_t(i)].Record);
}

// The title has a variable length and shifts all that follows: with length 6 it fills offsets
// 3..8, the mode is at 9 and the first entry at 10. Each entry is a bag slot and a 32-bit price.
void TPlayer::RevOwnStallOpen(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const uint8_t length = p.U8(2);
  const std::string title(p.From(3).substr(0, length));
  const uint8_t mode = p.U8(3 + size_t(length));
  // One check after the three reads; a packet that is too short leaves the bag and the stall
  // unchanged.
  if (p.Short("23/30")) return;
  size_t dropped = 0;
  for (size_t at = 4 + size_t(length); p.Has(at, 5); at += 5) {
    const uint8_t slot = p.U8(at);
    const int32_t price = p.I32(at + 1);
    if (slot < 1 || slot > kSlots) {
      ++dropped;
      continue;
    }
    // The price stays as a mark on the bag item until CloseItemStall clears it.
    BagItems[slot].SetStallMark(price);
  }
  if (dropped) Memo1.Add("23/30: " + std::to_string(dropped) + " entries outside bag slots 1..25 dropped");
  OpenItemStall(CutBig5(title, kStallTitleBytes), mode);
  ps::Call(ps::BagHooks.SetVendingMode, int(mode));
}

void TPlayer::RevStallTradeFailed(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  if (p.U8(2) == 1) Box(B5("擺攤交易失敗"), 1500);
}

void TPlayer::RevGeneralItemRefused(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  // Other values, 2 among them, show no message but still reach the step after the switch, so a
  // refusal does not hold up a running series.
  switch (p.U8(2)) {
    case 1:
      Box(B5("無法再對此武將使用昇華丹"), 2000);
      break;
    case 3:
      Box(B5("經驗值到達上限"), 2000);
      break;
    case 4:
      Box(B5("武點到達上限"), 2000);
      break;
    default:
      break;
  }
  // A running series of the repeated opener goes on with its next use.
  if (ZW_BlissBagContinue && ZW_BlissBagContinue->AutoOpenRunning) ZW_BlissBagContinue->ItemUsed();
}

void TPlayer::CloseItemStall() {
  StallState = 0;
  // Only vending mode 7 is set back to 1; another mode is left alone.
  if (ps::Ask(ps::BagHooks.VendingMode, 0) == 7) ps::Call(ps::BagHooks.SetVendingMode, 1);
  // Clears all 25 slots, since it is not recorded here which ones carried a price.
  for (int i = 1; i <= kSlots; ++i) BagItems[size_t(i)].ClearStallMark();
  TBasePlayer::CloseItemStall();
}

// Sets the titles of stalls around the player. Entries follow one another without a fixed size: id
// (4 bytes), title length, title, mode. A title of 4 bytes makes an entry of 10.
void THumManage::RevStallTitles(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  size_t at = 2;
  while (p.Has(at, 5)) {
    const int32_t id = p.I32(at);
    const uint8_t length = p.U8(at + 4);
    // The title and the mode byte must both be there. If not, the start of a next entry cannot be
    // found either, so reading ends.
    if (!p.Has(at + 5, size_t(length) + 1)) break;
    const std::string title(p.From(at + 5).substr(0, length));
    const uint8_t mode = p.U8(at + 5 + length);
    // Moves on before the lookup, so an id with no known figure is skipped without losing the
    // place.
    at += 6 + size_t(length);
    const int32_t slot = FindHumanSlot(id);
    if (slot >= 1 && slot <= kPlayers && Players[size_t(slot)])
      Players[size_t(slot)]->OpenItemStall(CutBig5(title, kStallTitleBytes), mode);
  }
}

void THumManage::RevStallClosed(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const int32_t id = p.I32(2);
  if (p.Short("23/32")) return;
  // The player's own stall has prices in the bag to clear, so it takes its own path and shows no
  // message.
  if (Player && id == Player->Id) {
    Player->CloseItemStall();
    return;
  }
  const int32_t slot = FindHumanSlot(id);
  if (slot < 1 || slot > kPlayers || !Players[size_t(slot)]) return;
  Players[size_t(slot)]->CloseItemStall();
  // If the player was buying at this stall, the buying window closes too. The test for 0 is needed
  // because 0 is also the answer when no owner is known.
  if (ps::Ask(ps::BagHooks.StallBuyOwner, int32_t{0}) == id && id != 0) {
    Box(B5("對方收攤摟！"), 1500);
    ps::Call(ps::BagHooks.CloseStallBuy);
  }
}
