/*
 * Keeps the player's wardrobe: costume cabinets, a stable for mounts and outfit sets, held as item
 * records in one-based arrays. Clicks and drops are checked here, put their slots into the Request
 * fields and go out through Send as family 83 messages. They leave the records alone; these change
 * when RevMsg handles a message from the server, or through SetRecordField. Storing items that
 * carry the transfer mark passes through AskThenSend, which asks the player first. Collection
 * messages are handed on to the player object by RevCollectionState.
 */
#include "items/CL_FittingRoom.h"

#include "characters/CharacterSeams.h"
#include "characters/Player.h"
#include "items/CL_PickItem.h"
#include "items/ItemSeams.h"
#include "items/ItemTalk.h"
#include "items/LN_PanelColTab.h"
#include "items/SM_HumanItem.h"
#include "items/Thing.h"
#include "items/ThingData.h"
#include "items/ThingManage.h"
#include "net/FConnect.h"
#include "runtime/MemoLines.h"
#include "tables/FItem.h"
#include "tables/TextDataManager.h"
#include "trade/CY_TradeImage.h"
#include "trade/CY_TradeMenu.h"

namespace tk = item_talk;

namespace {

constexpr uint8_t kMountClass = 38, kMountSubClass = 19;
constexpr int64_t kTimeLimitedText = 4463;

const TThing* CarriedAt(int Slot) {
  return ThingManage ? ThingManage->Carried(Slot) : nullptr;
}

// A slot object with id 0 or count 0 is an empty slot, which differs from a null one: DropSetOnBag
// relies on that.
bool Holds(const TThing* T) {
  return T && T->ItemId() != 0 && T->Count() != 0;
}

// The seven positions 14 to 20 line up with set slots 1 to 7, so position 15 is set slot 2.
bool IsCostume(uint16_t Id) {
  const uint8_t position = FItem && Id != 0 ? FItem->EquipSlot(Id) : 0;
  return position >= 14 && position <= 20;
}

bool IsMount(uint16_t Id) {
  return FItem && Id != 0 && FItem->ItemClass(Id) == kMountClass && FItem->ItemSubClass(Id) == kMountSubClass;
}

// Slot 0 is refused first, so a fact of 0 never counts as a match.
bool RiddenSlot(int Slot) {
  return Slot != 0 && item_seams::Fact(item_seams::TUseFact::RiddenSlot) == Slot;
}

// An item counts as offered only while the trade window is visible and the offer has been made.
// The range test has to precede the OwnIcons index, and a null icon counts as not offered.
bool InSentOffer(int Slot) {
  return CY_TradeMenu && CY_TradeMenu->Visible && CY_TradeMenu->OfferMade && Slot >= 1 &&
         Slot <= TCY_TradeMenu::kSlots && CY_TradeMenu->OwnIcons[size_t(Slot)] &&
         CY_TradeMenu->OwnIcons[size_t(Slot)]->Selected;
}

bool TransferMarked(const TItemBytes& Record) {
  // Only bit 0 decides: a flag byte of 5 is marked, one of 4 is not.
  return (Record[thing_data::kThingFlags] & 1) != 0;
}

// Builds the comma-separated list for the confirmation. A list that stays empty tells the callers
// that no question is needed.
void AddName(std::string& Names, uint16_t Id) {
  const std::string name = tk::ItemName(Id);
  Names = Names.empty() ? name : Names + ", " + name;
}

// The worn costume of costume position 13 + SetSlot (the player's costume records 1..7).
const TItemBytes* WornCostume(int SetSlot) {
  if (!Player || SetSlot < 1 || SetSlot > TCL_FittingRoom::kSetSlots) return nullptr;
  return &Player->Costumes[size_t(SetSlot)];
}

}  // namespace

TCL_FittingRoom::~TCL_FittingRoom() = default;

