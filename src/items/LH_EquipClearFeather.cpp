/*
 * Lets the player dissolve one fused material of an equipment item and shows the outcome.
 * SetEquipment copies the carried record into the icon and locks item and tool; RefreshMaterials
 * then derives the socket icons and the selection from that copy. ClearClicked checks the choice
 * and asks, SendClear stages the request, and RevCleared writes the answer into the carried record
 * before refreshing the icon. ToolSlot has to be set before SetEquipment, or the tool is not
 * locked. Hide releases both locks and forgets the slots.
 */
#include "items/LH_EquipClearFeather.h"

#include <cstring>

#include "items/ItemButton.h"
#include "items/ItemTalk.h"
#include "items/LH_ShowMsgPanel.h"
#include "items/Thing.h"
#include "items/ThingData.h"
#include "items/ThingManage.h"
#include "net/FConnect.h"
#include "render/Se_CachePicDB.h"
#include "runtime/MemoLines.h"
#include "tables/FItem.h"
#include "widgets/LH_ItemImage.h"
#include "widgets/Se_Button.h"

namespace tk = item_talk;

namespace {

// Entry 0 is a filler, so that sockets are numbered 1..3 here as in SocketIcons, Tag and Selected.
constexpr int32_t kSocketX[4] = {0, 124, 64, 184}, kSocketY[4] = {0, 80, 206, 206};

TThing* CarriedAt(int Slot) {
  return ThingManage ? ThingManage->Carried(Slot) : nullptr;
}

rThingData FieldsOf(const TLH_ItemImage& Icon) {
  rThingData d;
  std::memcpy(&d, Icon.Record, sizeof d);
  return d;
}

TLH_ItemImage* MakeIcon(TSe_GrBasic* Parent, int32_t X, int32_t Y) {
  auto* icon = new TLH_ItemImage(Parent);
  icon->SetupPicture("", X, Y, 34, 34, true, 0, 0, 32, 32);
  icon->Draggable = false;
  return icon;
}

}  // namespace

TLH_EquipClearFeather::TLH_EquipClearFeather() {
  Name = "form_EqClearFeather";
  SetupPicture("form_module", 0, 0, kWidth, kHeight, true, 0, 0, 242, 242);
  SetMargins(55, 55, 55, 55);
  SetTitlePicture("icon_ClearFeather");
  SetTitleOffset(111, 17);
  EquipIcon = MakeIcon(this, 124, 150);
  for (int i = 1; i <= 3; ++i) {
    SocketIcons[size_t(i)] = MakeIcon(this, kSocketX[i], kSocketY[i]);
    SocketIcons[size_t(i)]->Tag = i;
    SocketIcons[size_t(i)]->OnLeftDownTag = [this](int32_t socket) { SelectMaterial(socket); };
  }
  ClearButton = ItemButton(this, "btn_ClearFeather", 54, 270, 72, 25);
  ClearButton->OnLeftUp = [this] { ClearClicked(); };
  CancelButton = ItemButton(this, "btn_Cancel", 155, 270, 72, 25);
  CancelButton->OnLeftUp = [this] { Hide(); };
  ResultPanel = new TLH_ShowMsgPanel(this, kWidth / 2 - 101, kHeight / 2 - 50);
  // A click on the result closes the window too once the tool is used up.
  ResultPanel->OnLeftUp = ResultPanel->Icon->OnLeftUp =
      ResultPanel->Icon->OnRightUp = [this] { CloseResult(); };
  Visible = false;
}

TLH_EquipClearFeather::~TLH_EquipClearFeather() = default;

void TLH_EquipClearFeather::SetEquipment(int Slot) {
  TThing* t = CarriedAt(Slot);
  if (!t || t->ItemId() == 0 || !FItem) return;
  const uint8_t cls = FItem->ItemClass(t->ItemId());
  // Items of other classes leave the window as it was: nothing is copied or locked.
  if (cls != 1 && cls != 2) return;
  uint8_t record[49];
  std::memcpy(record, t->Record.data(), sizeof record);
  EquipIcon->SetItemRecord(record);
  EquipSource = Slot;
  // The marks stay until Hide. The collection panel, for one, refuses a carried item whose
  // LockMark is set.
  t->LockMark = 1;
  if (TThing* tool = CarriedAt(ToolSlot)) tool->LockMark = 1;
  RefreshMaterials();
}

// A socket word of 0 means no socket, 1 an open one, and anything higher is the id of the material
// in it. With {1, 500, 0} the first icon is visible but empty, the second shows item 500, the
// third is hidden and Selected becomes 2.
void TLH_EquipClearFeather::RefreshMaterials() {
  const rThingData eq = FieldsOf(*EquipIcon);
  int filled = 0;
  for (int i = 1; i <= 3; ++i) {
    TLH_ItemImage& icon = *SocketIcons[size_t(i)];
    const uint16_t socket = eq.Sockets[i - 1];
    icon.Visible = socket != 0;
    icon.ClearItem();
    if (socket <= 1) continue;
    icon.SetItem(socket, 1);
    Selected = i;
    ++filled;
  }
  // The loop leaves the last filled socket selected. That stands only when it is the sole one;
  // with two or three the player has to choose, and with none there is nothing to select.
  if (filled != 1) Selected = 0;
}

