/*
 * Runs the window that lists open wars and lets the player create or join one. Button handlers
 * first ask Locked, then send a 92 request through war_room::Send. Of the replies, RevRoom does
 * the main work: it parses the war list, FileWar sorts the wars into Tabs by battlefield kind, and
 * FillList turns one page of the current tab into text rows. ComboIds runs parallel to the combo's
 * items, so a chosen index leads to a battlefield id. Hiding the window drops the wars, and a new
 * list request fills them again.
 */
#include "minigames/ZW_WarRoomListForm.h"

#include <algorithm>

#include "characters/WorldPayload.h"
#include "map/EventManage.h"
#include "minigames/MiniGameKit.h"
#include "minigames/ZW_WarFieldForm.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/RunTime.h"
#include "social/Se_SendMailForm.h"
#include "tables/FBattleFieldData.h"
#include "text/DrawFont.h"
#include "widgets/CL_ComboBox.h"
#include "widgets/CY_MsgFlash.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_SelectTextPlus.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace war_room {

void Box(const std::string& Text, int32_t Ms) {
  if (DialogBox) DialogBox->ShowText(Text, Ms, false, false);
}

// The request's value travels through the connection's Army state, so the fields must be set
// before SedMsg is called. The value goes into both number fields and the text is emptied, so that
// nothing from an earlier request remains in them. Without a connection the request is dropped
// silently.
void Send(uint8_t Sub, int32_t Value) {
  if (!FConnect) return;
  TArmyStage& a = FConnect->State.Army;
  a.RoomValue = Value;
  a.RoomNumber = Value;
  a.RoomText.clear();
  FConnect->SedMsg(92, Sub);
}

// Besides translating the id, this limits the record to 1..10. Callers can treat 0 as "no such
// battlefield", and a non-zero result also proves that the table is loaded.
uint32_t FieldRecord(int32_t Id) {
  const uint32_t r = FBattleFieldData ? FBattleFieldData->FindRecord(Id) : 0;
  return r >= 1 && r <= 10 ? r : 0;
}

}  // namespace war_room

namespace {

constexpr uint32_t kText = 9562356, kOutline = 1978176;

}  // namespace

TZW_WarRoomListForm::TZW_WarRoomListForm() {
  Name = "TZW_WarRoomListForm";
  // A quarter of the free space goes to the left and top, so the window sits up and left of the
  // centre: on an 800 by 600 screen it starts at (800 - 472) / 4 = 82 and (600 - 437) / 4 = 40.
  SetupPicture("Form_RoomFight", (ScreenWidth - kWidth) / 4, (ScreenHeight - kHeight) / 4, kWidth, kHeight,
               false);
  CanMinimise = false;
  RandomTab = minigame_kit::MakeButton(this, "Btn_random", 300, 34, 76, 29, [this] {
    if (!Locked()) ShowTab();
  });
  TogetherTab = minigame_kit::MakeButton(this, "Btn_together", 376, 34, 76, 29, [this] { Together(); });
  ListPanel = new TSe_Image(this);
  ListPanel->SetupPicture("List_RFight1", 27, 73, 417, 247, false);
  WarList = new TMS_SelectTextPlus(ListPanel);
  // Ten rows of 21 pixels fill the 210 pixels of height set below; change the row height, kRows
  // and the bounds together.
  WarList->SetRowHeight(21);
  WarList->SetBounds(8, 30, 401, 210);
  WarList->SetVisibleRows(kRows);
  WarList->FrameOn = false;
  FieldCombo = new TCL_ComboBox(this);
  FieldCombo->SetupPicture("Editor", 150, 325, 120, 24, false);
  FieldCombo->SetMargins(5, 5, 5, 5);
  FieldCombo->SetMaxLength(10);
  // The text is chosen, not typed, because creating and joining go by the item's index in
  // ComboIds.
  FieldCombo->ReadOnly = true;
  AddButton = minigame_kit::MakeButton(this, "Btn_AddFight", 30, 359, 72, 25, [this] { AddFight(); });
  JoinButton = minigame_kit::MakeButton(this, "Btn_JoinFight", 107, 359, 72, 25, [this] { JoinFight(); });
  SortButton = minigame_kit::MakeButton(this, "Btn_SortThing_B", 184, 359, 72, 25, [this] {
    if (!Locked()) AskList();
  });
  CloseButton =
      minigame_kit::MakeButton(this, "btn_close", (kWidth - 72) / 2, 397, 72, 25, [this] { Close(); });
  SmallClose = minigame_kit::MakeButton(this, "btn_close_s", 447, 15, 17, 17, [this] { Close(); });
  LeftArrow = minigame_kit::MakeButton(this, "btn_Trigon_Left", 351, 361, 15, 15, [this] { PageBack(); });
  RightArrow = minigame_kit::MakeButton(this, "btn_Trigon_Right", 428, 361, 15, 15, [this] { PageOn(); });
  Visible = false;
}

