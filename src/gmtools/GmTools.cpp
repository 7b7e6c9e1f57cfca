/*
 * Builds the game-master windows and turns what is typed or picked in them into server requests or
 * an item drop. Permission is asked when a tool is used, not when its window is built or shown.
 * The three request tools parse their boxes, store the numbers in FConnect->State.Gm and then call
 * SedMsg, which is handed just the family and sub-code, so the numbers must be stored first. Input
 * that gives no number ends the action without a message.
 */
#include "gmtools/GmTools.h"

#include "characters/Player.h"
#include "gmtools/GmNumbers.h"
#include "gmtools/GmSeams.h"
#include "gmtools/GmWidgets.h"
#include "items/Thing.h"
#include "items/ThingManage.h"
#include "net/FConnect.h"
#include "runtime/ClientGlobals.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_SelectText.h"

namespace gw = gm_widgets;

namespace {

void FormFrame(TSe_Form& Form, const char* Name, int32_t X, int32_t Y, int32_t W, int32_t H) {
  Form.Name = Name;
  Form.SetupPicture("form_module", X, Y, W, H, true, 0, 0, 242, 242);
  Form.SetMargins(55, 55, 55, 55);
  Form.Visible = false;
}

// The filter acts on the editor alone; Send still parses the text and has to handle an empty box.
TSe_Editor* DigitEdit(TSe_GrBasic* Parent, const char* Text, int32_t X, int32_t Y, int32_t W) {
  TSe_Editor* e = gw::Edit(Parent, Text, X, Y, W);
  e->SetInputFilter(1);
  return e;
}

}  // namespace

// Without a player or a FeatureAllowed hook the answer is no. The hook is tested first because
// calling an empty std::function throws.
bool GmToolAllowed(uint8_t Feature) {
  return Player && gm_seams::ShellHooks.FeatureAllowed && gm_seams::ShellHooks.FeatureAllowed(Player->Id, Feature);
}

TMissionForm::TMissionForm() {
  FormFrame(*this, "TMissionForm", 606, 90, 200, 134);
  MarkEdit = DigitEdit(this, "", 10, 35, 80);
  ValueEdit = DigitEdit(this, "", 10, 60, 40);
  gw::Button(this, "刪除標記", 100, 30, 80, 30)->OnLeftUp = [this] { DeleteClick(); };
  gw::Button(this, "新增標記", 100, 60, 80, 30)->OnLeftUp = [this] { AddClick(); };
}

// Both boxes must hold a number, or nothing is sent. SubCode picks the action, 1 to add and 2 to
// delete.
void TMissionForm::Send(uint8_t SubCode) {
  if (!GmToolAllowed(105) || !FConnect) return;
  const auto mark = TypedNumber(MarkEdit->GetText());
  const auto value = TypedNumber(ValueEdit->GetText());
  if (!mark || !value) return;
  FConnect->State.Gm.Mark = uint16_t(*mark);
  FConnect->State.Gm.MarkValue = uint8_t(*value);
  FConnect->SedMsg(24, SubCode);
}

TGoldForm::TGoldForm() {
  FormFrame(*this, "TGoldForm", 0, 0, kWidth, kHeight);
  AmountEdit = DigitEdit(this, "", 10, 35, 80);
  Buttons[0] = gw::Button(this, "增加金錢", 100, 30, 80, 21);
  Buttons[0]->OnLeftUp = [this] { AddClick(); };
  Buttons[1] = gw::Button(this, "減少金錢", 100, 60, 80, 21);
  Buttons[1]->OnLeftUp = [this] { TakeClick(); };
}

// The constructor places the window at 0,0, so it is centred here at each opening: on a screen 800
// wide, X becomes (800 - 200) / 2 = 300.
void TGoldForm::Show() {
  SetPosition((ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2);
  TSe_Form::Show();
}

void TGoldForm::Send(uint8_t SubCode) {
  if (!GmToolAllowed(73)) return;
  const auto typed = TypedNumber(AmountEdit->GetText());
  // Amount doubles as the validity mark: 0 stands for no number or one out of range, so 10000000
  // becomes 0 and the next line stops.
  Amount = typed && *typed >= 1 && *typed <= 9999999 ? *typed : 0;
  if (Amount <= 0 || !FConnect) return;
  FConnect->State.Gm.MoneyAmount = Amount;
  FConnect->SedMsg(26, SubCode);
}

TCY_DebugGetItem::TCY_DebugGetItem() {
  FormFrame(*this, "TCY_DebugGetItem", 221, 130, 220, 120);
  gw::Label(this, "物品ID", 10, 25, 60);
  ItemEdit = gw::Edit(this, "10008", 70, 25, 60);
  gw::Label(this, "數量", 10, 50, 50);
  CountEdit = gw::Edit(this, "2", 70, 50, 30);
  gw::Button(this, "確認", 140, 50, 70, 25)->OnLeftUp = [this] { ConfirmClick(); };
  gw::Button(this, "關閉", (220 - 70) / 2, 80, 70, 25)->OnLeftUp = [this] { Hide(); };
}

// Needs both numbers. The window stays open afterwards, so the same request can be repeated.
void TCY_DebugGetItem::ConfirmClick() {
  if (!GmToolAllowed(70) || !FConnect) return;
  const auto item = TypedNumber(ItemEdit->GetText());
  const auto count = TypedNumber(CountEdit->GetText());
  if (!item || !count) return;
  FConnect->State.Gm.ItemNumber = uint16_t(*item);
  FConnect->State.Gm.ItemCount = uint16_t(*count);
  FConnect->SedMsg(23, 4);
}

TCY_ThingMenu::TCY_ThingMenu() {
  // Tall enough for the close button below the list.
  FormFrame(*this, "TCY_ThingMenu", 570, 60, 140, 155);
  List = new TSe_SelectText(this);
  List->SetBounds(5, 25, 130, 100);
  List->TextColor = 0xFC00;
  List->OnLineChoose = [this](int32_t index) { ItemChosen(index); };
  gw::Button(this, "關閉", (140 - 50) / 2, 130, 50, 20)->OnLeftUp = [this] { Hide(); };
}

void TCY_ThingMenu::ItemChosen(int32_t Index) {
  if (!GmToolAllowed(105) || !ThingManage) return;
  // The line index is used directly as an index into ItemIds, so the two lists must keep the same
  // order. The negative test comes first because the cast would turn -1 into a huge number.
  if (Index < 0 || size_t(Index) >= ItemIds.size()) return;
  const int slot = ThingManage->FindItemSlot(ItemIds[size_t(Index)], false, 0);
  // A slot of 0 or less counts as not found, and nothing is dropped.
  if (TThing* thing = slot > 0 ? ThingManage->Carried(slot) : nullptr) thing->DropOne();
}
