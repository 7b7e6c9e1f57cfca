/*
 * Runs the form that asks for a legal name, birth date and identity number, and shows the
 * play-time notices. Confirm checks the input, fills Sending for the 71/1 message and closes the
 * window. RevOnlineTime works apart from the form's fields and only turns a payload into text for
 * the message box and the chat log.
 */
#include "login/Se_Undeviating.h"

#include "missions/SM_OnLineTip.h"
#include "net/EventReplySeams.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "runtime/MemoLines.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

constexpr uint32_t kTextColor = 9563124;
constexpr uint32_t kOutlineColor = 1978176;
constexpr int32_t kCheckMs = 3000;
constexpr int32_t kPlayTimeMs = 10000;
constexpr int kSystemChannel = 0;  // the chat log's system lines

struct FieldRow {
  int32_t x, y, w, h;
  uint8_t filter;
  int32_t maxBytes;
};

// One row per field in the order of FieldIndex, because the constructor builds Fields[i] from
// kRows[i]. Reordering either one alone would give fields the wrong place, filter and length.
constexpr FieldRow kRows[] = {
    {180, 93, 179, 24, 3, 20}, {208, 123, 48, 24, 1, 4},   {277, 123, 32, 25, 1, 2},
    {327, 123, 32, 25, 1, 2},  {180, 153, 180, 25, 2, 18},
};

void Notice(std::string_view utf8, int32_t ms) {
  if (NoticeBox) NoticeBox->ShowText(B5(utf8), ms, false, false);
}

}  // namespace

TSe_Undeviating::TSe_Undeviating() {
  Name = "TSe_Undeviating";
  SetupPicture("Form_Undeviating", 178, 145, 465, 334, false);
  for (int i = 0; i < kFieldCount; ++i) {
    const FieldRow& r = kRows[i];
    auto* field = new TSe_Editor(this);
    field->SetupPicture("Editor", r.x, r.y, r.w, r.h, true, 0, 0, 132, 24);
    field->SetMargins(5, 5, 5, 5);
    field->SetTextColor(kTextColor);
    field->PasteAllowed = true;
    field->OutlineColor = kOutlineColor;
    field->SetInputFilter(r.filter);
    field->SetMaxLength(r.maxBytes);
    field->OnTab = [this] { NextField(); };
    Fields[i] = field;
  }
  OkButton = new TSe_FixedButton(this);
  OkButton->SetupPicture("btn_ok", 190, 285, 150, 25, true, 0, 0, 72, 25);
  OkButton->SetTextColor(kTextColor);
  OkButton->OnLeftUp = [this] { Confirm(); };
  // SetVisible is used because this class's Hide would show the window again.
  SetVisible(false);
}

void TSe_Undeviating::Show() {
  TSe_Form::Show();
  if (SM_OnLineTip) SM_OnLineTip->ShowHelpPage(2, 5, 1);
  SetPosition(178, 145);
  for (TSe_Editor* field : Fields) field->Clear();
  if (Se_HInputDevice) Se_HInputDevice->SetFocus(Fields[kName]);
}

void TSe_Undeviating::Hide() {
  TSe_Form::Hide();
  Notice("若不填的話，將無法有任何動作", kCheckMs);
  // Calls the base Show, since this class's own Show would empty the fields and lose what the
  // player typed.
  TSe_Form::Show();
}

void TSe_Undeviating::NextField() {
  const TSe_GrBasic* focused = Se_HInputDevice ? Se_HInputDevice->FFocusedObject : nullptr;
  // The name field is the answer when none of the fields has the focus. From the last field, index
  // 4, (4 + 1) % 5 also leads back to it.
  int next = kName;
  for (int i = 0; i < kFieldCount; ++i) {
    if (Fields[i] == focused) next = (i + 1) % kFieldCount;
  }
  if (Se_HInputDevice) Se_HInputDevice->SetFocus(Fields[next]);
}

TLegalNameInput TSe_Undeviating::Input() const {
  return {Fields[kName]->Text, Fields[kYear]->Text, Fields[kMonth]->Text, Fields[kDay]->Text,
          Fields[kIdNumber]->Text};
}

bool TSe_Undeviating::Confirm() {
  const TLegalNameInput input = Input();
  const std::string_view fault = CheckLegalName(input);
  if (!fault.empty()) {
    Notice(fault, kCheckMs);
    return false;
  }
  // Sending has to be filled before SedMsg and is emptied right after it, so the message must be
  // built during that call.
  Sending = LegalNameData(input);
  if (FConnect) FConnect->SedMsg(71, 1);
  Sending = {};
  SetVisible(false);
  return true;
}

void TSe_Undeviating::RevOnlineTime(std::string_view payload) {
  if (payload.size() < 4) {
    Memo1.Add("play-time notice: payload of " + std::to_string(payload.size()) + " bytes is too short");
    return;
  }
  const auto kind = static_cast<uint8_t>(payload[1]);
  // The low byte comes first: bytes 44 and 1 give 44 + 256 = 300 hours. The inner casts keep bytes
  // above 127 from turning negative where char is signed.
  const auto hours =
      static_cast<uint16_t>(static_cast<uint8_t>(payload[2]) | static_cast<uint8_t>(payload[3]) << 8);
  const std::string text = OnlineTimeText(kind, hours);
  // A kind and hours for which there is no text are dropped without a notice.
  if (text.empty()) return;
  if (NoticeBox) NoticeBox->ShowText(text, kPlayTimeMs, false, false);
  if (event_seams::Feedback.AddChatLine) event_seams::Feedback.AddChatLine(0, text, kSystemChannel);
}