// Asking has a visible effect: when the war-field room is open the refusal box appears. Call it
// once per user action, not as a silent test.
bool TZW_WarRoomListForm::Locked() const {
  if (!ZW_WarFieldForm || !ZW_WarFieldForm->Visible) return false;
  war_room::Box(B5("戰場開啟中，無法操作其他介面"), 2000);
  return true;
}

void TZW_WarRoomListForm::Show() {
  TSe_Form::Show();
  ShowTab();
}

void TZW_WarRoomListForm::Hide() {
  // A window that is already hidden takes only the base step, so the event service is not told to
  // end a second time.
  if (!Visible) return TSe_Form::Hide();
  if (WarRoomHooks.HideCreateDialog) WarRoomHooks.HideCreateDialog();
  TSe_Form::Hide();
  ClearWars();
  WarList->Clear();
  // Closing the window also ends the event service behind it: the open mark is cleared and the end
  // is requested.
  if (EventManage) {
    EventManage->ServiceOpen = false;
    EventManage->EndRequest = true;
  }
}

// The player's way out, which the open war-field room blocks. Hide itself has no such check, so
// code that calls it directly closes the window regardless.
void TZW_WarRoomListForm::Close() {
  if (!Locked()) Hide();
}

void TZW_WarRoomListForm::Together() {
  if (!Locked()) war_room::Box(B5("暫不開放"), 2000);
}

// Assigning a fresh TTab also puts Page and Pages back to 1, so a list that is filled afterwards
// starts on its first page.
void TZW_WarRoomListForm::ClearWars() {
  for (TTab& t : Tabs) t = TTab{};
}

void TZW_WarRoomListForm::ResetWar() {
  ClearWars();
  if (WarList) WarList->Clear();
  if (ZW_WarFieldForm) ZW_WarFieldForm->Reset();
}

// Only battlefields of kind 1 are offered. Name and id are added in the same pass, which keeps
// item n of the combo matched with ComboIds[n].
void TZW_WarRoomListForm::FillCombo() {
  FieldCombo->ClearItems();
  ComboIds.clear();
  if (!FBattleFieldData) return;
  for (uint32_t r = 0; r < TFBattleFieldData::kFileRecords - 2; ++r) {
    if (FBattleFieldData->FieldKind(r) != 1) continue;
    FieldCombo->AddItem(FBattleFieldData->FieldName(r));
    ComboIds.push_back(FBattleFieldData->FieldId(r));
  }
  if (!ComboIds.empty()) FieldCombo->SetItemIndex(0);
}

void TZW_WarRoomListForm::ShowTab() {
  CurrentTab = 1;
  ListPanel->SetupPicture("List_RFight" + std::to_string(CurrentTab), 27, 73, 417, 247, false);
  FieldCombo->Visible = true;
  // The combo is filled once and keeps its selection on later calls. If the battlefield table was
  // not there the first time, the empty combo makes the next call try again.
  if (FieldCombo->ItemCount() == 0) FillCombo();
  FillList();
}