void TCL_FittingRoom::Show() {
  TSe_Form::Show();
  CollectPanel->ResetPage();
  // Sent on every opening; ReadLists takes in the lists that arrive under the same sub-code.
  if (FConnect) FConnect->SedMsg(83, 1);
}

void TCL_FittingRoom::SelectSet(int Set) {
  if (Set >= 1 && Set <= kSets) CurrentSet = uint8_t(Set);
}

void TCL_FittingRoom::SelectCabinet(int Cabinet) {
  if (Cabinet >= 1 && Cabinet <= kStable) CurrentCabinet = uint8_t(Cabinet);
}

// Returns 0 when the current cabinet has no free slot among its opened ones; slots beyond
// UsableSlots do not count even if they are empty.
int TCL_FittingRoom::FirstFreeCabinetSlot() const {
  const TCabinet& c = Cabinets[CurrentCabinet];
  for (int j = 1; j <= c.UsableSlots && j <= kSlots; ++j)
    if (item_stack::ItemIdOf(c.Slots[size_t(j)]) == 0) return j;
  return 0;
}

int TCL_FittingRoom::FreeCabinetSlots() const {
  const TCabinet& c = Cabinets[CurrentCabinet];
  int n = 0;
  for (int j = 1; j <= c.UsableSlots && j <= kSlots; ++j) n += item_stack::ItemIdOf(c.Slots[size_t(j)]) == 0;
  return n;
}

int TCL_FittingRoom::TotalCabinetSlots() const {
  int n = 0;
  for (int c = 1; c <= kCabinets; ++c) n += Cabinets[size_t(c)].UsableSlots;
  return n;
}

// Cabinet and Slot are written only on a match. The stable is not searched, and id 0 is never
// found, as it would otherwise match any empty slot.
bool TCL_FittingRoom::FindInCabinets(uint16_t ThingId, int& Cabinet, int& Slot) const {
  for (int c = 1; c <= kCabinets; ++c)
    for (int j = 1; j <= Cabinets[size_t(c)].UsableSlots && j <= kSlots; ++j)
      if (ThingId != 0 && item_stack::ItemIdOf(Cabinets[size_t(c)].Slots[size_t(j)]) == ThingId) {
        Cabinet = c;
        Slot = j;
        return true;
      }
  return false;
}

bool TCL_FittingRoom::InCabinets(uint16_t ThingId) const {
  int c = 0, j = 0;
  return FindInCabinets(ThingId, c, j);
}

// A refusal shows a notice, so callers run this after their silent checks. A restriction of 0 lets
// everyone through.
bool TCL_FittingRoom::SexAllows(uint16_t Id) const {
  const uint8_t sex = FItem ? FItem->SexRestriction(Id) : 0, own = Player ? Player->BodySet : 0;
  if (sex == 0 || sex == own) return true;
  tk::Notice(own == 1 ? "只限女生使用" : "只限男生使用");
  return false;
}

// Judges silently whether a bag item suits the current cabinet; time limits and free space are
// left to CanStoreBagSlot.
bool TCL_FittingRoom::BagSlotFits(int Slot) const {
  const TThing* t = CarriedAt(Slot);
  if (!Holds(t) || t->StallMark || t->LockMark || RiddenSlot(Slot) || InSentOffer(Slot)) return false;
  return CurrentCabinet == kStable ? IsMount(t->ItemId()) : IsCostume(t->ItemId());
}

// A time-limited item is refused with a notice, the other refusals are silent. The current cabinet
// must also have a free slot.
bool TCL_FittingRoom::CanStoreBagSlot(int Slot) const {
  const TThing* t = CarriedAt(Slot);
  if (!Holds(t) || t->StallMark || t->LockMark) return false;
  if (TThingManage::IsTimeLimited(t->Record)) {
    tk::NoticeB5(TextData ? TextData->GetText(kTimeLimitedText) : std::string());
    return false;
  }
  if (RiddenSlot(Slot)) return false;
  if (CurrentCabinet == kStable ? !IsMount(t->ItemId()) : !IsCostume(t->ItemId())) return false;
  return FirstFreeCabinetSlot() != 0;
}

