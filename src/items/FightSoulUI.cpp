// The fight-soul window's display and input: the bag grid with its lock buttons and scroll bar,
// the three tabs and the double click that puts a soul on the shown general.
#include "items/FightSoulUI.h"

#include <algorithm>

#include "characters/FollowNpc.h"
#include "characters/Player.h"
#include "hud/Se_TeamForm.h"
#include "items/FightSoulImage.h"
#include "items/FightSoulParts.h"
#include "items/FightSoulTradeMgr.h"
#include "items/FightSoul_Del.h"
#include "items/FightSoul_Equip.h"
#include "items/FightSoul_LvUp.h"
#include "items/FightSoul_LvUp2.h"
#include "items/ItemTalk.h"
#include "runtime/ClientGlobals.h"
#include "runtime/RunTime.h"
#include "tables/TextDataManager.h"
#include "text/DrawFont.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_ScrollButton.h"

namespace fs = fight_soul;
namespace tk = item_talk;

namespace {

constexpr uint32_t kBoxMs = 2000;
constexpr char kTradeConfirmed[] = "該武將為確認交易狀態,不可穿脫裝備";

}  // namespace

TFightSoulUI::TFightSoulUI() {
  Name = "TFightSoulUI";
  SetupPicture("Form_FightSoul", 0, 0, 570, 462, false);
  SetPosition(ScreenWidth / 2 - Width / 2, std::max(0, ScreenHeight / 2 - Height / 2));  // centred
  SetCloseButtonPos(Width - 25, 4);
  // Slot 0 is a filler, so the array can be indexed by the mode numbers 1 to 3.
  static const char* kTabs[4] = {"", "TabEQ", "ArmyTag10", "ArmyTag13"};
  for (int m = 1; m <= 3; ++m) {
    Tabs[size_t(m)] = fs::Button(*this, kTabs[m], 30 + 50 * (m - 1), 40, 50, 29);
    Tabs[size_t(m)]->OnLeftUp = [this, m] { SetMode(m); };
  }
  // Lock buttons first: the first children are drawn on top of the cells they sit on.
  for (int i = 1; i <= kCells; ++i) {
    auto* lock = fs::Button(*this, "Btn_UnLockTalk", 295 + (i - 1) % kPerRow * 80,
                            55 + (i - 1) / kPerRow * 80, 24, 24);
    // The button's Tag carries a soul key, not a cell number; RefreshGrid renews it whenever the
    // cell shows another soul.
    lock->OnLeftUpTag = [this](int32_t key) { ToggleLock(uint16_t(key)); };
    lock->Visible = false;
    LockButtons[size_t(i)] = lock;
  }
  for (int i = 1; i <= kCells; ++i) {
    auto* cell = new TFightSoulImage(this);
    cell->SetPosition(295 + (i - 1) % kPerRow * 80, 55 + (i - 1) / kPerRow * 80);
    cell->Tag = i;
    cell->OnLeftUpTag = [this](int32_t c) { SoulClicked(c); };
    cell->OnDblClickTag = [this](int32_t c) { EquipSoul(c); };
    Cells[size_t(i)] = cell;
  }
  ScrollBar = new TSe_ScrollButton(this);
  ScrollBar->SetThumbPicture("bar_H6", 0, 0, 13, 101);
  ScrollBar->SetupPicture("rail_H6", 535, 67, 13, 295, true, 0, 0, 13, 101);
  ScrollBar->SetCapSizes(10, 50);
  // The range counts rows, not souls. Starting with as many rows as are shown leaves nothing to
  // scroll.
  ScrollBar->SetRange(kRowsShown, kRowsShown);
  // Scrolling only refills the cells. Updating the range from here would set the scroll bar again
  // from inside its own event.
  const auto follow = [this] { RefreshGrid(false, kLeaveScroll); };
  ScrollBar->OnScroll = follow;
  ScrollBar->OnPageUp = follow;
  ScrollBar->OnPageDown = follow;
  UpButton = fs::Button(*this, "btn_Bar2", 535, 54, 13, 13);
  UpButton->OnLeftUp = [this] { ScrollBar->LineUp(); };
  DownButton = fs::Button(*this, "btn_Bar1", 535, 362, 13, 13);
  DownButton->OnLeftUp = [this] { ScrollBar->LineDown(); };
  for (TSe_GrBasic* wheel : std::initializer_list<TSe_GrBasic*>{UpButton, DownButton}) {
    wheel->OnWheelUp = [this] { ScrollBar->LineUp(); };
    wheel->OnWheelDown = [this] { ScrollBar->LineDown(); };
  }
  Equip = std::make_unique<TFightSoul_Equip>(*this);
  LvUp = std::make_unique<TFightSoul_LvUp>(*this);
  Del = std::make_unique<TFightSoul_Del>(*this);
  Del->OnChange = [this] { RefreshGrid(false, kLeaveScroll); };
  Visible = false;
}

