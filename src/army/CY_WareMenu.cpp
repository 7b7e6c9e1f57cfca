/*
 * Moves items between two 25-slot grids, the army's treasury and the player's carried slots, by
 * three routes: marks plus an arrow button, a double-click, or a drag. Each route checks for room
 * with Fits, puts slot numbers into Request and ends in Send, which clears Request and the marks
 * again. Slot contents are read straight from Player whenever they are needed, so the icons are a
 * view and a transfer alters no slot here. Slots count from 1 throughout, and index 0 of each
 * array stays null.
 */
#include "army/CY_WareMenu.h"

#include <functional>

#include "army/CityManage.h"
#include "army/ArmyWindowKit.h"
#include "characters/Player.h"
#include "items/BankSeams.h"
#include "items/ItemButton.h"
#include "items/ItemSeams.h"
#include "items/ItemStack.h"
#include "items/ItemTalk.h"
#include "items/SM_HumanItem.h"
#include "items/ThingData.h"
#include "net/FConnect.h"
#include "render/Se_CachePicDB.h"
#include "runtime/ClientGlobals.h"
#include "widgets/CY_ThrowThingNumMenu.h"
#include "widgets/ItemHooks.h"
#include "widgets/MouseInfo.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_DragItem.h"

namespace tk = item_talk;

namespace {

constexpr uint8_t kStoreKind = 8, kCarriedKind = 9, kAnyOwner = 255;
// Compared with the whole of PressShift, so a press with one more bit set counts as a plain move,
// not a split.
constexpr uint32_t kCtrlLeft = 12;
constexpr uint32_t kDoublePress = 64;
constexpr char kStoreFull[] = "軍團寶庫容量不足 ";
constexpr char kCarriedFull[] = "您身上物品欄已滿";

using TSlots = std::array<const TBaseThing*, TCY_WareMenu::kSlots + 1>;

// Null without a player or outside slots 1 to 25. Otherwise it points into the player's own array,
// so callers see the slot as it is now.
const TThing* CarriedAt(int Slot) {
  return Player && Slot >= 1 && Slot <= TCY_WareMenu::kSlots ? &Player->BagItems[size_t(Slot)] : nullptr;
}

const TThing* StoreAt(int Slot) {
  return Player && Slot >= 1 && Slot <= TCY_WareMenu::kSlots ? &Player->TreasuryItems[size_t(Slot)] : nullptr;
}

// Without a player every entry is null, and Fits then finds no room.
TSlots CarriedSlots() {
  TSlots s{};
  for (int n = 1; n <= TCY_WareMenu::kSlots; ++n) s[size_t(n)] = CarriedAt(n);
  return s;
}

TSlots StoreSlots() {
  TSlots s{};
  for (int n = 1; n <= TCY_WareMenu::kSlots; ++n) s[size_t(n)] = StoreAt(n);
  return s;
}

// Shows the notice itself, so callers just return. A missing CityManage counts as too few cities.
// Only the storing routes ask; taking out does not depend on the number of cities.
bool TooFewCities() {
  if (CityManage && CityManage->OwnedCityCount() >= 2) return false;
  tk::Notice("擁有城池數不足無法使用!");
  return true;
}

// A fact of 0 means that no slot is ridden.
bool IsRiddenSlot(int Slot) {
  const int64_t ridden = item_seams::Fact(item_seams::TUseFact::RiddenSlot);
  return ridden != 0 && ridden == Slot;
}

}  // namespace

bool TCY_WareMenu::Fits(const TSlots& Slots, const TBaseThing& Item) {
  const uint16_t id = Item.ItemId();
  const int limit = item_stack::StackLimit(id);
  for (int n = 1; n <= kSlots; ++n) {
    const TBaseThing* slot = Slots[size_t(n)];
    if (!slot) continue;
    // An empty slot is accepted before the stack limit is looked at.
    if (slot->ItemId() == 0 || slot->Count() == 0) return true;
    if (slot->ItemId() != id) continue;
    if (slot->Record[thing_data::kBindKind] != Item.Record[thing_data::kBindKind]) continue;
    // One slot must take the whole count, as nothing is split over several. With a limit of 20, a
    // slot holding 15 accepts 5 more but not 6.
    if (slot->Count() + Item.Count() <= limit) return true;
  }
  return false;
}