// SedMsg is given only the family and sub-code, so the request has to be staged first. All fields
// are copied whatever the sub-code, and their meaning shifts with it: Place is a cabinet slot for
// 2 and 3 but a bag slot for 10 and 11.
void TCL_FittingRoom::Send(uint8_t Sub) {
  if (!FConnect) return;
  TItemStage& s = FConnect->State.Item;
  s.Cabinet = CurrentCabinet;
  s.Set = CurrentSet;
  s.Place = RequestCabinetSlot;
  s.Place2 = RequestSetSlot;
  s.Tab = RequestCount;
  s.WardrobeList = RequestSlots;
  FConnect->SedMsg(83, Sub);
}

// With no names there is nothing to ask and the message goes out at once; otherwise it is sent
// only if the player agrees.
void TCL_FittingRoom::AskThenSend(const std::string& Names, uint8_t Sub) {
  if (Names.empty()) return Send(Sub);
  // The request is kept as staged now: the answer may come after other clicks.
  const std::string slots = RequestSlots;
  const uint8_t count = RequestCount, cabinetSlot = RequestCabinetSlot, setSlot = RequestSetSlot;
  tk::Confirm(
      tk::Format("%s 有使用物換星移符，若放入收集櫃可交易狀態會取消，確定要放入收集櫃?", Names),
      [this, slots, count, cabinetSlot, setSlot, Sub] {
        RequestSlots = slots;
        RequestCount = count;
        RequestCabinetSlot = cabinetSlot;
        RequestSetSlot = setSlot;
        Send(Sub);
      },
      [] {});
}

// Storing is message 6 for the stable and 4 for a costume cabinet; any other choice sends nothing.
void TCL_FittingRoom::SendStore() {
  if (CurrentCabinet == kStable) return Send(6);
  if (InCostumeCabinet()) Send(4);
}

void TCL_FittingRoom::SendTakeOut() {
  if (CurrentCabinet == kStable) return Send(7);
  if (InCostumeCabinet()) Send(5);
}

// Collects picked bag slots in ascending order, up to the smaller of free cabinet slots and picks:
// with 5 picked and 3 free, the first 3 that pass CanStoreBagSlot are sent. Refused slots use up
// no room.
void TCL_FittingRoom::StorePicked() {
  RequestSlots.clear();
  RequestCount = 0;
  const int free = FreeCabinetSlots();
  if (free == 0) return tk::Notice("置衣櫃空間不足");
  int picked = 0;
  for (int n = 1; n <= kSlots; ++n) picked += CarriedIcons[size_t(n)]->Picked;
  const int room = std::min(free, picked);
  if (room == 0) return;
  std::string names;
  for (int n = 1; n <= kSlots && RequestCount < room; ++n) {
    if (!CarriedIcons[size_t(n)]->Picked || !CanStoreBagSlot(n)) continue;
    // Slot numbers travel as raw bytes, not digits: slot 12 adds the single byte 12.
    RequestSlots += char(n);
    ++RequestCount;
    if (TransferMarked(CarriedAt(n)->Record)) AddName(names, CarriedAt(n)->ItemId());
  }
  if (RequestCount == 0) return;
  // Reached only when something can be stored. It then drops every pick, including those left out
  // for lack of room, while a request with nothing to store leaves the picks standing.
  for (TSM_HumanItem* icon : CarriedIcons)
    if (icon) icon->Picked = false;
  if (names.empty()) return SendStore();
  AskThenSend(names, CurrentCabinet == kStable ? 6 : 4);
}

// The slot must hold an item, since its record is read straight away; the callers here test that
// first.
void TCL_FittingRoom::StoreOne(int Slot) {
  const TThing* t = CarriedAt(Slot);
  RequestSlots = std::string(1, char(Slot));
  RequestCount = 1;
  std::string names;
  if (TransferMarked(t->Record)) AddName(names, t->ItemId());
  if (names.empty()) return SendStore();
  if (CurrentCabinet == kStable || InCostumeCabinet()) AskThenSend(names, CurrentCabinet == kStable ? 6 : 4);
}

