/*
 * Shows the items of a choice group with a tick box each and sends the positions of the ticked
 * ones. Open reads the group id and the number to choose from the item record and fills the rows.
 * A click goes through TCheckBtn::Click to SelectionChanged, which keeps Selected and locks the
 * unticked boxes at the limit. Confirm builds the request, and HandleResult decides whether the
 * window closes.
 */
#include "missions/SelectItemForm.h"

#include <algorithm>

#include "characters/Player.h"
#include "items/ThingManage.h"
#include "missions/PassWidgets.h"
#include "missions/RD_SelectItem.h"
#include "net/FConnect.h"
#include "net/PayloadCodec.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/MemoLines.h"
#include "runtime/RunTime.h"
#include "runtime/ShortString.h"
#include "tables/FItem.h"
#include "text/DrawFont.h"
#include "widgets/LH_ItemImage.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_HInputDevice.h"

namespace {

using C = TPayloadCodec;

const char* ResultText(uint8_t Result) {
  switch (Result) {
    case 1:
      return "例外錯誤";
    case 2:
      return "兌換物品項目錯誤";
    case 3:
      return "身上空間不足";
    case 4:
      return "抱歉，你的物品欄沒這物品喔！";
    case 5:
      return "刪除物品失敗";
    default:
      return nullptr;
  }
}

int FreeSlots() {
  // With neither object the bag counts as full.
  if (ThingManage) return ThingManage->FreeSlotCount();
  return Player ? Player->FreeBagSlots() : 0;
}

}  // namespace

TCheckBtn::TCheckBtn(TSe_GrBasic* Parent) : TSe_FixedButton(Parent) {
  Name = "TCheckBtn";
  SetupPicture("btn_unCheck", 0, 0, 16, 16, false);
  PixelHit = false;  // the empty box takes the click too
}

// Fires no callback, so Open and Hide can reset boxes without touching Selected.
void TCheckBtn::SetChecked(bool On) {
  Checked = On;
  Picture = Se_CachePicDB ? Se_CachePicDB->FindPicture(Checked ? "btn_Check" : "btn_unCheck") : -1;
}

void TCheckBtn::Click() {
  if (!Enabled) return;
  SetChecked(!Checked);
  if (OnChange) OnChange(Checked);
  if (OnTagChange) OnTagChange(Tag, Checked);
}

void TCheckBtn::Hide() {
  TSe_FixedButton::Hide();
  SetChecked(false);
  // The boxes are reused, so one locked by the limit must be unlocked here for the next Open.
  Enabled = true;
}

TSelectItemForm::TSelectItemForm() {
  Name = "TSelectItemForm";
  SetupPicture("Form_SelectItem", 0, 0, 400, 575, false);
  SetPosition(int32_t(ScreenWidth) / 2 - 200, int32_t(ScreenHeight) / 2 - 240);
  SetCloseButtonPos(Width - 25, 4);
  for (int i = 1; i <= kRows; ++i) {
    TSelItemObj& row = Rows[size_t(i - 1)];
    row.Position = i;
    row.Check = new TCheckBtn(this);
    row.Check->SetPosition(35, 43 * i + 67);
    row.Check->Tag = i;
    row.Check->OnTagChange = [this](int32_t tag, bool checked) { SelectionChanged(tag, checked); };
    row.Check->Visible = false;
    row.Icon = pass_widgets::Icon(this, 65, 43 * i + 57);
  }
  OkButton = pass_widgets::Button(this, "btn_ok_B", Width - 87, Height - 39, 72, 25);
  OkButton->OnLeftUp = [this] { Confirm(); };
  Header = pass_widgets::Icon(this, 20, 50);
  Visible = false;
}