TCY_WareMenu::TCY_WareMenu() {
  Name = "TCY_WareMenu";
  SetupPicture("Form_Bank_Thing", (ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2, kWidth, kHeight,
               true, 0, 0, kWidth, kHeight);
  if (Se_CachePicDB) TitlePicture = Se_CachePicDB->FindPicture("Title_CityBank");
  // Builds one icon of a five-column grid with a 36-pixel pitch. Slot 7 has column 1 and row 1, so
  // in the store grid (Left 31) it lands at 67, 127.
  const auto icon = [this](int n, int32_t Left, uint8_t Kind, std::function<void(int32_t)> DblClick) {
    auto* i = new TSM_HumanItem(this);
    i->SetupPicture("", Left + 36 * ((n - 1) % 5), 91 + 36 * ((n - 1) / 5), 32, 32, false);
    i->SetSlotKind(Kind, kAnyOwner);
    i->SelectionEnabled = true;
    // The tag is the slot number within its own grid. DropItem reads it back, so it must match the
    // icon's index in StoreIcons or CarriedIcons.
    i->Tag = n;
    i->OnLeftDownTag = [this](int32_t) { BeginDrag(); };
    i->OnDblClickTag = std::move(DblClick);
    return i;
  };
  for (int n = 1; n <= kSlots; ++n) {
    StoreIcons[size_t(n)] = icon(n, 31, kStoreKind, [this](int32_t slot) { TakeOutOne(slot); });
    CarriedIcons[size_t(n)] = icon(n, 246, kCarriedKind, [this](int32_t slot) { StoreOneClick(slot); });
  }
  SmallCloseButton = ItemButton(this, "btn_close_s", kWidth - 25, 15, 17, 17);
  SmallCloseButton->OnLeftUp = [this] { CloseClick(); };
  CloseButton = ItemButton(this, "btn_close", 190, 283, 72, 25, "[ESC]");
  CloseButton->OnLeftUp = [this] { CloseClick(); };
  TakeOutButton = ItemButton(this, "Arrow_R4", 217, 195, 20, 24, "領出");
  TakeOutButton->OnLeftUp = [this] { TakeOutMarked(); };
  StoreButton = ItemButton(this, "Arrow_L4", 217, 135, 20, 24, "存入");
  StoreButton->OnLeftUp = [this] { StoreMarked(); };
  Visible = false;
}

TCY_WareMenu::~TCY_WareMenu() = default;

void TCY_WareMenu::ShowAndClear() {
  Show();
  ClearMarks();
}

void TCY_WareMenu::Toggle() {
  if (Visible) return Hide();
  ShowAndClear();
}

void TCY_WareMenu::CloseClick() {
  Hide();
  army_kit::StepDone();
}

void TCY_WareMenu::ClearMarks() {
  for (int n = 1; n <= kSlots; ++n) {
    if (StoreIcons[size_t(n)]) StoreIcons[size_t(n)]->Picked = false;
    if (CarriedIcons[size_t(n)]) CarriedIcons[size_t(n)]->Picked = false;
  }
}

// Relies on the constructor having filled icons 1 to 25, since they are not tested for null here.
// Without a player both grids are shown empty.
void TCY_WareMenu::RefreshGrids() {
  for (int n = 1; n <= kSlots; ++n) {
    for (auto [icon, slot] : {std::pair{CarriedIcons[size_t(n)], CarriedAt(n)},
                              std::pair{StoreIcons[size_t(n)], StoreAt(n)}}) {
      if (!slot) {
        icon->Empty();
        continue;
      }
      icon->ShowSlot(*slot, uint8_t(n));
    }
  }
}

void TCY_WareMenu::Paint() {
  // Refreshed before the base class paints, so that this frame already shows the current slots.
  if (Visible) RefreshGrids();
  TSe_FixedForm::Paint();
}

void TCY_WareMenu::DrawTitle() {
  if (TitlePicture >= 0 && Se_CachePicDB) Se_CachePicDB->Draw(TitlePicture, X + 81, Y + 12);
}

void TCY_WareMenu::Send(uint8_t Sub) {
  if (!Request.empty() && FConnect) {
    // SedMsg gets only the two message numbers, so the slot list has to be in the shared state
    // before the call.
    FConnect->State.Item.TreasuryList = Request;
    FConnect->SedMsg(23, Sub);
  }
  // Done even if nothing was sent, so an old list cannot leak into the next request.
  Request.clear();
  ClearMarks();
}

// Each marked item is tested alone against the slots as they are; the last one tested decides.
bool TCY_WareMenu::CollectMarked(const std::array<TSM_HumanItem*, kSlots + 1>& Icons, bool FromStore) {
  // With slots 3, 5 and 9 marked, a 5 that does not fit is left out and 3 and 9 are sent; if 9
  // does not fit, the whole list is dropped. With nothing marked the result is true and Request is
  // empty, so Send only clears the marks.
  Request.clear();
  bool lastFits = true;
  const TSlots into = FromStore ? CarriedSlots() : StoreSlots();
  for (int n = 1; n <= kSlots; ++n) {
    const TThing* t = FromStore ? StoreAt(n) : CarriedAt(n);
    if (!Icons[size_t(n)]->Picked || !t || t->ItemId() == 0) continue;
    lastFits = Fits(into, *t);
    // The slot number goes in as a raw byte, not as a digit.
    if (lastFits) Request += char(n);
  }
  if (!lastFits) Request.clear();
  return lastFits;
}

// When the move is refused the marks stay, so the player can change the choice and try again.
void TCY_WareMenu::StoreMarked() {
  if (TooFewCities()) return;
  if (CollectMarked(CarriedIcons, false)) return Send(34);
  tk::Notice(kStoreFull);
}

void TCY_WareMenu::TakeOutMarked() {
  if (CollectMarked(StoreIcons, true)) return Send(35);
  tk::Notice(kCarriedFull);
}

// Serves both a double-click in the store grid and a drop from it onto a carried icon. An empty
// slot is ignored without a notice.
void TCY_WareMenu::TakeOutOne(int StoreSlot) {
  const TThing* t = StoreAt(StoreSlot);
  if (!t || t->ItemId() == 0 || t->Count() == 0) return;
  if (!Fits(CarriedSlots(), *t)) return tk::Notice(kCarriedFull);
  Request = std::string(1, char(StoreSlot));
  Send(35);
}

// The double-click route. A slot with a stall mark and the ridden slot are passed over silently,
// before StoreOne can show any notice.
void TCY_WareMenu::StoreOneClick(int CarriedSlot) {
  const TThing* t = CarriedAt(CarriedSlot);
  if (!t || t->StallMark || IsRiddenSlot(CarriedSlot)) return;
  StoreOne(CarriedSlot);
}

// Shared by the double-click and the drop. The slot game and the city count are checked before the
// slot, so their messages appear even for an empty one. An unset SlotGameShown hook counts as no
// game running.
void TCY_WareMenu::StoreOne(int CarriedSlot) {
  if (bank_seams::Hooks.SlotGameShown && bank_seams::Hooks.SlotGameShown())
    return tk::Box("轉轉樂進行中，無法點擊", 2000);
  if (TooFewCities()) return;
  const TThing* t = CarriedAt(CarriedSlot);
  if (!t || t->ItemId() == 0 || t->Count() == 0) return;
  if (!Fits(StoreSlots(), *t)) return tk::Notice(kStoreFull);
  Request = std::string(1, char(CarriedSlot));
  Send(34);
}

// Every icon's press hands the drag's end to the window, which knows both ends of a move.
void TCY_WareMenu::BeginDrag() {
  if (!Se_DragItem) return;
  // Se_DragItem is a global, not part of this window, so the handler and its owner are set anew at
  // each press.
  Se_DragItem->OnDrop = [this](TSe_DragItem* drag, TSe_GrBasic* target) { DropItem(drag, target); };
  Se_DragItem->DropOwner = this;
}

void TCY_WareMenu::DropItem(TSe_DragItem* Drag, TSe_GrBasic* Target) {
  if (!Drag || !Drag->Source) return;
  auto* source = dynamic_cast<TSM_HumanItem*>(Drag->Source);
  // Cleared before any other test, so a second call for the same drag returns at once.
  Drag->Source = nullptr;
  if (!source || source->Parent != this || source->ItemId() == 0) return;
  // Released where it was pressed: a click, whose press marked the icon, moves nothing and keeps
  // the marks; the press of a double-click came after its store or take-out, whose marks are gone.
  if (Target == source) {
    if (Drag->PressShift & kDoublePress) ClearMarks();
    return;
  }
  const int from = source->Tag;
  // The tag alone cannot tell the grids apart, since both use 1 to 25; comparing the icon pointer
  // does.
  const bool fromCarried = CarriedIcons[size_t(from)] == source;
  const TThing* carried = fromCarried ? CarriedAt(from) : nullptr;
  if (fromCarried) {
    if (IsRiddenSlot(from)) return tk::Notice("騎乘中不可進行操作");
    // From here on a source from the carried grid has a non-null carried, which the dereferences
    // below rely on.
    if (!carried || carried->LockMark) return;
  }
  auto* target = Target && Target->Parent == this ? dynamic_cast<TSM_HumanItem*>(Target) : nullptr;
  if (target) {
    const int to = target->Tag;
    const bool toCarried = CarriedIcons[size_t(to)] == target;
    if (fromCarried && toCarried) {
      const TThing* b = CarriedAt(to);
      // Within the carried grid an item goes only to an empty slot or onto the same item id.
      if (to != from && b && (b->ItemId() == 0 || b->ItemId() == carried->ItemId())) {
        if (Drag->PressShift == kCtrlLeft) {
          if (CY_ThrowThingNumMenu) CY_ThrowThingNumMenu->OpenSplit(from, to);
        } else {
          if (ItemHooks.MoveItem) ItemHooks.MoveItem(from, carried->Count(), to);
          if (MouseInfo) MouseInfo->SetGameCursor(0);
        }
      }
    } else if (fromCarried) {
      StoreOne(from);
    } else if (toCarried) {
      TakeOutOne(from);
    }
    // Also reached for a drop from one store slot to another, which moves nothing.
    return ClearMarks();
  }
  // Only carried items go onto a hot key: a store icon dropped there is cancelled like any other
  // element.
  if (fromCarried && item_seams::OwnerHooks.AssignHotKey &&
      item_seams::OwnerHooks.AssignHotKey(Target, carried->ItemId())) {
    if (MouseInfo) MouseInfo->SetGameCursor(0);
  } else if (Target) {
    // Released over some other element: nothing happens and the marks stay.
    return;
  } else if (fromCarried && item_seams::Fact(item_seams::TUseFact::FightState) == 0 && CY_ThrowThingNumMenu) {
    // Released over nothing: a carried item opens the drop dialog unless FightState is set. A
    // store item only loses its marks.
    CY_ThrowThingNumMenu->OpenDrop(from);
  }
  ClearMarks();
}