void TCL_FittingRoom::BagIconDblClick(int Slot) {
  const TThing* t = CarriedAt(Slot);
  if (!Holds(t)) return;
  if (FreeCabinetSlots() == 0) return tk::Notice("置衣櫃空間不足");
  if (TThingManage::IsTimeLimited(t->Record))
    return tk::NoticeB5(TextData ? TextData->GetText(kTimeLimitedText) : std::string());
  StoreOne(Slot);
}

void TCL_FittingRoom::StoreDroppedItem(int Slot) {
  // Comes first so that an item in a sent trade offer is turned away without a notice.
  if (InSentOffer(Slot)) return;
  if (FreeCabinetSlots() == 0) return tk::Notice("置衣櫃空間不足");
  if (!CanStoreBagSlot(Slot)) return;
  StoreOne(Slot);
}

// The counterpart of StorePicked, limited by free bag slots. Only the slots sent lose their pick:
// with 5 picked and 2 free bag slots, three stay picked for another try.
void TCL_FittingRoom::TakeOutPicked() {
  RequestSlots.clear();
  RequestCount = 0;
  const int free = Player ? Player->FreeBagSlots() : 0;
  if (free == 0) return tk::Notice("身上空間不足");
  // Both grids number the same cabinet slots, so only the source of the picks depends on the tab.
  const auto& grid = CurrentTab == 2 ? StyleCabinetIcons : CabinetIcons;
  int picked = 0;
  for (int j = 1; j <= kSlots; ++j) picked += grid[size_t(j)]->Picked;
  const int room = std::min(free, picked);
  if (room == 0) return;
  for (int j = 1; j <= kSlots && RequestCount < room; ++j) {
    if (!grid[size_t(j)]->Picked) continue;
    RequestSlots += char(j);
    ++RequestCount;
    grid[size_t(j)]->Picked = false;
  }
  SendTakeOut();
}

void TCL_FittingRoom::TakeOutOne(int Slot) {
  // A missing player is treated like a full bag.
  if (!Player || Player->FreeBagSlots() == 0) return tk::Notice("身上空間不足");
  RequestSlots = std::string(1, char(Slot));
  RequestCount = 1;
  SendTakeOut();
}

void TCL_FittingRoom::CabinetIconDblClick(int Slot) {
  if (Slot >= 1 && Slot <= kSlots) TakeOutOne(Slot);
}

void TCL_FittingRoom::TakeOutDroppedItem(int Slot) {
  // The range test must come before the index into Slots; an empty slot sends nothing.
  if (Slot < 1 || Slot > kSlots || item_stack::ItemIdOf(Cabinets[CurrentCabinet].Slots[size_t(Slot)]) == 0) return;
  TakeOutOne(Slot);
}

// Only the cabinet slot is chosen here, and RequestSetSlot keeps its earlier value. The 83/2
// message from the server names the set slot to exchange with.
void TCL_FittingRoom::CabinetToSetDblClick(int CabinetSlot) {
  if (!InCostumeCabinet() || CabinetSlot < 1 || CabinetSlot > kSlots) return;
  const uint16_t id = item_stack::ItemIdOf(Cabinets[CurrentCabinet].Slots[size_t(CabinetSlot)]);
  if (id == 0 || !SexAllows(id)) return;
  RequestCabinetSlot = uint8_t(CabinetSlot);
  Send(2);
}

// Adds only the costume test for a drop; the sex check and the sending are shared with the double
// click.
void TCL_FittingRoom::DropCabinetOnSet(int CabinetSlot) {
  if (!InCostumeCabinet() || CabinetSlot < 1 || CabinetSlot > kSlots) return;
  if (!IsCostume(item_stack::ItemIdOf(Cabinets[CurrentCabinet].Slots[size_t(CabinetSlot)]))) return;
  CabinetToSetDblClick(CabinetSlot);
}

