// The wardrobe window's controls, their refresh from the copy of the server's data, and its paint.
#include "characters/Player.h"
#include "items/CL_FittingRoom.h"
#include "items/CL_PanelStyleTab.h"
#include "items/CL_PickItem.h"
#include "items/ItemButton.h"
#include "items/ItemTalk.h"
#include "items/LN_PanelColTab.h"
#include "items/SM_HumanItem.h"
#include "items/Thing.h"
#include "render/Se_CachePicDB.h"
#include "runtime/ClientGlobals.h"
#include "runtime/RunTime.h"
#include "widgets/CY_ItemImage.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_FixedButton.h"

namespace tk = item_talk;

namespace {

constexpr uint8_t kCarriedKind = 1, kCabinetKind = 24, kSetKind = 25, kAnyOwner = 255;
constexpr const char* kSetHints[8] = {"", "時裝頭部", "時裝衣服", "時裝武器", "時裝背部", "時裝副手", "時裝鞋子", "時裝護腕"};

// An item id of 0 marks an empty slot, so the icon is cleared instead of being given a record.
// Otherwise the record goes through a plain byte array, the form SetItem is handed here.
void ShowRecord(TSe_ItemImage& Icon, const TItemBytes& Record) {
  if (item_stack::ItemIdOf(Record) == 0) return Icon.Empty();
  uint8_t bytes[49];
  std::copy(Record.begin(), Record.end(), bytes);
  Icon.SetItem(bytes);
}

}  // namespace