void TZW_WarRoomListForm::FillList() {
  TTab& t = Current();
  // Rounds up: 23 wars give (23 + 9) / 10 = 3 pages. An empty tab still counts as one page, so the
  // page text reads 01/01.
  t.Pages = std::max(1, (t.Count + kRows - 1) / kRows);
  t.Page = std::clamp(t.Page, 1, t.Pages);
  WarList->Clear();
  const int32_t last = std::min(t.Page * kRows, t.Count);
  // Slots count from 1, so page 2 starts at 2 * 10 - 9 = 11. With 23 wars, page 3 runs from 21 to
  // min(30, 23) = 23.
  for (int32_t i = t.Page * kRows - 9; i <= last; ++i) {
    const rWarR& w = t.Wars[size_t(i)];
    const uint32_t r = war_room::FieldRecord(w.MapId);
    if (r == 0) break;
    // The row shows players against the places of both sides together, for example 7/20 for two
    // sides of ten.
    const int32_t places = FBattleFieldData->SideCapacity1(r) + FBattleFieldData->SideCapacity2(r);
    WarList->AddLine(
        rtl::Format("%-17s%-22s%2d", FBattleFieldData->FieldName(r), w.CreatorName, w.PlayerCount) + "/" +
        std::to_string(places));
  }
}

void TZW_WarRoomListForm::PageBack() {
  if (Locked()) return;
  TTab& t = Current();
  if (t.Page > 1) --t.Page;
  FillList();
}

void TZW_WarRoomListForm::PageOn() {
  if (Locked()) return;
  TTab& t = Current();
  // Five pages of ten rows cover the 50 slots, so kMaxPages has to grow along with kSlots.
  if (t.Page < t.Pages && t.Page < kMaxPages) ++t.Page;
  FillList();
}

void TZW_WarRoomListForm::AddFight() {
  if (Locked()) return;
  if (Current().Count >= kSlots) return war_room::Box(B5("可開啟戰場數量已滿"), 2000);
  const int32_t index = FieldCombo->GetItemIndex();
  if (index < 0 || index > 9 || size_t(index) >= ComboIds.size()) return;
  // The index was checked against ComboIds as well as against 0..9, because an empty combo or
  // table leaves no id to read.
  const int32_t id = ComboIds[size_t(index)];
  if (ZW_WarFieldForm) ZW_WarFieldForm->FieldId = id;
  if (id != 0) war_room::Send(2, id);
}

void TZW_WarRoomListForm::JoinFight() {
  if (Locked()) return;
  if (Current().Count == 0) return war_room::Box(B5("目前無任何戰場地圖"), 2000);
  if (ComboIds.empty()) return war_room::Box(B5("請先選擇所要加入的戰場地圖"), 2000);
  const int32_t index = FieldCombo->GetItemIndex();
  if (index < 0 || size_t(index) >= ComboIds.size()) return;
  const int32_t id = ComboIds[size_t(index)];
  if (id < 1 || id > 10) return;
  if (ZW_WarFieldForm) ZW_WarFieldForm->FieldId = id;
  // Joining names a battlefield by the combo's choice, not a row of the war list. The old list is
  // then emptied at once and a new one requested, so the panel stays blank until 92/7 arrives.
  war_room::Send(8, id);
  ClearWars();
  WarList->Clear();
  AskList();
  ShowTab();
}

void TZW_WarRoomListForm::AskList() {
  war_room::Send(1);
}

void TZW_WarRoomListForm::SetDropEnabled(bool On) {
  if (FieldCombo && FieldCombo->DropButton) FieldCombo->DropButton->Enabled = On;
}

std::string TZW_WarRoomListForm::PageText() const {
  const TTab& t = Tabs[CurrentTab];
  return rtl::Format("%.2d/%.2d", t.Page, t.Pages);
}

void TZW_WarRoomListForm::RevOpened(std::string_view) {
  if (MsgFlash) MsgFlash->AddMessage(B5("成功開啟戰場"), 16, 0, 0xFFFFFF);
}

void TZW_WarRoomListForm::RevOpenRefused(std::string_view Payload) {
  // The result byte is read first and Short is asked afterwards, so a message that is too short
  // ends here without a box. Results 1 to 3 pick the texts in order; other values show nothing.
  TWorldPayload p(Payload, false);
  const uint8_t result = p.U8(2);
  if (p.Short("92/6")) return;
  static const char* const kTexts[] = {"人數不足 戰場還沒準備好", "無副本場景可開啟戰場", "資料異常"};
  if (result >= 1 && result <= 3) war_room::Box(B5(kTexts[result - 1]), 2000);
}

