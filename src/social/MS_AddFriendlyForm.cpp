/*
 * Lets the player spend one carried item on a chosen friend to raise the friendship value.
 * ItemNumber says which item is meant and must be set for the window to do anything; Show then
 * resets the choice and fills the list from MR_FriendForm. A click on a line stores the row, and
 * OK turns row and item into a friend Id and a bag slot for the server message. Painting keeps
 * checking the bag, so the window empties itself once the item is gone.
 */
#include "social/MS_AddFriendlyForm.h"

#include "characters/Player.h"
#include "items/ThingManage.h"
#include "net/FConnect.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/RunTime.h"
#include "social/MR_FriendForm.h"
#include "social/MS_ItemImg.h"
#include "tables/FItem.h"
#include "text/DrawFont.h"
#include "widgets/BK_BiImgList.h"
#include "widgets/ItemHooks.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_ScrollButton.h"
#include "widgets/Se_panel.h"

namespace {

constexpr uint32_t kListText = 0x91E8F4, kOutline = 0x1E2F40;

TSe_panel* Strip(TSe_GrBasic* Parent, const char* Picture, int32_t X, int32_t Y, int32_t W, int32_t H) {
  auto* p = new TSe_panel(Parent);
  p->SetupPicture(Picture, X, Y, W, H, false);
  p->SetMargins(10, 10, 10, 10);
  p->PixelHit = false;
  return p;
}

}  // namespace

TMS_AddFriendlyForm::TMS_AddFriendlyForm() {
  Name = "TMS_AddFriendlyForm";
  // The dialog frame's 242 x 242 cell, stretched by its margins.
  SetupPicture("form_module", (ScreenWidth - 392) / 2, (ScreenHeight - 400) / 2, 242, 242, false);
  SetMargins(50, 50, 50, 50);
  SetSize(392, 400);
  CanMinimise = false;
  auto* ok = new TSe_Button(this);
  ok->SetupPicture("btn_OK", 62, 360, 72, 25, false);
  ok->OnLeftUp = [this] { UseOnSelected(); };
  auto* cancel = new TSe_FixedButton(this);
  cancel->SetupPicture("btn_Cancel", 258, 360, 72, 25, false);
  cancel->SetHintText("[ESC]");
  cancel->OnLeftUp = [this] { Hide(); };
  auto* close = new TSe_Button(this);
  close->SetupPicture("btn_close_s", 367, 4, 17, 17, false);
  close->OnLeftUp = [this] { Hide(); };
  // Looked up once here; -1 means there is no picture, and Paint then leaves the frame out.
  FramePicture = Se_CachePicDB ? Se_CachePicDB->FindPicture("icon_ItemGrid_01") : -1;
  ItemSlot = new TMS_ItemImg(this);
  ItemSlot->SetPosition(30, 104);
  ItemSlot->SetSize(32, 32);
  ItemName = new TSe_Editor(this);
  ItemName->SetPosition(24, 75);
  ItemName->SetSize(153, 19);
  ItemName->UpdateLayout();
  ItemName->ReadOnly = true;
  ItemName->SetTextColor(0xF6F6F6);
  ItemName->OutlineColor = kOutline;
  Strip(this, "Field_Relationship", 28, 146, 336, 201);
  Strip(this, "icon_Relationship1_3", 31, 150, 328, 23);
  List = new TBK_BiImgList(this);
  List->SetBounds(30, 175, 321, 169);
  List->SetTextColor(kListText);
  List->OutlineColor = kOutline;
  List->FrameOn = false;
  List->OnLineClick = [this](int32_t row) { SelectRow(row); };
  ListBar = new TSe_ScrollButton(this);
  ListBar->SetupPicture("rail_H6", 348, 173, 9, 171, true, 0, 0, 13, 101);
  ListBar->SetThumbPicture("bar_H6", 0, 0, 13, 101);
  ListBar->SetCapSizes(18, 50);
  List->SetScrollButton(ListBar);
  Visible = false;
}