void TLH_EquipClearFeather::SelectMaterial(int Socket) {
  Selected = Socket;
}

void TLH_EquipClearFeather::ClearClicked() {
  const rThingData eq = FieldsOf(*EquipIcon);
  if (eq.Sockets[0] == 0 && eq.Sockets[1] == 0 && eq.Sockets[2] == 0)
    return tk::Notice("該裝備上無任何附加格數！");
  // This range test has to come before the next line, which uses Selected - 1 as an index.
  if (Selected < 1 || Selected > 3) return tk::Notice("尚未選取欲化掉的融合材料！");
  if (eq.Sockets[Selected - 1] <= 1) return tk::Notice("並無融合融合材料，無法化去！");
  tk::Confirm(
      tk::B5Text("確定要化去所選擇的融合材料？"), [this] { SendClear(); }, [] {});
}

void TLH_EquipClearFeather::SendClear() {
  // The snapshot is taken before the request goes out, while EquipIcon still holds the record with
  // its material; RevCleared overwrites that record.
  ResultPanel->TakeSnapshot(*EquipIcon);
  if (!FConnect) return;
  TItemStage& s = FConnect->State.Item;
  s.UpgradeSlot = uint8_t(EquipSource);
  s.ClearValue1 = uint8_t(ToolSlot);
  s.ClearValue2 = uint8_t(Selected);
  FConnect->SedMsg(47, 6);
}

void TLH_EquipClearFeather::RevCleared(std::string_view Payload) {
  // Byte 1 is the carried slot and byte 2 the socket; byte 0 is not read. Shorter payloads are
  // logged and change nothing.
  if (Payload.size() < 3)
    return Memo1.Add("47/6: payload of " + std::to_string(Payload.size()) + " bytes, dropped");
  const int slot = uint8_t(Payload[1]), socket = uint8_t(Payload[2]);
  TThing* t = CarriedAt(slot);
  if (!t || socket < 1 || socket > 3)
    return Memo1.Add("47/6: slot " + std::to_string(slot) + " socket " + std::to_string(socket) +
                     " out of range, dropped");
  // The socket words start at offset 20 of the record, so socket 3 is written at 24. The value 1
  // leaves the socket open, where 0 would take it away.
  thing_data::PutWord(t->Record, size_t(20 + 2 * (socket - 1)), 1);
  tk::Notice("羽毛消除成功");
  uint8_t record[49];
  std::memcpy(record, t->Record.data(), sizeof record);
  EquipIcon->SetItemRecord(record);
  ResultPanel->ShowResult(TLH_ShowMsgPanel::Cleared, *EquipIcon, socket);
  // This reads the sockets from EquipIcon, so it must follow the SetItemRecord above; it also
  // moves the selection off the emptied socket.
  RefreshMaterials();
}

void TLH_EquipClearFeather::CloseResult() {
  ResultPanel->Hide();
  const TThing* tool = CarriedAt(ToolSlot);
  // With tool units left the window stays open for another material; a missing or used-up tool
  // closes it.
  if (!tool || tool->Count() == 0) Hide();
}

void TLH_EquipClearFeather::LeftMouseUp(uint32_t Shift, int32_t MouseX, int32_t MouseY) {
  // Visibility is read before the base call, since handling the click there can already hide the
  // panel.
  const bool showing = ResultPanel->Visible;
  TLH_Form::LeftMouseUp(Shift, MouseX, MouseY);
  if (showing) CloseResult();
}

void TLH_EquipClearFeather::RightMouseUp(uint32_t Shift, int32_t MouseX, int32_t MouseY) {
  const bool showing = ResultPanel->Visible;
  TLH_Form::RightMouseUp(Shift, MouseX, MouseY);
  if (showing) CloseResult();
}

void TLH_EquipClearFeather::Hide() {
  TLH_Form::Hide();
  // The locks are released before the slot numbers are zeroed, because the lookups need those
  // numbers.
  if (TThing* t = CarriedAt(EquipSource)) t->LockMark = 0;
  if (TThing* tool = CarriedAt(ToolSlot)) tool->LockMark = 0;
  ToolSlot = 0;
  EquipIcon->ClearItem();
  EquipSource = 0;
}

void TLH_EquipClearFeather::Paint() {
  TLH_Form::Paint();
  if (!Se_CachePicDB) return;
  const TPoint at = GetAbsolutePos();
  const int32_t locked = Se_CachePicDB->FindPicture("ItemLocked");
  for (int i = 1; i <= 3; ++i)
    if (!SocketIcons[size_t(i)]->Visible) Se_CachePicDB->Draw(locked, at.X + kSocketX[i], at.Y + kSocketY[i]);
  if (Selected >= 1 && Selected <= 3)
    Se_CachePicDB->Draw(Se_CachePicDB->FindPicture("icon_SelFeather"), at.X + kSocketX[Selected] - 1,
                        at.Y + kSocketY[Selected] - 1);
}
