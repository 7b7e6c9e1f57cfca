/*
 * Lets the player pick one of three record points, then fly to it or save the current place into
 * it. ReceivePoints fills Points from the server's message and Paint shows them. Both action
 * buttons pass the scene check and end in SendRequest, which stores the scroll slot, the action
 * and the selected point in the connection's state and sends 23/73. SaveHere leaves Points as they
 * are; new contents come in through ReceivePoints.
 */
#include "hud/MR_FlyScrollSForm.h"

#include <cstdio>

#include "characters/Player.h"
#include "net/FConnect.h"
#include "net/PayloadCodec.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/MemoLines.h"
#include "tables/FSceneSet.h"
#include "text/DrawFont.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_TalkMsgFormPlus.h"
#include "widgets/WidgetHooks.h"

namespace {

constexpr uint32_t kText = 9563124;
constexpr uint32_t kOutline = 1978176;
// One index byte and three 16-bit values: scene, X and Y.
constexpr size_t kRecordBytes = 7;

void Say(const char* utf8) {
  if (WidgetHooks.ShowShortMessage) WidgetHooks.ShowShortMessage(B5(utf8), 2000);
}

std::string Coordinates(const TMR_FlyScrollSForm::TPoint3& p) {
  char text[32];
  std::snprintf(text, sizeof text, "X:%4d Y:%4d", p.X, p.Y);
  return text;
}

std::string SceneName(uint16_t scene) {
  return FSceneSet ? FSceneSet->GetName(scene) : std::string();
}

}  // namespace

TMR_FlyScrollSForm::TMR_FlyScrollSForm() {
  Name = "TMR_FlyScrollSForm";
  SetupPicture("Form_FlyScrollS", 400, 300, 221, 239, false);
  SetMargins(50, 50, 50, 50);
  SetTitlePicture("TitleFlyScrollS");
  SetTitleOffset(70, 5);
  SetCloseButtonPos(Width - 25, 4);
  BottomCloseButton = new TSe_Button(this);
  BottomCloseButton->SetupPicture("btn_close", Width / 2 - 36, Height - 35, 72, 25, false);
  BottomCloseButton->OnLeftUp = [this] { Hide(); };
  FlyButton = new TSe_Button(this);
  FlyButton->SetupPicture("btn_Fly", Width / 2 - 76, Height - 80, 72, 25, false);
  FlyButton->OnLeftUp = [this] { Fly(); };
  SaveButton = new TSe_Button(this);
  SaveButton->SetupPicture("btn_Save", Width / 2 + 1, Height - 80, 72, 25, false);
  SaveButton->OnLeftUp = [this] { SaveHere(); };
  for (int i = 1; i <= 3; ++i) {
    auto* radio = new TSe_FixedButton(this);
    radio->SetupPicture("icon_UnRadio", 32, 25 + 32 * i, 16, 16, false);
    radio->SetTextColor(0xFFFF);
    radio->Tag = i;
    radio->OnLeftUpTag = [this](int32_t t) { SelectPoint(t); };
    Radios[size_t(i)] = radio;
  }
  // Must follow the loop above, because SelectPoint sets the pictures of all three radios.
  Reset();
  Visible = false;
}

void TMR_FlyScrollSForm::Show() {
  TSe_Form::Show();
  // Each opening starts at point 1 again, whatever was chosen before.
  SelectPoint(1);
  if (Se_HInputDevice) Se_HInputDevice->SetFocus(this);
}

void TMR_FlyScrollSForm::SelectPoint(int i) {
  if (i < 1 || i > 3) return;
  // Stored before the picture check, so the choice holds even when no picture cache exists.
  SelectedPoint = uint8_t(i);
  if (!Se_CachePicDB) return;
  for (int k = 1; k <= 3; ++k)
    Radios[size_t(k)]->Picture = Se_CachePicDB->FindPicture(k == i ? "Btn_Radio" : "Btn_UnRadio");
}

void TMR_FlyScrollSForm::Reset() {
  SelectPoint(1);
  ScrollSlot = 0;
  Points = {};
}

void TMR_FlyScrollSForm::ReceivePoints(std::string_view Payload) {
  const size_t count = TPayloadCodec::ByteAt(Payload, 1);
  size_t at = 2;
  size_t read = 0;
  // Only whole records are read. With a count of 3 in a 20-byte payload, the records at 2 and 9
  // fit, the one at 16 would end at 23, so read stops at 2 and the memo reports it.
  for (; read < count && at + kRecordBytes <= Payload.size(); ++read, at += kRecordBytes) {
    const uint8_t index = TPayloadCodec::ByteAt(Payload, at);
    // A record with a bad index is skipped but still counts as read. Points that no record names
    // keep their old values.
    if (index < 1 || index > 3) continue;
    Points[index] = {TPayloadCodec::U16At(Payload, at + 1), TPayloadCodec::U16At(Payload, at + 3),
                     TPayloadCodec::U16At(Payload, at + 5)};
  }
  if (read < count) Memo1.Add("23/117 holds " + std::to_string(read) + " of " + std::to_string(count) + " records");
}

bool TMR_FlyScrollSForm::SceneAllowsScroll() const {
  const uint16_t scene = Player ? Player->SceneNumber : 0;
  // Refuses a scene that has no record as well as one with use flag 4 set; without the scene table
  // every scene is refused.
  if (FSceneSet && FSceneSet->RecordIndex(scene) != 0 && !FSceneSet->HasUseFlags(scene, 4)) return true;
  Say("此場景不可使用");
  return false;
}

void TMR_FlyScrollSForm::Fly() {
  if (SelectedPoint < 1 || SelectedPoint > 3 || !SceneAllowsScroll()) return;
  const TPoint3& p = Points[SelectedPoint];
  if (p.Scene == 0) return Say("尚未儲存紀錄點");
  if (!DialogBox) return;
  // Nothing is sent until the player confirms; the null callback means that refusing needs no
  // action.
  DialogBox->ShowConfirm(
      B5("確定前往") + SceneName(p.Scene) + Coordinates(p), false,
      [this] {
        SendRequest(1);
        Hide();
      },
      nullptr, false);
}

void TMR_FlyScrollSForm::SaveHere() {
  if (SceneAllowsScroll()) SendRequest(2);
}

void TMR_FlyScrollSForm::SendRequest(uint8_t action) {
  if (!FConnect) return;
  // The braces build a string of exactly three bytes, so a ScrollSlot of 0 stays in it as a byte
  // instead of ending the text. It must be set before SedMsg, which is given only the message
  // numbers.
  FConnect->State.Item.ScrollEntry = std::string{char(ScrollSlot), char(action), char(SelectedPoint)};
  FConnect->SedMsg(23, 73);
}

void TMR_FlyScrollSForm::Paint() {
  TLH_Form::Paint();
  if (!DrawFont) return;
  const TPoint at = GetAbsolutePos();
  for (int i = 1; i <= 3; ++i) {
    const TPoint3& p = Points[size_t(i)];
    if (p.Scene != 0) {
      // A filled row takes two small lines, an empty one a single larger line level with its
      // radio. For row 2 the small lines are at 86 and 100 and the large one at 89.
      DrawFont->TextOut12(at.X + 50, at.Y + 22 + 32 * i, SceneName(p.Scene), kText, kOutline, 2, false);
      DrawFont->TextOut12(at.X + 50, at.Y + 36 + 32 * i, Coordinates(p), kText, kOutline, 2, false);
    } else {
      DrawFont->TextOut16(at.X + 50, at.Y + 25 + 32 * i, B5("尚未儲存紀錄點"), kText, kOutline, 2, false);
    }
  }
}