// Cabinet slot 0 is accepted because a double click names no target. The server's 83/3 message
// must name a real slot from 1 up.
void TCL_FittingRoom::DropSetOnCabinet(int SetSlot, int CabinetSlot) {
  if (!InCostumeCabinet() || SetSlot < 1 || SetSlot > kSetSlots || CabinetSlot < 0 || CabinetSlot > kSlots) return;
  RequestSetSlot = uint8_t(SetSlot);
  RequestCabinetSlot = uint8_t(CabinetSlot);
  std::string names;
  // Mark and name come from the costume worn in that position, not from the OutfitSets record.
  if (const TItemBytes* worn = WornCostume(SetSlot); worn && TransferMarked(*worn))
    AddName(names, item_stack::ItemIdOf(*worn));
  AskThenSend(names, 3);
}

void TCL_FittingRoom::SetIconDblClick(int SetSlot) {
  DropSetOnCabinet(SetSlot, 0);
}

void TCL_FittingRoom::DropBagOnSet(int Slot) {
  const TThing* t = CarriedAt(Slot);
  if (!Holds(t) || t->StallMark || t->LockMark || InSentOffer(Slot) || RiddenSlot(Slot)) return;
  if (!IsCostume(t->ItemId()) || !SexAllows(t->ItemId())) return;
  // The cabinet slot field carries the bag slot in this message.
  RequestCabinetSlot = uint8_t(Slot);
  Send(10);
}

void TCL_FittingRoom::DropSetOnBag(int SetSlot, int Slot) {
  if (!Player || Player->FreeBagSlots() == 0) return tk::Notice("身上空間不足");
  const TThing* t = CarriedAt(Slot);
  // The target must be an existing but empty bag slot; a null slot and an occupied one are both
  // refused.
  if (!t || Holds(t) || SetSlot < 1 || SetSlot > kSetSlots) return;
  RequestSetSlot = uint8_t(SetSlot);
  RequestCabinetSlot = uint8_t(Slot);
  Send(11);
}

// Gathers the marked costumes of the whole outfit, so a single question covers them all. With none
// marked, message 8 goes out at once.
void TCL_FittingRoom::SwapOutfitClick() {
  std::string names;
  for (int n = 1; n <= kSetSlots; ++n)
    if (const TItemBytes* worn = WornCostume(n); worn && item_stack::ItemIdOf(*worn) != 0 && TransferMarked(*worn))
      AddName(names, item_stack::ItemIdOf(*worn));
  AskThenSend(names, 8);
}

// Place 9 takes A as cabinet and B as slot, 10 takes A as set and B as set slot, and 11 takes A as
// stable slot and ignores B. Only one byte changes: the flags, or the binding when Flags is false.
void TCL_FittingRoom::SetRecordField(uint8_t Place, uint8_t A, uint8_t B, uint8_t Value, bool Flags) {
  TItemBytes* record = nullptr;
  if (Place == 9 && A >= 1 && A <= kCabinets && B >= 1 && B <= kSlots) record = &Cabinets[A].Slots[B];
  if (Place == 10 && A >= 1 && A <= kSets && B >= 1 && B <= kSetSlots) record = &OutfitSets[A][B];
  if (Place == 11 && A >= 1 && A <= kSlots) record = &Cabinets[kStable].Slots[A];
  if (!record) return Memo1.Add("23/123: wardrobe place " + std::to_string(Place) + " out of range, dropped");
  (*record)[Flags ? thing_data::kThingFlags : thing_data::kBindKind] = Value;
}

// The player's collection state: the 200 mount-entry states (14), the applied mount effect (15), one
// entry's flag (16), the applied costume effect (22); the bonuses follow the applied effects.
bool TCL_FittingRoom::IsCollectionState(std::string_view p) {
  const uint8_t sub = p.empty() ? 0 : uint8_t(p[0]);
  return sub == 14 || sub == 15 || sub == 16 || sub == 22;
}