void TSelectItemForm::Open(std::string_view Record) {
  const uint16_t id = C::U16At(Record, 23);
  if (id == 0 || !RD_SelectItem) return;
  const TRD_SelectItemObj* group = RD_SelectItem->FindGroup(id);
  if (!group) return;
  // Fields are set only after the group is found, so a failed lookup leaves the window as it was.
  GroupId = id;
  const size_t nameLength = Record.empty() ? 0 : uint8_t(Record[0]);
  // Byte 0 is the name's length; the min keeps substr from throwing on an empty record.
  BoxName = CutShortString(Record.substr(std::min<size_t>(1, Record.size()), nameLength), 20);
  PairCount = uint16_t(group->Count);
  Selected = 0;
  ToChoose = C::U16At(Record, 115);
  for (TSelItemObj& row : Rows) {
    row.Check->Hide();
    row.Icon->Visible = false;
    row.Shown = false;
  }
  for (int i = 1; i <= PairCount && i <= kRows; ++i) {
    TSelItemObj& row = Rows[size_t(i - 1)];
    uint16_t item = 0;
    uint8_t count = 0;
    group->GetPair(i, item, count);
    row.Icon->SetItem(item, 0);
    row.Icon->Count = 0;
    row.Icon->Visible = true;
    // The pair's count is kept for Paint's text, not in the icon.
    row.Count = count;
    row.Check->Visible = true;
    row.Shown = true;
  }
  Header->SetItem(id, 0);
  Header->Visible = true;
  Show();
  if (Se_HInputDevice) Se_HInputDevice->SetFocus(this);
}

void TSelectItemForm::Hide() {
  TLH_Form::Hide();
  for (TSelItemObj& row : Rows) {
    row.Check->Hide();
    row.Icon->Visible = false;
    row.Shown = false;
  }
}

void TSelectItemForm::SelectionChanged(int32_t, bool Checked) {
  // With ToChoose 2, the first tick gives Selected 1 and leaves all boxes enabled; the second
  // gives 2 and disables the unticked ones. Ticked boxes stay enabled, so unticking one returns to
  // 1 and frees the rest.
  Selected = uint16_t(Checked ? Selected + 1 : (Selected > 0 ? Selected - 1 : 0));
  for (int i = 0; i < PairCount && i < kRows; ++i) {
    TCheckBtn& box = *Rows[size_t(i)].Check;
    if (Selected < ToChoose)
      box.Enabled = true;
    else if (!box.Checked)
      box.Enabled = false;
  }
}

void TSelectItemForm::Confirm() {
  const auto box = [](const char* Text) { pass_widgets::MessageBox(B5(Text)); };
  if (Selected != ToChoose) return box("選擇未達上限");
  // Counts one free slot per ticked item, whatever the row's Count.
  if (FreeSlots() < Selected) return box("物品欄空間不足，無法提領！");
  std::string positions;
  for (int i = 0; i < PairCount && i < kRows; ++i)
    if (Rows[size_t(i)].Check->Checked) positions.push_back(char(i + 1));
  // Also refuses the empty choice that passes the first test when ToChoose is 0.
  if (positions.empty() || positions.size() != ToChoose) return box("選擇未達上限");
  // Group id, number of positions, then one 1-based byte per ticked row: rows 2 and 5 give the
  // bytes 2, 2, 5 after the id. SedMsg is handed only the two codes, so AwardArgs is filled first.
  AwardArgs = C::WriteU16(GroupId) + char(positions.size()) + positions;
  if (FConnect) FConnect->SedMsg(23, 90);
}

void TSelectItemForm::HandleResult(std::string_view Payload) {
  if (Payload.size() < 2) {
    Memo1.Add("23/90: short message dropped");
    return;
  }
  const uint8_t result = uint8_t(Payload[1]);
  if (result == 0) {
    // GroupId is also the box's item id. While another box is carried the window stays open;
    // without ThingManage the count reads 0 and it closes.
    const int carried = ThingManage ? ThingManage->CountItem(GroupId) : 0;
    if (carried == 0) Hide();
    return;
  }
  if (const char* text = ResultText(result)) pass_widgets::MessageBox(B5(text));
}

void TSelectItemForm::Paint() {
  TLH_Form::Paint();
  if (!DrawFont) return;
  const TPoint at = GetAbsolutePos();
  const int32_t hx = at.X + Header->X, hy = at.Y + Header->Y;
  DrawFont->TextOut16(hx + 40, hy + 3, rtl::Format(B5("%s 物品列表"), BoxName), 0xFFFFFF, 0, 0, false);
  DrawFont->TextOut16(hx + 40, hy + 20, rtl::Format(B5("可選擇 %d 樣物品"), int(ToChoose)), 0xFFFFFF, 0, 0,
                      false);
  for (const TSelItemObj& row : Rows) {
    if (!row.Shown || !FItem) continue;
    const std::string name = FItem->GetName(row.Icon->ItemId());
    DrawFont->TextOut16(at.X + row.Icon->X + 40, at.Y + row.Icon->Y + 8,
                        rtl::Format("%s * %d", name, int(row.Count)), 0xFFFFFF, 0, 0, false);
  }
}