TFightSoulUI::~TFightSoulUI() = default;

// Keeps the scroll position as far as the bag still allows, whereas ToggleVisible goes back to the
// top. Both end on the equip tab.
void TFightSoulUI::Show() {
  TLH_Form::Show();
  RefreshGrid(true, kKeepScroll);
  SetMode(kEquip);
}

void TFightSoulUI::ToggleVisible() {
  TLH_Form::ToggleVisible();
  RefreshGrid(true, kToTop);
  SetMode(kEquip);
}

void TFightSoulUI::Hide() {
  TLH_Form::Hide();
}

// Leaves one tab latched and one panel active. All three panels are deactivated first, while Mode
// still holds the old value, and cell highlights are cleared because they mean something different
// in each mode. A number outside 1 to 3 changes nothing.
void TFightSoulUI::SetMode(int NewMode) {
  if (NewMode < kEquip || NewMode > kDismantle) return;
  for (int m = 1; m <= 3; ++m) {
    Tabs[size_t(m)]->Latched = false;
    Tabs[size_t(m)]->ButtonState = 0;
  }
  for (int i = 1; i <= kCells; ++i) Cells[size_t(i)]->Selected = false;
  Equip->Deactivate();
  LvUp->Deactivate();
  Del->Deactivate();
  Mode = uint8_t(NewMode);
  if (Mode == kEquip) Equip->Activate();
  if (Mode == kLevelUp) LvUp->Activate();
  if (Mode == kDismantle) Del->Activate();
  Tabs[size_t(Mode)]->Latched = true;
  Tabs[size_t(Mode)]->ButtonState = 2;
  if (Se_HInputDevice) {
    // Gives the scroll bar the input focus on each change of mode, so scrolling does not depend on
    // what was clicked before.
    Se_HInputDevice->FStopObject = ScrollBar;
    Se_HInputDevice->FFocusedObject = ScrollBar;
  }
}

TFightSoulObj* TFightSoulUI::CellSoul(int Cell) {
  if (Cell < 1 || Cell > kCells) return nullptr;
  // Position is the first visible row. At position 2, cell 5 gives 2 * 3 + 5 - 1 = 10, the
  // zero-based place in the bag.
  return BagSoulAt(ScrollBar->Position * kPerRow + Cell - 1);
}

// Refills all twelve cells and their lock buttons from the bag. UpdateRange is for when the number
// of souls may have changed; Scroll matters only then and says where the bar should end up.
void TFightSoulUI::RefreshGrid(bool UpdateRange, TScroll Scroll) {
  if (UpdateRange) {
    // Rounds up to whole rows: 14 souls give 16 / 3 = 5. The position is saved here because
    // setting the range may move it.
    const int32_t rows = int32_t((BagSouls.size() + kPerRow - 1) / kPerRow);
    const int32_t position = ScrollBar->Position;
    ScrollBar->OnScroll = nullptr;  // the cells are filled once, below
    ScrollBar->SetRange(std::max(rows, int32_t(kRowsShown)), kRowsShown);
    if (Scroll == kToTop) ScrollBar->SetScrollPos(0);
    // Limits the old position to the last one that still fills the view: with 6 rows and 4 shown,
    // a position of 5 becomes 2. With fewer than 4 rows it becomes 0.
    if (Scroll == kKeepScroll) ScrollBar->SetScrollPos(std::min(position, std::max(0, rows - kRowsShown)));
    ScrollBar->OnScroll = [this] { RefreshGrid(false, kLeaveScroll); };
  }
  for (int i = 1; i <= kCells; ++i) {
    TFightSoulImage& cell = *Cells[size_t(i)];
    TSe_FixedButton& lock = *LockButtons[size_t(i)];
    cell.Selected = false;
    const TFightSoulObj* soul = CellSoul(i);
    if (!soul) {
      cell.Clear();
      lock.Visible = false;
      continue;
    }
    cell.SetSoul(soul->Record);
    lock.Visible = true;
    lock.Tag = soul->Key;
    lock.SetupPicture(soul->Record.Locked ? "Btn_LockTalk" : "Btn_UnLockTalk", lock.X, lock.Y, 24, 24, false);
    // Highlights are worked out anew from the panels' own selection, because after scrolling a
    // cell shows another soul. Levelling knows its soul by serial, dismantling by key and grade,
    // and a locked soul is never marked for dismantling.
    const bool levelling = Mode == kLevelUp && soul->Record.Serial == LvUp->SelectedSerial;
    const bool chosen = Mode == kDismantle && !soul->Record.Locked &&
                        Del->Lists(soul->Key, fs::TableGrade(soul->Record.SoulId));
    cell.Selected = levelling || chosen;
  }
}

