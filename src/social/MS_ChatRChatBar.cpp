/*
 * Runs the input row of a chat room: typing, choosing between the room and a whisper, recalling
 * sent lines and inserting emoticons. Channel decides the path of a line: Send passes room text
 * straight to Sent, while a whisper first has its target looked up among the room's members and
 * checked. Sent hands the text to the connection state, sends the message and adds the line to
 * History. Hiding the bar wipes the text, history and targets and returns to the room channel.
 */
#include "social/MS_ChatRChatBar.h"

#include <algorithm>

#include "characters/Player.h"
#include "hud/EmoteImages.h"
#include "hud/SM_Expression.h"
#include "hud/Se_EmotiomForm.h"
#include "hud/Se_InputBar.h"
#include "net/FConnect.h"
#include "runtime/Big5Text.h"
#include "social/MR_FriendForm.h"
#include "social/MS_ChatRForm.h"
#include "social/MS_ChatRParts.h"
#include "widgets/CL_ComboBox.h"
#include "widgets/LH_StrToExpression.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_HInputDevice.h"

namespace {

const char* ChannelPicture(int32_t N) {
  return N == 2 ? "Btn_Channel_ChatRoom_2" : "Btn_Channel_ChatRoom_1";
}

int32_t OwnId() {
  return Player ? Player->Id : 0;
}

// Emoticon Tag as the talk log draws it (its frame of the moment), in the middle of its grid cell.
class TRoomEmoticon : public TSe_Component {
 public:
  TRoomEmoticon(TSe_GrBasic* Parent, int32_t N) : TSe_Component(Parent) {
    Name = "TRoomEmoticon";
    Tag = N;
  }
  void Paint() override {
    if (!LH_StrToExpression) return;
    const TPoint at = GetAbsolutePos();
    LH_StrToExpression->DrawExpressions(TLH_StrToExpression::Code(Tag), {at.X + 7, at.Y + 13}, 1, 2);
  }
};

}  // namespace

TMS_ChatRChatBar::TMS_ChatRChatBar(TSe_GrBasic* Parent) : TSe_panel(Parent) {
  using chat_room::Button;
  Name = "TMS_ChatRChatBar";
  SetupPicture("", 13, 406, 400, 34, false);
  ChannelButton = Button(this, ChannelPicture(1), 0, 0, 52, 34, [this] {
    if (ChannelMenu->Visible)
      ChannelMenu->Hide();
    else
      ChannelMenu->Show();
  });
  ChannelMenu = new TSe_panel(this);
  // The menu opens upwards: two entries of 34 make 68, and starting at -66 it reaches 2 pixels
  // into the bar.
  ChannelMenu->SetupPicture("", 0, -66, 52, 68, false);
  for (int32_t tag : {1, 2})
    Button(ChannelMenu, ChannelPicture(tag), 0, (tag - 1) * 34, 52, 34, [this, tag] {
      SetChannel(tag);
      ChannelMenu->Hide();
    });
  ChannelMenu->Visible = false;
  InputPanel = new TSe_panel(this);
  InputPanel->SetupPicture("", 44, 0, 323, 34, false);
  EmoteButton = Button(
      InputPanel, "btn_emote", 10, 6, 21, 21, [this] { ToggleEmoteWindow(); }, "頻道表情符號[CTRL+E]");
  Editor = new TSM_TalkEditor(InputPanel);
  Editor->SetupPicture("", 34, 0, 280, 34, false);
  Editor->PixelHit = false;  // no picture: the whole box takes the mouse
  Editor->SetMaxLength(60);
  Editor->PasteAllowed = true;
  Editor->SetTextColor(chat_room::kEditorText);
  Editor->OutlineColor = chat_room::kOutline;
  Editor->UpdateLayout();
  Editor->OnEnter = [this] { Send(); };
  Editor->OnUpKey = [this] { HistoryPrevious(); };
  Editor->OnDownKey = [this] { HistoryNext(); };
  Editor->OnWheelUp = [this] { HistoryPrevious(); };
  Editor->OnWheelDown = [this] { HistoryNext(); };
  TargetBox = new TCL_ComboBox(InputPanel);
  TargetBox->SetupPicture("Editor", 34, 4, 120, 24, false);
  TargetBox->SetMargins(5, 5, 5, 5);
  TargetBox->SetMaxLength(14);
  TargetBox->SetTextColor(chat_room::kLabel);
  TargetBox->OnEnter = [this] { ResolveTarget(); };
  TargetBox->OnTab = [this] {
    ResolveTarget();
    if (Se_HInputDevice) Se_HInputDevice->SetFocus(Editor);
  };
  TargetBox->Visible = false;
  // The row stands in the window's free corner under the member list (window (446, 365) on).
  for (int32_t n = 1; n <= kQuickEmoticons; ++n) {
    auto* cell = new TSM_Expression(this);
    cell->SetupPicture("", 433 + 36 * (n - 1), -41, 32, 32, false);
    auto* icon = new TRoomEmoticon(cell, n);
    icon->SetupPicture("", 0, 0, 32, 32, false);
    icon->SetHintText(EmoticonHint(n));
    icon->OnLeftUpTag = [this](int32_t tag) { InsertEmote(tag); };
    QuickCells[size_t(n - 1)] = cell;
  }
}