void TZW_WarRoomListForm::RevRoom(std::string_view Payload) {
  TWorldPayload p(Payload, false);
  const int32_t count = p.I32(2);
  if (p.Short("92/7")) return;
  // Each war takes at least 20 bytes, so a count the message cannot hold is refused before reading.
  if (count < 0 || size_t(count) > (p.Size() - 6) / 20) {
    Memo1.Add("92/7: " + std::to_string(count) + " wars in " + std::to_string(p.Size()) + " bytes");
    return;
  }
  // Wars are collected here first and reach the tabs only after the whole message has been read. A
  // message that breaks off in the middle therefore leaves the list on screen as it was.
  std::vector<rWarR> wars;
  size_t at = 6;
  for (int32_t i = 0; i < count; ++i) {
    rWarR w;
    w.WarId = p.I32(at);
    w.MapId = p.I32(at + 4);
    const int32_t length = p.I32(at + 8);
    // The name's length comes from the message, so it is checked for a negative value and then
    // against the bytes left, including the 8 bytes of creator id and player count behind the
    // name. With a 5-byte name, 13 bytes must follow offset 12.
    if (p.Failed() || length < 0 || !p.Has(at + 12, size_t(length) + 8)) {
      Memo1.Add("92/7: war " + std::to_string(i + 1) + " runs past the message");
      return;
    }
    w.WarName = std::string(p.From(at + 12).substr(0, size_t(length)));
    at += 12 + size_t(length);
    w.CreatorId = p.I32(at);
    w.PlayerCount = p.I32(at + 4);
    at += 8;
    wars.push_back(std::move(w));
  }
  // The message carries the full list, so the old wars go before the new ones are filed.
  ClearWars();
  for (const rWarR& w : wars) FileWar(w);
  FillList();
}

// The battlefield's kind, 1 or 2, is also the tab number. Wars on an unknown battlefield or of
// another kind are left out, and so are wars beyond the 50 slots of a tab.
void TZW_WarRoomListForm::FileWar(const rWarR& War) {
  const uint32_t r = war_room::FieldRecord(War.MapId);
  const int32_t kind = r ? FBattleFieldData->FieldKind(r) : 0;
  if (kind < 1 || kind > 2) return;
  TTab& t = Tabs[size_t(kind)];
  if (t.Count >= kSlots) return;
  for (int32_t s = 1; s <= kSlots; ++s) {
    rWarR& slot = t.Wars[size_t(s)];
    if (slot.PlayerCount != 0) continue;
    slot = War;
    // The message brings only the creator's id, so the name is looked up when the war is filed.
    slot.CreatorName = GetPlayerNameById(War.CreatorId);
    ++t.Count;
    return;
  }
}

void TZW_WarRoomListForm::Paint() {
  TSe_Form::Paint();
  if (!Visible) return;
  const TPoint at = GetAbsolutePos();
  minigame_kit::Draw("Icon_SelectMap", at.X + 30, at.Y + 325);
}

void TZW_WarRoomListForm::Render(TSe_HInputDevice& Input) {
  TSe_Form::Render(Input);
  // Over the list panel, which the children's pass has drawn.
  if (!Visible || !DrawFont) return;
  const TPoint at = GetAbsolutePos();
  DrawFont->TextOut16(at.X + 65, at.Y + 81,
                      rtl::Format("%-19s%-18s%s", B5("戰場地圖"), B5("建立者"), B5("人數")), kText, kOutline,
                      1, false);
  const std::string page = PageText();
  // Centres the text in a 100-pixel strip at 8 pixels per character: "01/03" is 40 wide, so it
  // starts (100 - 40) / 2 = 30 pixels into the strip, between the two arrows.
  DrawFont->TextOut16(at.X + 347 + (100 - int32_t(page.size()) * 8) / 2, at.Y + 353 + 8, page, kText,
                      kOutline, 1, false);
}