void TMS_AddFriendlyForm::Show() {
  if (Player && Player->InFight) return FlashNotice(B5("戰鬥中，無法使用。"));
  SetPosition((ScreenWidth - Width) / 2, (ScreenHeight - Height) / 2);
  // The base Show has to run before RefreshFriends, which returns early while the window is not
  // visible. SelectedRow is reset in between so that the refresh does not mark the row of an
  // earlier use.
  TSe_Form::Show();
  SelectedRow = -1;
  RefreshFriends();
  RefreshItem();
  if (Se_HInputDevice) Se_HInputDevice->SetFocus(this);
}

void TMS_AddFriendlyForm::RefreshFriends() {
  if (!Visible || !List) return;
  List->ClearAll();
  if (MR_FriendForm) {
    for (int i = 1; i <= TMR_FriendForm::kFriends; ++i) {
      const rMR_FriendNumber& f = MR_FriendForm->Friends[size_t(i)];
      if (f.Id == 0 || f.Name.empty()) continue;
      const std::string channel = f.Channel == 0 ? B5("未上線") : std::to_string(f.Channel);
      List->AddImageLine(rtl::Format("%-14s %5d %11s %3s", f.Name, int32_t{f.Level},
                                     TMR_FriendForm::FriendshipLevel(f.Points), channel),
                         "");
    }
  }
  // The lines were just rebuilt, so the chosen row is marked again.
  if (SelectedRow >= 0) List->SetMarkedLine(SelectedRow);
}

// Paint calls this on each pass, so the count follows the bag. When none is left, ItemNumber
// becomes 0, which also makes UseOnSelected return at once. An item number without a record in
// FItem leaves the slot as it is.
void TMS_AddFriendlyForm::RefreshItem() {
  if (ItemNumber == 0 || !FItem || FItem->RecordIndex(ItemNumber) == 0) return;
  const int count = ThingManage ? ThingManage->CountItem(ItemNumber) : 0;
  if (count == 0) {
    ItemSlot->Empty();
    ItemName->Clear();
    ItemNumber = 0;
    return;
  }
  ItemSlot->SetItemNumber(ItemNumber, count);
  ItemName->SetText(FItem->GetName(ItemNumber));
}

void TMS_AddFriendlyForm::SelectRow(int32_t Row) {
  if (!List || Row < 0 || Row >= List->LineCount()) return;
  SelectedRow = Row;
  List->SetMarkedLine(Row);
}

// A friend already at kMaxPoints is refused before anything is sent: 999 points stop here, 998 go
// on. A bag slot of 0 means the item was not found. Friend and slot are written to State before
// SedMsg, which gets only the message codes. The window stays open, so another item of the same
// kind can follow.
void TMS_AddFriendlyForm::UseOnSelected() {
  if (ItemNumber == 0) return;
  if (SelectedRow < 0 || SelectedRow >= TMR_FriendForm::kFriends || !MR_FriendForm)
    return ShowNotice(B5("請選擇一位好友"), 2000);
  const rMR_FriendNumber& f = MR_FriendForm->Friends[size_t(SelectedRow + 1)];
  if (f.Points >= kMaxPoints) return FlashNotice(B5("友好度已達最大值，無法使用該物品"));
  FriendId = f.Id;
  if (FriendId == 0) return;
  BagSlot = uint8_t(ThingManage ? ThingManage->FindItemSlot(ItemNumber, false, 0) : 0);
  if (BagSlot == 0 || !FConnect) return;
  FConnect->State.Social.FriendId = FriendId;
  FConnect->State.Social.FriendItemSlot = BagSlot;
  FConnect->SedMsg(14, 6);
}

void TMS_AddFriendlyForm::Paint() {
  TSe_Form::Paint();
  const TPoint at = GetAbsolutePos();
  if (FramePicture >= 0 && Se_CachePicDB) Se_CachePicDB->Draw(FramePicture, at.X + 28, at.Y + 100);
  RefreshItem();
  if (DrawFont)
    DrawFont->TextOut16(at.X + 24, at.Y + 50, B5("要將這個道具對誰使用?"), 0x11233B, 0x79BCCA, 2, false);
}