void TMS_ChatRChatBar::Paint() {
  TSe_panel::Paint();
}

void TMS_ChatRChatBar::Render(TSe_HInputDevice& Input) {
  TSe_panel::Render(Input);
  // While the editor is being typed in, the emote window's codes come here.
  if (Editor->Focused && Se_EmotiomForm && Se_EmotiomForm->Picker) Se_EmotiomForm->Picker->Target = 2;
}

void TMS_ChatRChatBar::Hide() {
  TSe_panel::Hide();
  Reset();
}

// A number other than 1 or 2 is ignored. For a whisper the editor gives up its left part: the
// target box covers x 34 to 154, and the editor moves from 34 to 165 and shrinks from 280 to 150.
// Focus goes to the field to be filled first.
void TMS_ChatRChatBar::SetChannel(int32_t N) {
  if (N != 1 && N != 2) return;
  Channel = N;
  ChannelButton->SetupPicture(ChannelPicture(N), 0, 0, 52, 34, false);
  if (N == 1) {
    TargetBox->Hide();
    Editor->SetPosition(34, 0);
    Editor->SetSize(280, 34);
    Editor->UpdateLayout();
    if (Se_HInputDevice) Se_HInputDevice->SetFocus(Editor);
  } else {
    TargetBox->Show();
    Editor->SetPosition(165, 0);
    Editor->SetSize(150, 34);
    Editor->UpdateLayout();
    if (Se_HInputDevice) Se_HInputDevice->SetFocus(TargetBox);
  }
}

// The old target is dropped first, so a name that is not in the room leaves Id 0 and an empty name
// for Send to refuse. The own name does resolve, but it is kept out of the choices.
void TMS_ChatRChatBar::ResolveTarget() {
  TargetId = 0;
  TargetName.clear();
  if (!MS_ChatRForm) return;
  const std::string typed = TargetBox->GetText();
  const int32_t slot = MS_ChatRForm->FindMemberByName(typed);
  if (slot == 0) return;
  TargetName = typed;
  TargetId = MS_ChatRForm->Room.Members[size_t(slot)].Id;
  if (TargetId != OwnId()) AddTarget(typed);
}

void TMS_ChatRChatBar::AddTarget(const std::string& Name_) {
  if (Name_.empty() || std::find(TargetItems.begin(), TargetItems.end(), Name_) != TargetItems.end()) return;
  TargetItems.push_back(Name_);
  TargetBox->AddItem(Name_);
}

void TMS_ChatRChatBar::WhisperTo(int32_t Id, const std::string& Name_) {
  TargetId = Id;
  TargetName = Name_;
  if (Id == 0 || Name_.empty()) return;
  if (Id == OwnId()) {
    TargetId = 0;
    return;
  }
  // SetChannel(2) puts the focus in the target box. The name is already known here, so the focus
  // is moved on to the editor afterwards; in the other order the player would type into the name
  // field.
  SetChannel(2);
  TargetBox->SetText(Name_);
  if (Se_HInputDevice) Se_HInputDevice->SetFocus(Editor);
}

