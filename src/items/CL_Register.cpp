/*
 * Runs the escort window, where carried items are listed and sent to a named recipient, and
 * received ones are collected. Listing an item copies a view of it into a consign icon, remembers
 * its bag slot there and sets LockMark on the bag item; taking it off the list reverses this, so
 * the two must always change together. Sending and collecting stage their data in members and then
 * issue message 73, with 1 for sending and 2 for collecting. Paint refreshes the carried grid each
 * time, while the received grid is filled when the window is shown.
 */
#include "items/CL_Register.h"

#include <algorithm>

#include "characters/Player.h"
#include "items/BankSeams.h"
#include "items/ItemButton.h"
#include "items/ItemSeams.h"
#include "items/ItemTalk.h"
#include "items/ReadOnlyBox.h"
#include "items/ThingData.h"
#include "items/ThingManage.h"
#include "net/EventReplySeams.h"
#include "net/FConnect.h"
#include "runtime/ClientGlobals.h"
#include "runtime/RunTime.h"
#include "tables/Calculator.h"
#include "tables/FItem.h"
#include "widgets/CL_ComboBox.h"
#include "widgets/ItemHooks.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_DragItem.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_panel.h"

namespace tk = item_talk;
namespace td = thing_data;

namespace {

constexpr uint8_t kListKind = 7, kStoreKind = 19, kCarriedKind = 1, kAnyOwner = 255;
constexpr uint8_t kNoEscort = 0x20;
constexpr uint32_t kShortBoxMs = 1200;

// Gives null for a missing Player as well as for a slot outside 1 to kCarried, so callers need
// just one test.
const TThing* CarriedAt(int Slot) {
  return Player && Slot >= 1 && Slot <= TCL_Register::kCarried ? &Player->BagItems[size_t(Slot)] : nullptr;
}

bool Holds(const TSM_HumanItem& Icon) {
  return Icon.ItemId() != 0;
}

// Without the hook the time is 0, and the date tests, which compare with >=, then hold back any
// item dated 0 or later.
double ServerNow() {
  return ItemHooks.ServerNow ? ItemHooks.ServerNow() : 0.0;
}


// Places count from 1, which leaves 0 free to mean that the list is full.
int FirstFreePlace(const std::array<TGC_RegisterItem*, TCL_Register::kListPlaces + 1>& Icons) {
  for (int n = 1; n <= TCL_Register::kListPlaces; ++n)
    if (!Holds(*Icons[size_t(n)])) return n;
  return 0;
}

}  // namespace

