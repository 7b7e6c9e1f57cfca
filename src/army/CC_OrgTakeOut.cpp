/*
 * Lets an army officer take finished weapons or troop items out of the army's stock. Show resets
 * the selection and count, Paint refills the list from the army's current state, and TakeOut
 * checks the request locally before sending it. The stock is not reduced here, and a server
 * refusal comes back through Refused. The window's Sort decides between weapons and troops for the
 * list, the duty limit, the texts and the message number.
 */
#include "army/CC_OrgTakeOut.h"

#include "army/ArmyWindowKit.h"
#include "army/CC_OrgPanel.h"
#include "army/CY_Organ.h"
#include "items/ThingManage.h"
#include "net/FConnect.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/RunTime.h"
#include "tables/FItem.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_ScrollButton.h"

namespace {

constexpr int32_t kWidth = 297, kHeight = 422;

}  // namespace

TCC_OrgTakeOut::TCC_OrgTakeOut(bool Weapons) : Sort{Weapons} {
  Name = Weapons ? "TCC_OrgWeaponTakeOut" : "TCC_OrgArmyTakeOut";
  SetupPicture("Form_OrgTakeOut", 0, 0, kWidth, kHeight, false);
  SetPosition((ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2);
  ShowCloseButton(false);
  SetTitlePicture(Weapons ? "Title_OrgWeaponTakeOut" : "Title_OrgArmyTakeOut");
  if (TitlePicture >= 0 && Se_CachePicDB)
    SetTitleOffset((kWidth - Se_CachePicDB->PictureWidth(TitlePicture)) / 2, 15);
  for (int i = 1; i <= kPanels; ++i) {
    auto* p = new TCC_OrgPanel(this);
    p->SetPosition(28, 58 * i);
    p->Tag = i;
    p->OnLeftUpTag = [this](int32_t tag) { SelectPanel(tag); };
    Panels[size_t(i)] = p;
  }
  CloseButtonBottom = army_kit::Button(this, "Btn_Close", (kWidth - 72) / 2, 384, 72, 25, [this] { Hide(); });
  TakeOutButton = army_kit::Button(this, "Btn_TakeOut", 235, 353, 41, 21, [this] { TakeOut(); });
  army_kit::Button(this, "arrow_up1", 130, 351, 11, 12, [this] { StepCount(1); });
  army_kit::Button(this, "arrow_dw1", 130, 365, 11, 12, [this] { StepCount(2); });
  CountEditor = army_kit::CountEditor(this, 67, 351, [this] { ClampCount(); });
  Scroll = new TSe_ScrollButton(this);
  Scroll->SetupPicture("rail_H6", 264, 66, 13, 268, false);
  Scroll->SetThumbPicture("bar_H6", 0, 0, 13, 24);
  army_kit::Button(this, "btn_Bar2", 264, 53, 13, 13, [this] { Scroll->LineUp(); });
  army_kit::Button(this, "btn_Bar1", 264, 334, 13, 13, [this] { Scroll->LineDown(); });
  Visible = false;
}

void TCC_OrgTakeOut::Show() {
  if (Sort.Closed()) return army_kit::Notice(B5(Sort.Weapons ? "書院等級不足！" : "教場等級不足！"));
  // Reset before RefreshList, which reads the position to choose the rows.
  Scroll->SetScrollPos(0);
  RefreshList();
  for (int i = 1; i <= kPanels; ++i) Panels[size_t(i)]->SetFrame("");
  UnitCount = 1;
  CountEditor->SetText("1");
  SelectedPanel = 1;
  SelectPanel(1);
  TLH_Form::Show();
}

void TCC_OrgTakeOut::Hide() {
  // Taken before the base class hides the window, so that closing one that was not open does not
  // end a conversation step.
  const bool shown = Visible;
  TLH_Form::Hide();
  if (shown) army_kit::StepDone();
}

void TCC_OrgTakeOut::SelectPanel(int32_t Index) {
  if (SelectedPanel >= 1 && SelectedPanel <= kPanels) Panels[size_t(SelectedPanel)]->SetFrame("");
  if (Index >= 1 && Index <= kPanels) {
    Panels[size_t(Index)]->SetFrame("icon_FNpcSKillLvUpSel");
    SelectedPanel = Index;
  }
  if (Se_HInputDevice) Se_HInputDevice->SetFocus(Scroll);
}

void TCC_OrgTakeOut::StepCount(int Direction) {
  // The limit is the fixed kMaxCount and not the stock; TakeOut compares the count with the stock
  // later.
  UnitCount = army_kit::StepCount(*CountEditor, Direction, kMaxCount);
}

void TCC_OrgTakeOut::ClampCount() {
  UnitCount = army_kit::ClampCount(*CountEditor, kMaxCount);
}

void TCC_OrgTakeOut::RefreshList() {
  TCC_OrgPanel::FillList(Sort, *Scroll, Panels.data() + 1, kPanels);
}

void TCC_OrgTakeOut::Paint() {
  RefreshList();
  TLH_Form::Paint();
}

void TCC_OrgTakeOut::TakeOut() {
  // Refills the panels first, so the item read below is the one at the current scroll position.
  // After that each failed check ends the request, and the message goes out only when all have
  // passed.
  RefreshList();
  if (SelectedPanel < 1 || SelectedPanel > kPanels) return;
  const uint16_t item = Panels[size_t(SelectedPanel)]->ItemId;
  const uint8_t kind = Sort.KindOf(item);
  if (kind == 0 || !CY_OrganManage) return;
  ClampCount();
  const uint8_t duty = CY_OrganManage->OwnDuty;
  // Duties 1 to 4 may take weapons and 1 to 5 may take troops; a duty of 0 is refused for both.
  if (duty < 1 || duty > (Sort.Weapons ? 4 : 5)) return army_kit::Notice(B5("權限不足"));
  if (Sort.Stock(kind) < UnitCount)
    return army_kit::Notice(
        B5(Sort.Weapons ? "此器械已無庫存，無法領取此器械！" : "此兵種已無兵力，無法領取兵種令牌！"));
  // An item whose record gives no stack size takes one slot per unit.
  const int32_t stack = FItem ? FItem->MaxStack(item) : 1;
  // Rounds up to whole stacks: 7 units at 3 to a stack need (7 + 2) / 3 = 3 slots. Partly filled
  // stacks in the bag are not counted, so free slots are needed for the full amount.
  const int32_t stacks = stack > 0 ? (UnitCount + stack - 1) / stack : UnitCount;
  if (!ThingManage || ThingManage->FreeSlotCount() < stacks) return army_kit::Notice(B5("物品欄空間不足，無法提領！"));
  if (!FConnect) return;
  FConnect->State.Player.StockValue1 = kind;
  // The count is sent as one byte, so kMaxCount has to stay at 255 or below.
  FConnect->State.Player.StockValue2 = uint8_t(UnitCount);
  FConnect->SedMsg(39, Sort.Weapons ? 52 : 53);
}

// Both take-out windows receive each refusal, and the visibility check lets only the open one
// speak. Reasons other than 0 and 2 show nothing.
void TCC_OrgTakeOut::Refused(uint8_t Reason) {
  if (!Visible) return;
  if (Reason == 0) army_kit::Notice(B5(Sort.Weapons ? "領取器械失敗" : "領取兵令失敗"));
  if (Reason == 2) army_kit::Notice(B5("非城戰時間，無法進行領取！"));
}