// Sub-codes 22 and 16 are passed to the player and return early; only 14 and 15 go on to the bonus
// recalculation at the end.
void TCL_FittingRoom::RevCollectionState(std::string_view p) {
  if (!Player || !IsCollectionState(p)) return;
  const uint8_t sub = uint8_t(p[0]);
  if (sub == 22) return Player->SetCollectedStyle(p);
  // Low byte first: 0x2C, 0x01 gives 300. It does no bounds test, so each use follows a length
  // check.
  const auto u16 = [&](size_t at) { return uint16_t(uint8_t(p[at]) | uint8_t(p[at + 1]) << 8); };
  if (sub == 16) {
    if (p.size() < 4) return Memo1.Add("83/16: too short, dropped");
    return Player->SetCollectionEntryFlag(u16(1), p[3] == 1);
  }
  if (sub == 14) {
    // The sub-code fills byte 0, so entry i sits at p[i] and 200 entries need 201 bytes.
    if (p.size() < 201) return Memo1.Add("83/14: too short, dropped");
    for (size_t i = 1; i <= 200; ++i) Player->CollectionStates[i] = uint8_t(p[i]);
  } else {
    if (p.size() < 3) return Memo1.Add("83/15: too short, dropped");
    Player->CollectionEffectId = u16(1);
  }
  namespace cs = character_seams;
  cs::Call(cs::RecordHooks.RecalcBonusAttrs);
  if (TFollowNpc* g = Player->ActiveGeneral()) cs::Call(cs::PlayerHooks.RecalcGeneralBonus, *g, false);
}

// ---- Family 83 from the server ----

void TCL_FittingRoom::WriteEntry(TItemBytes& Record, uint16_t ThingId, uint8_t BindKind) {
  thing_data::PutWord(Record, 0, ThingId);
  Record[thing_data::kBindKind] = BindKind;
}

// Count is the new total, not an addition, so the old value is kept to work out the gain: going
// from 10 to 15 announces 5. Messages 12 and 13 ask for the notice, 17 and 18 set the count
// quietly.
void TCL_FittingRoom::StoreUsable(int Cabinet, uint8_t Count, bool Notice) {
  if (Cabinet < 1 || Cabinet > kStable) return;
  const uint8_t before = Cabinets[size_t(Cabinet)].UsableSlots;
  Cabinets[size_t(Cabinet)].UsableSlots = std::min<uint8_t>(Count, kSlots);
  if (!Notice || Count <= before) return;
  tk::BoxB5(tk::FormatNumber(Cabinet == kStable ? "馬廄可用格數增加 %d！" : "置物櫃可用格數增加 %d！", Count - before),
            1500);
}