// Builds the controls and leaves the window hidden on tab 1. Numbers are 1-based: a control's
// array index, its Tag and its slot, set, cabinet or tab number must stay equal, because the
// handlers receive only the Tag. Index 0 is never filled, so loops over these arrays start at 1.
TCL_FittingRoom::TCL_FittingRoom() {
  Name = "Form_FittingRoom1";
  SetupPicture("Form_FittingRoom1", (ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2, kWidth, kHeight, true,
               0, 0, kWidth, kHeight);
  // Row 0 is a filler that makes the row number equal the tab number. On screen tab 3 stands
  // leftmost, at 253, before tab 1 at 329 and tab 2 at 405.
  const struct {
    const char* Picture;
    int32_t X;
  } tabs[4] = {{nullptr, 0}, {"Tab_Item", 329}, {"Tab_Style", 405}, {"Tab_Collect", 253}};
  for (int t = 1; t <= 3; ++t) {
    auto* tab = new TSe_FixedButton(this);
    tab->SetupPicture(tabs[t].Picture, tabs[t].X, 38, 76, 29, false);
    tab->Tag = t;
    tab->OnLeftDownTag = [this](int32_t chosen) { SelectTab(chosen); };
    TabButtons[size_t(t)] = tab;
  }
  for (int n = 1; n <= kSets; ++n) {
    auto* b = ItemButton(this, ("btn_" + std::to_string(n)).c_str(), 83 + 32 * n, 70, 28, 28);
    b->SetHintText(tk::FormatNumber("第%d套", n));
    b->Tag = n;
    b->OnLeftUpTag = [this](int32_t set) { SelectSet(set); };
    SetButtons[size_t(n)] = b;
  }
  SwapButton = ItemButton(this, "EqSwap", 91, 74, 22, 22, "裝備快速切換");
  SwapButton->OnLeftUp = [this] { SwapOutfitClick(); };
  for (int n = 1; n <= kSetSlots; ++n) {
    auto* icon = new TCY_ItemImage(this);
    icon->SetupPicture("", 47 + 54 * n, 106, 32, 32, false);
    icon->SetSlotKind(kSetKind, kAnyOwner);
    icon->Tag = n;
    icon->OnDblClickTag = [this](int32_t slot) { SetIconDblClick(slot); };
    SetIcons[size_t(n)] = icon;
  }
  for (int n = 1; n <= kStable; ++n) {
    auto* b = ItemButton(this, n == kStable ? "Btn_Stable" : "Btn_Wardrobe_1", 30, 30 + 47 * n, 38, 38);
    b->SetHintText(n == kStable ? tk::B5Text("馬廄") : tk::FormatNumber("置衣櫃%d", n));
    b->Tag = n;
    b->OnLeftUpTag = [this](int32_t cabinet) { SelectCabinet(cabinet); };
    CabinetButtons[size_t(n)] = b;
  }
  StylePanel = new TCL_PanelStyleTab(this);
  for (int j = 1; j <= kSlots; ++j) {
    // Five icons to a row, 36 pixels apart. Slot 7 gives dx = 36 * (6 % 5) = 36 and dy = 36 * (6 /
    // 5) = 36, so its Item tab icon lands at 123, 216. The Style tab's icon takes the same offsets
    // inside its own panel.
    const int32_t dx = 36 * ((j - 1) % 5), dy = 36 * ((j - 1) / 5);
    auto* icon = new TCL_PickItem(this, true);
    icon->SetupPicture("", 87 + dx, 180 + dy, 32, 32, false);
    icon->SetSlotKind(kCabinetKind, kAnyOwner);
    icon->Tag = j;
    icon->OnDblClickTag = [this](int32_t slot) { CabinetIconDblClick(slot); };
    CabinetIcons[size_t(j)] = icon;
    // Both grids show the same cabinet slot, but this one cannot be picked, and its double click
    // goes to the outfit set instead of the bag.
    auto* styled = new TCL_PickItem(StylePanel, false);
    styled->SetupPicture("", 18 + dx, 35 + dy, 32, 32, false);
    styled->SetSlotKind(kCabinetKind, kAnyOwner);
    styled->Tag = j;
    styled->OnDblClickTag = [this](int32_t slot) { CabinetToSetDblClick(slot); };
    StyleCabinetIcons[size_t(j)] = styled;
    auto* carried = new TSM_HumanItem(this);
    carried->SetupPicture("", 296 + dx, 179 + dy, 32, 32, false);
    carried->SetSlotKind(kCarriedKind, kAnyOwner);
    carried->SelectionEnabled = true;
    carried->Tag = j;
    carried->OnDblClickTag = [this](int32_t slot) { BagIconDblClick(slot); };
    CarriedIcons[size_t(j)] = carried;
  }
  StoreButton = ItemButton(this, "Arrow_L4", 269, 220, 24, 20, "存入");
  StoreButton->OnLeftUp = [this] { StorePicked(); };
  TakeOutButton = ItemButton(this, "Arrow_R4", 269, 292, 24, 20, "領出");
  TakeOutButton->OnLeftUp = [this] { TakeOutPicked(); };
  auto* corner = ItemButton(this, "btn_close_s", kWidth - 25, 15, 17, 17);
  corner->OnLeftUp = [this] { Hide(); };
  auto* bottom = ItemButton(this, "btn_Close", kWidth / 2 - 36, kHeight - 35, 72, 25, "[ESC]");
  bottom->OnLeftUp = [this] { Hide(); };
  CollectPanel = new TLN_PanelColTab(this);
  // Comes after all controls exist, because SelectTab dereferences the tab buttons, both panels
  // and the icons.
  SelectTab(1);
  Visible = false;
}

void TCL_FittingRoom::ApplyCollectSwitch(bool On) {
  TabButtons[3]->Visible = On;
  // Hiding the button alone would leave the collection page open with no tab latched in view, so
  // the window falls back to tab 1.
  if (!On && CurrentTab == 3) SelectTab(1);
}

// A number outside 1 to 3 changes nothing. Tabs 1 and 2 both keep the sets, cabinets and carried
// grid; tab 2 adds the style panel.
void TCL_FittingRoom::SelectTab(int Tab) {
  if (Tab < 1 || Tab > 3) return;
  CurrentTab = uint8_t(Tab);
  for (int t = 1; t <= 3; ++t) TabButtons[size_t(t)]->Latched = t == Tab;
  StylePanel->Visible = Tab == 2;
  // The collection cabinet takes the place of the sets, the cabinets and the carried grid.
  const bool items = Tab != 3;
  for (int n = 1; n <= kSets; ++n) SetButtons[size_t(n)]->Visible = items;
  for (int n = 1; n <= kSetSlots; ++n) SetIcons[size_t(n)]->Visible = items;
  for (int n = 1; n <= kStable; ++n) CabinetButtons[size_t(n)]->Visible = items;
  for (int j = 1; j <= kSlots; ++j) CabinetIcons[size_t(j)]->Visible = CarriedIcons[size_t(j)]->Visible = items;
  SwapButton->Visible = StoreButton->Visible = TakeOutButton->Visible = items;
  if (Tab == 3)
    CollectPanel->Show();
  else
    CollectPanel->Hide();
}

// Rebuilds the icons from the bag, the current cabinet and the current set. Paint calls it each
// time, so code that changes that data need not touch the icons. Without a Player the icons keep
// their last content.
void TCL_FittingRoom::RefreshIcons() {
  if (!Player) return;
  for (int n = 1; n <= kSlots; ++n) {
    TSM_HumanItem& icon = *CarriedIcons[size_t(n)];
    if (BagSlotFits(n))
      icon.ShowSlot(Player->BagItems[size_t(n)], uint8_t(n));
    else
      icon.Empty();
  }
  const TCabinet& cabinet = Cabinets[CurrentCabinet];
  for (int j = 1; j <= kSlots; ++j) {
    const TItemBytes& record = Cabinets[CurrentCabinet].Slots[size_t(j)];
    // Only the stable hides what lies past its usable slots: with 10 usable, slots 11 to 25 are
    // emptied. A costume cabinet still shows a record there, and DrawLockedSlots paints the lock
    // over it.
    const bool shown = CurrentCabinet != kStable || j <= cabinet.UsableSlots;
    for (TCL_PickItem* icon : {CabinetIcons[size_t(j)], StyleCabinetIcons[size_t(j)]}) {
      if (shown)
        ShowRecord(*icon, record);
      else
        icon->Empty();
    }
  }
  for (int n = 1; n <= kSetSlots; ++n) {
    TCY_ItemImage& icon = *SetIcons[size_t(n)];
    ShowRecord(icon, OutfitSets[CurrentSet][size_t(n)]);
    // Only an empty place gets the hint naming its costume piece; a filled one keeps what its item
    // gave it.
    if (icon.ItemId() == 0) icon.SetHintText(tk::B5Text(kSetHints[n]));
  }
  for (int n = 1; n <= kSets; ++n) SetButtons[size_t(n)]->Latched = n == CurrentSet;
  for (int n = 1; n <= kStable; ++n) CabinetButtons[size_t(n)]->Latched = n == CurrentCabinet;
}

void TCL_FittingRoom::DrawLockedSlots() {
  if ((CurrentTab != 1 && CurrentTab != 2) || !Se_CachePicDB) return;
  const int32_t locked = Se_CachePicDB->FindPicture("ItemLocked");
  const auto& grid = CurrentTab == 2 ? StyleCabinetIcons : CabinetIcons;
  // Starts just past the usable slots: 20 usable slots lock 21 to 25, and 25 usable slots lock
  // none. Positions come from the grid of the open tab, since the two grids lie at different
  // places.
  for (int j = Cabinets[CurrentCabinet].UsableSlots + 1; j <= kSlots; ++j) {
    const TPoint at = grid[size_t(j)]->GetAbsolutePos();
    Se_CachePicDB->Draw(locked, at.X, at.Y);
  }
}

// The order matters: icons are refreshed before the form draws them, and the locks come last so
// that they lie on top.
void TCL_FittingRoom::Paint() {
  RefreshIcons();
  TSe_Form::Paint();
  DrawLockedSlots();
}