void TMS_ChatRChatBar::Refuse(const std::string& Line) {
  Editor->Clear();
  OutText.clear();
  if (MS_ChatRForm) MS_ChatRForm->AddLogLine(0, "", 3, Line);
}

void TMS_ChatRChatBar::Sent(uint8_t SubCode) {
  OutText = Editor->GetText();
  // The length goes out as one byte, so it is capped at 255 and the sent line is cut to match: 300
  // bytes would go out as 255. History keeps the uncut text.
  OutLength = uint8_t(std::min<size_t>(OutText.size(), 255));
  if (FConnect) {
    TSocialStage& s = FConnect->State.Social;
    s.RoomMode = OutLength;
    s.RoomLine = OutText.substr(0, OutLength);
    s.RoomMemberId = TargetId;
    FConnect->SedMsg(82, SubCode);
  }
  const std::string line = OutText;
  OutText.clear();
  if (History.size() >= kHistory) History.erase(History.begin());
  History.push_back(line);
  // Set to the newest line, so the first step back shows what was just sent.
  HistoryCursor = int32_t(History.size());
  Editor->Clear();
}

void TMS_ChatRChatBar::Send() {
  if (Editor->GetText().empty()) return;
  if (Channel == 1) return Sent(3);
  // Looked up again for each whisper, because the text in the box may have changed or the member
  // may have left since the last time.
  ResolveTarget();
  if (MR_FriendForm && MR_FriendForm->IsBlacklistedName(TargetName)) {
    Editor->Clear();
    if (MS_ChatRForm)
      MS_ChatRForm->AddLogLine(0, "", 3, TargetName + B5("已在你的黑名單內，請解除再發送訊息"));
    return;
  }
  if (TargetId == 0 || TargetName.empty()) return Refuse(B5("聊天室無此人，請確認輸入暱稱無誤。"));
  if (TargetId == OwnId()) return Refuse(B5("密語對象不能為自己！"));
  Sent(6);
  TargetId = 0;
  TargetName.clear();
}

// Shows the line at the cursor and then moves back, wrapping at the start: with three lines and
// the cursor at 3, the calls show 3, 2, 1 and then 3 again.
void TMS_ChatRChatBar::HistoryPrevious() {
  if (History.empty()) return;
  const int32_t n = int32_t(History.size());
  HistoryCursor = std::clamp(HistoryCursor, 1, n);
  Editor->SetText(History[size_t(HistoryCursor - 1)]);
  if (--HistoryCursor < 1) HistoryCursor = n;
}

// Moves first and shows afterwards: with three lines, a cursor at 3 wraps to 1, the oldest line.
void TMS_ChatRChatBar::HistoryNext() {
  if (History.empty()) return;
  const int32_t n = int32_t(History.size());
  if (++HistoryCursor > n || HistoryCursor < 1) HistoryCursor = 1;
  Editor->SetText(History[size_t(HistoryCursor - 1)]);
}

void TMS_ChatRChatBar::ClearInput() {
  Editor->Clear();
  History.clear();
  HistoryCursor = 0;
}

// TargetItems must be emptied together with the box's items. AddTarget checks it for duplicates
// and would otherwise turn away a name the box no longer offers.
void TMS_ChatRChatBar::Reset() {
  ClearInput();
  TargetBox->ClearItems();
  TargetItems.clear();
  TargetBox->Clear();
  TargetId = 0;
  TargetName.clear();
  SetChannel(1);
}

void TMS_ChatRChatBar::InsertEmote(int32_t N) {
  const std::string code = TLH_StrToExpression::Code(N);
  if (code.empty()) return;
  // Fed in one character at a time, as typing would do, so the text already in the editor is kept.
  for (char c : code) Editor->InputChar(c);
  if (Se_HInputDevice) Se_HInputDevice->SetFocus(Editor);
}

void TMS_ChatRChatBar::ToggleEmoteWindow() {
  if (!Se_EmotiomForm) return;
  TSe_EmotiomForm& window = *Se_EmotiomForm;
  if (window.Visible) return window.Hide();
  window.SetPosition(X + Width + 200, Y - 200);
  window.Show();
  window.SelectTab(0);
  if (window.Picker) window.Picker->Target = 2;
}