// Byte 1 picks the list: 1 costume cabinets, 2 stable, 3 outfit sets. Cabinets and stable start
// with an opened-slot count, then all have an entry count and 4-byte entries of slot, id (low byte
// first) and binding. A payload that ends early stops the reading and keeps what was read so far.
void TCL_FittingRoom::ReadLists(std::string_view p) {
  size_t at = 2;
  const auto byte = [&](uint8_t& out) {
    if (at >= p.size()) return false;
    out = uint8_t(p[at++]);
    return true;
  };
  const auto entries = [&](std::array<TItemBytes, kSlots + 1>* slots, int last, uint8_t count) {
    for (uint8_t k = 0; k < count; ++k) {
      if (at + 4 > p.size()) return false;
      const uint8_t slot = uint8_t(p[at]), bind = uint8_t(p[at + 3]);
      const uint16_t id = uint16_t(uint8_t(p[at + 1]) | uint8_t(p[at + 2]) << 8);
      // Moves on before the slot is tested, so an entry with a bad slot is skipped and the
      // following ones stay aligned.
      at += 4;
      if (slot >= 1 && slot <= last) WriteEntry((*slots)[slot], id, bind);
    }
    return true;
  };
  uint8_t usable = 0, count = 0;
  switch (p.size() > 1 ? uint8_t(p[1]) : 0) {
    case 1:
      // All cabinets are emptied before any is read, so a cut-off list leaves the later ones empty
      // rather than holding old items.
      for (int c = 1; c <= kCabinets; ++c) Cabinets[size_t(c)] = {};
      for (int c = 1; c <= kCabinets; ++c) {
        if (!byte(usable) || !byte(count)) return;
        Cabinets[size_t(c)].UsableSlots = std::min<uint8_t>(usable, kSlots);
        if (!entries(&Cabinets[size_t(c)].Slots, kSlots, count)) return;
      }
      break;
    case 2:
      Cabinets[kStable] = {};
      if (!byte(usable) || !byte(count)) return;
      Cabinets[kStable].UsableSlots = std::min<uint8_t>(usable, kSlots);
      entries(&Cabinets[kStable].Slots, kSlots, count);
      break;
    case 3:
      for (auto& set : OutfitSets) set = {};
      for (int s = 1; s <= kSets; ++s) {
        if (!byte(count)) return;
        // The entry reader fills cabinet-sized arrays, so a set is read into a spare one and its
        // first kSetSlots rows are copied across.
        std::array<TItemBytes, kSlots + 1> rows{};
        if (!entries(&rows, kSetSlots, count)) return;
        for (int n = 1; n <= kSetSlots; ++n)
          if (item_stack::ItemIdOf(rows[size_t(n)]) != 0) OutfitSets[size_t(s)][size_t(n)] = rows[size_t(n)];
      }
      break;
    default:
      break;
  }
}