TCL_Register::TCL_Register() {
  Name = "TCL_Register";
  SetupPicture("Form_Register", (ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2, kWidth, kHeight, true, 0,
               0, kWidth, kHeight);
  const struct {
    const char* Picture;
    int32_t X;
  } tabs[] = {{"Btn_Register", 119}, {"Btn_GetItem", 171}};
  for (int t = 0; t < 2; ++t) {
    auto* tab = new TSe_FixedButton(this);
    tab->SetupPicture(tabs[t].Picture, tabs[t].X, 37, 52, 29, false);
    tab->Tag = t;
    tab->OnLeftDownTag = [this](int32_t chosen) { SelectTab(chosen); };
    Tabs[size_t(t)] = tab;
  }
  ConsignPanel = new TSe_panel(this);
  ConsignPanel->SetPosition(19, 62);
  ConsignPanel->SetSize(208, 209);
  RecipientBox = new TCL_ComboBox(ConsignPanel);
  RecipientBox->SetupPicture("Editor", 62, 14, 121, 19, true, 0, 0, 132, 24);
  RecipientBox->SetMaxLength(14);
  RecipientBox->SetTextColor(0xFFFF);
  // Five places to a row: place 7 lands at x = 15 + 36 = 51 and y = 46 + 36 = 82. These icons
  // cannot be dragged; an item leaves the list by double click, the arrow button or a clear.
  for (int n = 1; n <= kListPlaces; ++n) {
    auto* icon = new TGC_RegisterItem(ConsignPanel);
    icon->SetupPicture("", 15 + 36 * ((n - 1) % 5), 46 + 36 * ((n - 1) / 5), 34, 34, false);
    icon->SetSlotKind(kListKind, kAnyOwner);
    icon->SelectionEnabled = true;
    icon->Draggable = false;
    icon->Tag = n;
    icon->OnDblClickTag = [this](int32_t place) { RemoveOne(place); };
    ConsignIcons[size_t(n)] = icon;
  }
  FeeBox = ReadOnlyBox(ConsignPanel, 66, 132, 128, 19);
  ItemButton(ConsignPanel, "Btn_Clear", 20, 171, 72, 25)->OnLeftUp = [this] { ClearList(); };
  SendButton = ItemButton(ConsignPanel, "btn_MailSend", 116, 171, 72, 25);
  SendButton->OnLeftUp = [this] { AskSend(); };
  AddButton = ItemButton(ConsignPanel, "Arrow_U4", 55, 210, 24, 20);
  AddButton->OnLeftUp = [this] { AddPicked(); };
  RemoveButton = ItemButton(ConsignPanel, "Arrow_D4", 127, 210, 24, 20);
  RemoveButton->OnLeftUp = [this] { RemovePicked(); };
  CollectPanel = new TSe_panel(this);
  CollectPanel->SetupPicture("Panel_ThingGrid", 19, 62, 208, 209, false);
  for (int n = 1; n <= kStorePlaces; ++n) {
    auto* icon = new TSM_HumanItem(CollectPanel);
    icon->SetupPicture("", 16 + 36 * ((n - 1) % 5), 16 + 36 * ((n - 1) / 5), 33, 33, false);
    icon->SetSlotKind(kStoreKind, kAnyOwner);
    icon->SelectionEnabled = true;
    icon->Draggable = false;
    icon->Tag = n;
    icon->OnDblClickTag = [this](int32_t slot) { CollectOne(slot); };
    ReceivedIcons[size_t(n)] = icon;
  }
  CollectButton = ItemButton(CollectPanel, "Arrow_D4", 92, 210, 24, 20);
  CollectButton->OnLeftUp = [this] { CollectPicked(); };
  for (int n = 1; n <= kCarried; ++n) {
    auto* icon = new TSM_HumanItem(this);
    icon->SetupPicture("", 35 + 36 * ((n - 1) % 5), 303 + 36 * ((n - 1) / 5), 33, 33, false);
    icon->SetSlotKind(kCarriedKind, kAnyOwner);
    icon->SelectionEnabled = true;
    icon->Tag = n;
    icon->OnDblClickTag = [this](int32_t slot) { AddOne(slot); };
    // The press has just armed the icon's own drop: this window takes the drop instead.
    icon->OnLeftDown = [this] {
      if (!Se_DragItem) return;
      Se_DragItem->OnDrop = [this](TSe_DragItem* drag, TSe_GrBasic* target) { DropCarried(drag, target); };
      Se_DragItem->DropOwner = this;
    };
    CarriedIcons[size_t(n)] = icon;
  }
  MoneyBox = ReadOnlyBox(this, 62, 492, 105, 18);
  CloseButton = ItemButton(this, "btn_close", 85, 514, 72, 25);
  CloseButton->OnLeftDown = [this] { Hide(); };
  ItemButton(this, "btn_close_s", kWidth - 25, 15, 17, 17)->OnLeftDown = [this] { Hide(); };
  // Needs both tabs and both panels to exist. The panels cover the same area, so exactly one of
  // them may be visible.
  SelectTab(0);
  Visible = false;
}

TCL_Register::~TCL_Register() = default;

int TCL_Register::MinimumLevel() {
  return int(item_seams::Fact(item_seams::TUseFact::FeatureMinLevel));
}

// A missing Player is refused just like one whose level is too low, and both get the message box.
bool TCL_Register::LevelAllows() {
  const int least = MinimumLevel();
  if (Player && Player->Level >= least) return true;
  tk::BoxB5(tk::FormatNumber("此功能需滿%d級才可使用", least), kShortBoxMs);
  return false;
}

// Only the portable mode needs a remaining use; at an NPC the test passes at once.
bool TCL_Register::UsesAllow() {
  if (Portable != 1 || (Player && Player->EscortUses > 0)) return true;
  tk::Notice("請先增加隨身鏢局數量");
  return false;
}

// Portable is set before Show, which reads it for the button hints. A refused level leaves both
// the mode and the window as they were.
void TCL_Register::Open(int Mode) {
  if (!LevelAllows()) return;
  Portable = Mode == 1 ? 1 : 0;
  if (Portable) tk::Notice("目前使用隨身鏢局!");
  Show();
}

// Starts each visit with an empty list, no recipient and a fresh set of friend names. The received
// icons are filled here and not in Paint, so a change to EscortItems while the window is open
// needs its own call to RefreshReceived.
void TCL_Register::Show() {
  TSe_Form::Show();
  ClearList();
  RecipientBox->ClearItems();
  RecipientBox->SetText("");
  if (bank_seams::Hooks.FriendNames)
    for (const std::string& name : bank_seams::Hooks.FriendNames()) RecipientBox->AddItem(name);
  const std::string hint = Portable ? tk::B5Text("使用扣除隨身鏢局次數一次") : std::string();
  SendButton->SetHintText(hint);
  CollectButton->SetHintText(hint);
  RefreshReceived();
}

void TCL_Register::Hide() {
  TSe_Form::Hide();
  // Releases the bag items still on the list; otherwise they would stay locked after the window
  // closes.
  ClearList();
  ClearPicks();
  // At an NPC the conversation ends with the window.
  if (!Portable && event_seams::Event.SetFlag) event_seams::Event.SetFlag(event_seams::EventFlag::Done, true);
}

void TCL_Register::SelectTab(int NewTab) {
  Tab = NewTab == 1 ? 1 : 0;
  for (int t = 0; t < 2; ++t) Tabs[size_t(t)]->Latched = t == Tab;
  ConsignPanel->Visible = Tab == 0;
  CollectPanel->Visible = Tab == 1;
}

// Counts the filled places on each call, so three listed items cost 3 * kFee. FeeBox holds only
// text and has to be rewritten after each change to the list.
int32_t TCL_Register::Fee() const {
  int32_t fee = 0;
  for (int n = 1; n <= kListPlaces; ++n) fee += Holds(*ConsignIcons[size_t(n)]) ? kFee : 0;
  return fee;
}

// Shows an item with its spirit level cap lowered by one, working on a copy so that the bag record
// stays as it is. A cap of 5 becomes 4: a level of 5 drops to 4 and its experience is rewritten to
// match, while a level of 3 keeps both. Caps of 0 and 1 are left alone.
TItemBytes TCL_Register::EscortView(const TItemBytes& Record) {
  TItemBytes view = Record;
  const uint8_t cap = view[td::kSpiritLevelCap];
  if (cap < 2) return view;
  const uint8_t lowered = uint8_t(cap - 1);
  view[td::kSpiritLevelCap] = lowered;
  if (view[td::kSpiritLevel] > lowered) {
    view[td::kSpiritLevel] = lowered;
    const int32_t exp = Calculator ? Calculator->TotalSpiritExp(item_stack::ItemIdOf(view), lowered) : 0;
    // Stores the total as four bytes, lowest first: 0x1234 becomes 34 12 00 00.
    for (size_t i = 0; i < 4; ++i) view[td::kSpiritExp + i] = uint8_t(uint32_t(exp) >> (8 * i));
  }
  return view;
}

// An empty or missing slot is refused silently; a real item that may not travel is refused with a
// notice carrying its name.
bool TCL_Register::Refuses(int CarriedSlot) {
  const TThing* t = CarriedAt(CarriedSlot);
  if (!t || t->ItemId() == 0) return true;
  const std::string name = t->GetItemName();
  if (FItem && FItem->HasRestrictFlags(t->ItemId(), kNoEscort)) return tk::NoticeB5(name + tk::B5Text(" 不可託鏢")), true;
  if (!TThingManage::IsTradable(t->Record)) return tk::NoticeB5(name + tk::B5Text(" 不可託鏢")), true;
  return false;
}

// Expects a checked slot and an existing Player, as AddOne and AddPicked ensure, and does nothing
// when the list is full.
void TCL_Register::Place(int CarriedSlot) {
  TThing& t = Player->BagItems[size_t(CarriedSlot)];
  for (int n = 1; n <= kListPlaces; ++n) {
    TGC_RegisterItem& icon = *ConsignIcons[size_t(n)];
    if (Holds(icon)) continue;
    uint8_t record[TSM_HumanItem::kRecordSize];
    const TItemBytes view = EscortView(t.Record);
    std::copy(view.begin(), view.end(), record);
    icon.SetItem(record);
    // SourceSlot is the only link back to the bag: RemoveOne unlocks through it and Send builds
    // its request from it. The lock keeps the same item from being listed twice.
    icon.SourceSlot = uint8_t(CarriedSlot);
    t.LockMark = 1;
    return;
  }
}


void TCL_Register::DropCarried(TSe_DragItem* Drag, TSe_GrBasic* Target) {
  if (!Drag) return;
  const auto* source = dynamic_cast<const TSM_HumanItem*>(Drag->Source);
  // The drag is used up whatever the target turns out to be, so this comes before the checks that
  // may return.
  Drag->Source = nullptr;
  const auto* place = dynamic_cast<const TGC_RegisterItem*>(Target);
  if (!source || !place || std::find(ConsignIcons.begin(), ConsignIcons.end(), place) == ConsignIcons.end()) return;
  const int slot = source->Tag;
  // The Tag alone proves nothing, since received icons are numbered from 1 as well; the icon must
  // be the very one in this window's carried grid.
  if (slot < 1 || slot > kCarried || CarriedIcons[size_t(slot)] != source) return;
  const TThing* t = CarriedAt(slot);
  // The item goes to the first free place, not necessarily the one it was dropped on.
  if (t && !t->LockMark) AddOne(slot);
}

void TCL_Register::AddOne(int CarriedSlot) {
  const TThing* t = CarriedAt(CarriedSlot);
  if (!t || t->ItemId() == 0) return;
  // A locked item is already on the list, so this only drops the picks.
  if (t->LockMark) return ClearPicks();
  if (FirstFreePlace(ConsignIcons) == 0)
    return tk::NoticeB5(tk::FormatNumber("託鏢物品已達上限 %d", kListPlaces));
  if (Refuses(CarriedSlot)) return;
  // A value of 0 counts as no ridden slot; any other value blocks just the slot it names.
  const int64_t ridden = item_seams::Fact(item_seams::TUseFact::RiddenSlot);
  if (ridden != 0 && ridden == CarriedSlot) return tk::Notice("騎乘中不可進行操作");
  Place(CarriedSlot);
  ClearPicks();
  ShowInBox(*FeeBox, std::to_string(Fee()));
}

void TCL_Register::AddPicked() {
  for (int n = 1; n <= kCarried; ++n) {
    const TThing* t = CarriedAt(n);
    if (!CarriedIcons[size_t(n)]->Picked || !t || t->LockMark) continue;
    // Tested again for each item because Place fills one place per turn. With three picks and two
    // free places, the third brings the notice and ends the loop. A refused item uses no place and
    // the loop goes on.
    if (FirstFreePlace(ConsignIcons) == 0) {
      tk::NoticeB5(tk::FormatNumber("託鏢物品已達上限 %d", kListPlaces));
      break;
    }
    if (!Refuses(n)) Place(n);
  }
  ClearPicks();
  ShowInBox(*FeeBox, std::to_string(Fee()));
}

void TCL_Register::RemoveOne(int Place) {
  if (Place < 1 || Place > kListPlaces) return;
  TGC_RegisterItem& icon = *ConsignIcons[size_t(Place)];
  // Unlocks the bag item before SourceSlot is wiped. An empty place has SourceSlot 0 and skips
  // this, which lets ClearList run over all places without checking them.
  if (Player && icon.SourceSlot >= 1 && icon.SourceSlot <= kCarried) Player->BagItems[icon.SourceSlot].LockMark = 0;
  icon.SourceSlot = 0;
  icon.Empty();
  ShowInBox(*FeeBox, std::to_string(Fee()));
}

void TCL_Register::RemovePicked() {
  for (int n = 1; n <= kListPlaces; ++n)
    if (ConsignIcons[size_t(n)]->Picked) RemoveOne(n);
}

void TCL_Register::ClearList() {
  for (int n = 1; n <= kListPlaces; ++n) RemoveOne(n);
}

void TCL_Register::ClearPicks() {
  for (int n = 1; n <= kCarried; ++n) CarriedIcons[size_t(n)]->Picked = false;
  for (int n = 1; n <= kListPlaces; ++n) ConsignIcons[size_t(n)]->Picked = false;
  for (int n = 1; n <= kStorePlaces; ++n) ReceivedIcons[size_t(n)]->Picked = false;
}

// Only asks. Send reads the recipient again and makes all its checks after the answer, because
// gold, uses and the list can change while the question is open.
void TCL_Register::AskSend() {
  const std::string to = RecipientBox->GetText();
  tk::Confirm(rtl::Format(tk::B5Text("您確定託鏢給 %s 嗎?"), to), [this] { Send(); }, [] {});
}

void TCL_Register::Send() {
  if (bank_seams::Hooks.InSelfDrawChess && bank_seams::Hooks.InSelfDrawChess())
    return tk::Box("參加自摸棋中，無法使用此功能。", kShortBoxMs);
  if (!LevelAllows()) return;
  if (!Player || Player->Gold < Fee()) return tk::Notice("你身上金錢不夠喔!");
  if (!UsesAllow()) return;
  std::string slots;
  const double now = ServerNow();
  for (int n = 1; n <= kListPlaces; ++n) {
    const TGC_RegisterItem& icon = *ConsignIcons[size_t(n)];
    if (!Holds(icon)) continue;
    // An item that may not be used yet cannot travel: the whole sending is dropped.
    TItemBytes record{};
    std::copy(std::begin(icon.Record), std::end(icon.Record), record.begin());
    if (td::DateAt(record, td::kUsableDate) >= now) return;
    // One byte per item, holding its bag slot: items from slots 3 and 12 give the bytes 3 and 12.
    slots += char(icon.SourceSlot);
  }
  const std::string to = RecipientBox->GetText();
  if (slots.empty() || to.empty()) return;
  // Both members must be filled before SedMsg, which is passed only the message numbers.
  StagedRecipient = to;
  RequestText = slots;
  if (FConnect) FConnect->SedMsg(73, 1);
  // Must follow the copying of the slots, since it wipes each SourceSlot. It also unlocks the
  // items at once, without waiting for an answer.
  ClearList();
}

void TCL_Register::CollectOne(int StoreSlot) {
  if (StoreSlot < 1 || StoreSlot > kStorePlaces || !Holds(*ReceivedIcons[size_t(StoreSlot)])) return;
  if (!LevelAllows() || !UsesAllow()) return;
  RequestText = std::string(1, char(StoreSlot));
  if (FConnect) FConnect->SedMsg(73, 2);
}

// Sends the same message as CollectOne, with one byte for each picked slot that holds an item. A
// failed level or use check returns early and keeps the picks; past that point they are dropped
// even if nothing is sent.
void TCL_Register::CollectPicked() {
  if (!LevelAllows() || !UsesAllow()) return;
  std::string slots;
  for (int n = 1; n <= kStorePlaces; ++n)
    if (ReceivedIcons[size_t(n)]->Picked && Holds(*ReceivedIcons[size_t(n)])) slots += char(n);
  ClearPicks();
  if (slots.empty()) return;
  RequestText = slots;
  if (FConnect) FConnect->SedMsg(73, 2);
}

void TCL_Register::RefreshReceived() {
  for (int n = 1; n <= kStorePlaces; ++n) {
    TSM_HumanItem& icon = *ReceivedIcons[size_t(n)];
    const TItemBytes* record = Player ? &Player->EscortItems[size_t(n)] : nullptr;
    // A record with an item id but a count of 0 is treated as empty too.
    if (!record || item_stack::ItemIdOf(*record) == 0 || item_stack::CountOf(*record) == 0) {
      icon.Empty();
      continue;
    }
    uint8_t bytes[TSM_HumanItem::kRecordSize];
    std::copy(record->begin(), record->end(), bytes);
    icon.SetItem(bytes);
    icon.CarriedSlot = uint8_t(n);
  }
}

void TCL_Register::RefreshCarried() {
  const double now = ServerNow();
  for (int n = 1; n <= kCarried; ++n) {
    TSM_HumanItem& icon = *CarriedIcons[size_t(n)];
    const TThing* t = CarriedAt(n);
    if (t) icon.ShowSlot(*t, uint8_t(n));
    // The null test comes first because the later terms read the item. Bound, restricted,
    // untradable, listed and not yet usable items all vanish from the grid, and a listed one
    // returns once RemoveOne clears its lock.
    const bool hidden = !t || t->ItemId() == 0 || t->Record[td::kBindKind] != 0 ||
                        (FItem && FItem->HasRestrictFlags(t->ItemId(), kNoEscort)) ||
                        !TThingManage::IsTradable(t->Record) || t->LockMark ||
                        td::DateAt(t->Record, td::kUsableDate) >= now;
    icon.Visible = !hidden;
    // AddPicked looks at Picked and not at Visible, so a hidden icon must not keep its pick.
    if (hidden) icon.Picked = false;
  }
}

// Refreshes before drawing, so changed locks and gold appear with the next paint.
void TCL_Register::Paint() {
  RefreshCarried();
  ShowInBox(*MoneyBox, rtl::Format("%11d", Player ? Player->Gold : 0));
  TSe_Form::Paint();
}