// Looks only at the visible cells, so a selected soul that has been scrolled out of view gives
// null.
TFightSoulObj* TFightSoulUI::SelectedSoul() {
  for (int i = 1; i <= kCells; ++i)
    if (Cells[size_t(i)]->Selected) return CellSoul(i);
  return nullptr;
}

// Checks run from the soul to the general and stop at the first that fails. The click only asks
// the server; neither the bag nor the general is changed here.
void TFightSoulUI::EquipSoul(int Cell) {
  if (Mode != kEquip) return;
  const TFightSoulObj* soul = CellSoul(Cell);
  if (!soul || soul->Record.Owner != 0) return;
  const TFightSoulTradeMgr* trade = FightSoulTradeMgr.get();
  // Only the soul in the agreed offer is refused; others can still be equipped while the trade is
  // open.
  if (trade && trade->Visible && trade->Agreed && trade->OfferedSerial == soul->Record.Serial)
    return tk::Box(kTradeConfirmed, kBoxMs);
  const int32_t slot = Equip->GeneralSlot();
  const TFollowNpc* general = slot != 0 ? Player->General(slot) : nullptr;
  if (!general) return tk::BoxB5(GetGameText(4493), kBoxMs);
  if (general->OnStall) return tk::Box("您不能對擺攤商品進行操作！", 1200);
  if (TeamFormHooks.InConfirmedTrade && TeamFormHooks.InConfirmedTrade(general->Id))
    return tk::Box(kTradeConfirmed, 1200);
  // Equips only into a free slot: a general with 2 slots and 2 worn souls gets the message below,
  // and no worn soul is replaced.
  if (CountSoulsOf(uint16_t(general->Id)) < fs::SoulSlotCount(*general))
    return SendEquip(soul->Key, uint16_t(general->Id), true);
  tk::BoxB5(GetGameText(9392), kBoxMs);
}

void TFightSoulUI::ToggleLock(uint16_t Key) {
  // Asks for the opposite of the current lock state. A key no longer in the bag, as from an
  // outdated button, sends nothing.
  if (const TFightSoulObj* soul = FindBagSoul(Key)) SendLock(Key, soul->Record.Locked == 0);
}

void TFightSoulUI::SoulClicked(int Cell) {
  const TFightSoulObj* soul = CellSoul(Cell);
  // Cells[0] is null and higher numbers lie outside the array, so the number is clamped to make
  // this reference valid; the real range check follows on the next line.
  TFightSoulImage& cell = *Cells[size_t(std::clamp(Cell, 1, int(kCells)))];
  if (!soul || Cell < 1 || Cell > kCells) return;
  if (Mode == kLevelUp) {
    for (int i = 1; i <= kCells; ++i) Cells[size_t(i)]->Selected = false;
    // The old choice is cleared before the new level, effects and serial are copied in, as the
    // panel works from these copies and not from the cell.
    LvUp->ClearSelection();
    LvUp->Level = soul->Record.Level;
    LvUp->Effects = soul->Record.Effects;
    LvUp->SelectedSerial = soul->Record.Serial;
    cell.Selected = true;
    // A level-up window that is already open is opened again, so it follows the newly chosen soul.
    if (FightSoul_LvUp2 && FightSoul_LvUp2->Visible) LvUp->OpenLevelUp();
  } else if (Mode == kDismantle) {
    // The panel gets the highlight as it was before the click and may refuse, in which case the
    // cell stays as it is. It flips only after the panel has accepted, which keeps the two in
    // step.
    if (!Del->ToggleSoul(cell.Selected, soul)) return;
    Del->UpdateGradeButton(fs::TableGrade(soul->Record.SoulId));
    cell.Selected = !cell.Selected;
  }
}

void TFightSoulUI::Paint() {
  TLH_Form::Paint();
  if (Mode == kEquip) Equip->Paint();
  if (Mode == kLevelUp) LvUp->Paint();
  if (Mode == kDismantle) Del->Paint();
  if (!DrawFont) return;
  const TPoint at = GetAbsolutePos();
  DrawFont->TextOut16(at.X + 300, at.Y + 37, rtl::Format(GetGameText(9396), SoulCount(), SoulCapacity()),
                      9563124, 0, 1, false);
}

void OpenFightSoulWindow() {
  // Opening the bag is refused during a trade; the trade window likewise hides this one when it
  // opens.
  if (FightSoulTradeMgr && FightSoulTradeMgr->Visible) return item_talk::BoxB5(GetGameText(4501), 2000);
  if (FightSoulUI) FightSoulUI->ToggleVisible();
}