void TCL_FittingRoom::RevMsg(std::string_view p) {
  if (p.empty()) return;
  // A byte past the end reads as 0. Valid cabinets, sets and slots start at 1, so a missing number
  // fails the range tests below.
  const auto u8 = [&](size_t at) { return at < p.size() ? uint8_t(p[at]) : uint8_t(0); };
  const auto u16 = [&](size_t at) { return uint16_t(u8(at) | u8(at + 1) << 8); };
  const auto bad = [&](const char* what) { Memo1.Add(std::string("83/") + what + ": out of range, dropped"); };
  const bool cabinetOk = u8(1) >= 1 && u8(1) <= kCabinets;
  switch (u8(0)) {
    case 1:
      return ReadLists(p);
    case 2: {
      if (p.size() < 5 || !cabinetOk || u8(2) < 1 || u8(2) > kSlots || u8(3) < 1 || u8(3) > kSets || u8(4) < 1 ||
          u8(4) > kSetSlots)
        return bad("2");
      // A swap, so the costume that was in the set moves to the cabinet slot, which becomes empty
      // if the set slot was.
      std::swap(Cabinets[u8(1)].Slots[u8(2)], OutfitSets[u8(3)][u8(4)]);
      return;
    }
    case 3: {
      if (p.size() < 5 || u8(1) < 1 || u8(1) > kSets || u8(2) < 1 || u8(2) > kSetSlots || u8(3) < 1 ||
          u8(3) > kCabinets || u8(4) < 1 || u8(4) > kSlots)
        return bad("3");
      // Whatever the cabinet slot held is overwritten, and the copy must precede the clearing of
      // the set slot.
      Cabinets[u8(3)].Slots[u8(4)] = OutfitSets[u8(1)][u8(2)];
      OutfitSets[u8(1)][u8(2)] = {};
      return;
    }
    case 4:
    case 6: {
      const bool stable = u8(0) == 6;
      // Message 4 has a cabinet byte after the count and 6 has none, so entries start at 3 or 2.
      // Two entries under message 4 need 3 + 4 * 2 = 11 bytes.
      const size_t first = stable ? 2 : 3;
      const uint8_t count = u8(1);
      if (count > kSlots || (!stable && !(u8(2) >= 1 && u8(2) <= kCabinets)) || p.size() < first + 4u * count)
        return bad(stable ? "6" : "4");
      TCabinet& cabinet = Cabinets[stable ? kStable : u8(2)];
      for (size_t k = 0; k < count; ++k) {
        const size_t at = first + 4 * k;
        if (u8(at) >= 1 && u8(at) <= kSlots) WriteEntry(cabinet.Slots[u8(at)], u16(at + 1), u8(at + 3));
      }
      return;
    }
    case 5:
    case 7: {
      const bool stable = u8(0) == 7;
      // The same heads as for storing, but each entry is a single slot byte, so two slots under
      // message 5 need 5 bytes.
      const size_t first = stable ? 2 : 3;
      const uint8_t count = u8(1);
      if (count > kSlots || (!stable && !(u8(2) >= 1 && u8(2) <= kCabinets)) || p.size() < first + count)
        return bad(stable ? "7" : "5");
      TCabinet& cabinet = Cabinets[stable ? kStable : u8(2)];
      for (size_t k = 0; k < count; ++k)
        if (u8(first + k) >= 1 && u8(first + k) <= kSlots) cabinet.Slots[u8(first + k)] = {};
      return;
    }
    case 8: {
      if (p.size() < 2 + 3 * kSetSlots || u8(1) < 1 || u8(1) > kSets) return bad("8");
      auto& set = OutfitSets[u8(1)];
      // Replaces the whole set. Each slot takes 3 bytes, so slot 2 has its id at bytes 5 and 6 and
      // its binding at 7; an id of 0 leaves the slot empty.
      for (int n = 1; n <= kSetSlots; ++n) {
        set[size_t(n)] = {};
        WriteEntry(set[size_t(n)], u16(2 + 3 * size_t(n - 1)), u8(4 + 3 * size_t(n - 1)));
      }
      return;
    }
    case 9: {
      const uint8_t count = u8(1);
      for (size_t k = 0; k < count && 2 + 5 * k + 5 <= p.size(); ++k) {
        const size_t at = 2 + 5 * k;
        // A bad place ends the message here, while entries already written stay; messages 4 and 6
        // skip such an entry instead.
        if (u8(at) < 1 || u8(at) > kCabinets || u8(at + 1) < 1 || u8(at + 1) > kSlots) return;
        WriteEntry(Cabinets[u8(at)].Slots[u8(at + 1)], u16(at + 2), u8(at + 4));
      }
      return;
    }
    case 10:
      if (p.size() < 6 || u8(1) < 1 || u8(1) > kSets || u8(2) < 1 || u8(2) > kSetSlots) return bad("10");
      WriteEntry(OutfitSets[u8(1)][u8(2)], u16(3), u8(5));
      return;
    case 11:
      if (p.size() < 3 || u8(1) < 1 || u8(1) > kSets || u8(2) < 1 || u8(2) > kSetSlots) return bad("11");
      OutfitSets[u8(1)][u8(2)] = {};
      return;
    case 12:
      if (p.size() < 3) return bad("12");
      return StoreUsable(u8(1), u8(2), true);
    case 13:
      if (p.size() < 2) return bad("13");
      return StoreUsable(kStable, u8(1), true);
    case 17:
      // Clears the contents as well as the counts, so a cabinet not named below ends with no
      // opened slots.
      for (int c = 1; c <= kCabinets; ++c) Cabinets[size_t(c)] = {};
      for (size_t k = 0; k < 5 && 2 + 2 * k < p.size(); ++k) {
        const uint8_t cabinet = u8(1 + 2 * k), count = u8(2 + 2 * k);
        // Up to five pairs of cabinet and count are read, and a count of 0 ends the list early.
        if (count == 0) break;
        StoreUsable(cabinet, count, false);
      }
      return;
    case 18:
      if (p.size() < 2) return bad("18");
      return StoreUsable(kStable, u8(1), false);
    case 14:
    case 15:
    case 16:
    case 22:
      return RevCollectionState(p);
    default:
      return;
  }
}
