/*
 * Runs a four-page wizard for five IP lock groups: help, editing, confirmation and result. Start,
 * Next and SendLockAddresses only send message 78; the page moves forward when RevState receives
 * the server's answer, while Prev steps back locally. On page 2 the radio buttons rewrite the
 * octet fields through the iplock rules, and the fields are what is finally checked and sent.
 * Methods number the groups 1 to 5, while the arrays behind them start at 0.
 */
#include "login/LH_IPBurglarLock.h"

#include "net/FConnect.h"
#include "platform/FileRead.h"
#include "platform/Paths.h"
#include "runtime/Big5Text.h"
#include "runtime/MemoLines.h"
#include "runtime/RunTime.h"
#include "text/DrawFont.h"
#include "widgets/LH_DirectionForm.h"
#include "widgets/LH_RadioBox.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_Memo.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

constexpr int32_t kWidth = 618;
constexpr int32_t kHeight = 357;
constexpr int32_t kLabelX = 58;
constexpr int32_t kOctetStep = 42;
// 58 + 90 + 3 * 42 + 40 = 314 is the right edge of the fourth octet field, so the radio buttons at
// 319 start 5 pixels beside it.
constexpr int32_t kGridWidth = kLabelX + 90 + 3 * kOctetStep + 40;
constexpr int32_t kRadioX = kLabelX + 90 + 3 * kOctetStep + 45;  // beside the fourth octet
constexpr int32_t kRadioStep = 80;
constexpr uint32_t kWhite = 0x00FFFFFF;
constexpr uint32_t kTitleColour = 255;
constexpr uint32_t kHintOutline = 1978176;
constexpr uint32_t kHintColour = 9563124;
constexpr int32_t kNoticeMs = 10000;
constexpr size_t kMaxHelpBytes = size_t{1} << 20;

// Group 1 lies at 135 and group 5 at 235.
int32_t RowY(int group) {
  return 110 + 25 * group;  // group 1..5
}

bool ValidGroup(int group) {
  return group >= 1 && group <= iplock::kGroups;
}

void Send(uint8_t subCode) {
  if (FConnect) FConnect->SedMsg(78, subCode);
}

TSe_Button* MakeButton(TSe_GrBasic* parent, const char* picture, int32_t x, int32_t y) {
  auto* button = new TSe_Button(parent);
  button->SetupPicture(picture, x, y, 72, 25, false);
  return button;
}

}  // namespace

TLH_IPBurglarLock::TLH_IPBurglarLock() {
  Name = "TLH_IPBurglarLock";
  SetupPicture("form_TradeCode", 0, 0, kWidth, kHeight, true, 0, 0, 344, 348);
  SetCloseButtonPos(Width - 25, 4);

  HelpMemo = new TSe_Memo(this);
  // With the 618 by 357 form the memo is 496 wide and 185 high; it ends at 265, 10 pixels above
  // the OK button.
  HelpMemo->SetBounds(Width / 10, 80, Width - 2 * (Width / 10), Height - 82 - 80 - 10);
  HelpMemo->ReadOnly = true;
  HelpMemo->SetTextColor(kHintColour);
  HelpMemo->OutlineColor = kHintOutline;
  HelpMemo->TextStyle = 2;
  LoadHelpText();
  OkButton = MakeButton(this, "btn_OK", (Width - 72) / 2, Height - 82);
  OkButton->OnLeftUp = [this] { Start(); };

  Grid = new TSe_panel(this);
  Grid->SetupPicture("", 0, 0, kGridWidth, RowY(iplock::kGroups) + 24, false);
  static const char* const kGroupNames[iplock::kGroups] = {"第一組IP鎖", "第二組IP鎖", "第三組IP鎖",
                                                           "第四組IP鎖", "第五組IP鎖"};
  RadioArea = new TSe_panel(this);
  RadioArea->SetupPicture("", kRadioX, RowY(1) + 3, 3 * kRadioStep, 25 * iplock::kGroups, false);
  static const char* const kRadioNames[3] = {"固定式", "浮動式", "不鎖定"};
  for (int g = 1; g <= iplock::kGroups; ++g) {
    const size_t i = static_cast<size_t>(g - 1);
    TSe_Editor* label = new TSe_Editor(Grid);
    label->SetupPicture("", kLabelX, RowY(g), 90, 24, false);
    label->ReadOnly = true;
    label->SetText(B5(kGroupNames[i]));
    Labels[i] = label;
    for (size_t k = 0; k < 4; ++k) {
      TSe_Editor* field = new TSe_Editor(Grid);
      field->SetupPicture("Editor_S", kLabelX + 90 + kOctetStep * static_cast<int32_t>(k), RowY(g), 40, 24,
                          true, 0, 0, 61, 24);
      field->SetInputFilter(1);
      field->SetMaxLength(3);
      OctetFields[i][k] = field;
    }
    TSe_panel* row = new TSe_panel(RadioArea);
    // Rows are placed relative to RadioArea and use the same step of 25 as RowY, which keeps each
    // radio row level with its group's fields.
    row->SetupPicture("", 0, 25 * (g - 1), 3 * kRadioStep, 24, false);
    RadioPanels[i] = row;
    for (size_t r = 0; r < 3; ++r) {
      auto* radio = new TLH_RadioBox(row);
      radio->SetPosition(kRadioStep * static_cast<int32_t>(r), 0);
      radio->SetLabel(B5(kRadioNames[r]), kWhite, 0, 2);
      radio->Tag = g;
      Radios[i][r] = radio;
    }
    // g is captured by value, so each button keeps its own group after the loop moves on.
    Radios[i][kFixed]->OnLeftUp = [this, g] { ChooseFixed(g); };
    Radios[i][kFloating]->OnLeftUp = [this, g] { ChooseFloating(g); };
    Radios[i][kNoLock]->OnLeftUp = [this, g] { ChooseNoLock(g); };
    // Set directly, because FollowFields would take the still empty fourth fields for a fixed
    // lock.
    CheckRadio(g, kNoLock);
  }

  PrevButton = MakeButton(this, "btn_Prev_Blue", Width / 4 - 36, Height - 82);
  PrevButton->OnLeftUp = [this] { Prev(); };
  NextButton = MakeButton(this, "btn_Next_Blue", 3 * (Width / 4) - 36, Height - 82);
  NextButton->OnLeftUp = [this] { Next(); };
  BottomCloseButton = MakeButton(this, "btn_Close", (Width - 72) / 2, Height - 39);
  BottomCloseButton->OnLeftUp = [this] { Hide(); };
  SetPage(1);
  Visible = false;
}

// A help file that does not exist leaves the memo empty without a log line; one that exists but
// cannot be read is logged.
void TLH_IPBurglarLock::LoadHelpText() {
  const std::string root = HelpTextRoot.empty() ? platform::ExecutableFolder() : HelpTextRoot;
  const auto path = platform::ResolveExisting(root, "txt\\IPLockDetal.txt");
  if (!path) return;
  const platform::FileContents file = platform::ReadWholeFile(*path, kMaxHelpBytes);
  if (!file.Ok()) {
    Memo1.Add("help text unreadable: txt\\IPLockDetal.txt");
    return;
  }
  // The file's lines joined by CR, one paragraph each.
  std::string text;
  for (const std::string& line : rtl::SplitLines(file.Text())) {
    // The separator goes in only once there is text, so lines "a" and "b" give "a\rb" and blank
    // lines at the top add nothing.
    if (!text.empty()) text += '\r';
    text += line;
  }
  HelpMemo->Clear();
  HelpMemo->WrapText(text, 0);
  // Counted after wrapping, since one long paragraph can fill several lines.
  HelpMemo->LineCount = static_cast<int32_t>(HelpMemo->Lines.size());
}

// Reopening starts at the help page whatever page was left. The octet fields keep their text until
// the next state arrives.
void TLH_IPBurglarLock::Show() {
  TLH_Form::Show();
  SetPage(1);
}

void TLH_IPBurglarLock::SetPage(uint8_t P) {
  Page = P;
  // All page parts are hidden first, so each case below names only what it shows.
  // BottomCloseButton is not in the list and stays available on every page, including page 4,
  // which shows no other part.
  for (TSe_GrBasic* part :
       std::initializer_list<TSe_GrBasic*>{HelpMemo, OkButton, PrevButton, NextButton, RadioArea, Grid})
    part->SetVisible(false);
  switch (P) {
    case 1:
      HelpMemo->SetVisible(true);
      OkButton->SetVisible(true);
      break;
    case 2:
    case 3:
      // Page 3 has no radio buttons, so the grid moves 80 pixels to the right there.
      Grid->SetPosition(P == 2 ? 0 : 80, 0);
      Grid->SetVisible(true);
      RadioArea->SetVisible(P == 2);
      PrevButton->SetVisible(true);
      NextButton->SetVisible(true);
      break;
    default:
      break;
  }
}

// The page stays as it is until the server answers with its current address and groups.
void TLH_IPBurglarLock::Start() {
  Send(1);
}

// A group outside 1..5 yields four empty fields.
iplock::Fields TLH_IPBurglarLock::GroupFields(int Group) const {
  iplock::Fields fields;
  if (!ValidGroup(Group)) return fields;
  for (size_t k = 0; k < 4; ++k) fields[k] = OctetFields[static_cast<size_t>(Group - 1)][k]->GetText();
  return fields;
}

// Does not check Group; callers pass a loop index or one that ValidGroup has accepted.
void TLH_IPBurglarLock::SetFields(int Group, const iplock::Fields& Fields) {
  for (size_t k = 0; k < 4; ++k) OctetFields[static_cast<size_t>(Group - 1)][k]->SetText(Fields[k]);
}

// Checks one button and clears the other two. The Radio values double as indices into the row, so
// they must match the order of the radio names.
void TLH_IPBurglarLock::CheckRadio(int Group, Radio Which) {
  for (size_t r = 0; r < 3; ++r) Radios[static_cast<size_t>(Group - 1)][r]->Checked = r == Which;
}

// Derives the radio button and the locks from the text in the fields. For 10.1.2.* with Editable
// set, the floating button is checked, three fields can be edited and the fourth is locked;
// without Editable all four are locked.
void TLH_IPBurglarLock::FollowFields(int Group, bool Editable) {
  if (!ValidGroup(Group)) return;
  const iplock::Fields fields = GroupFields(Group);
  switch (iplock::KindOf(fields)) {
    case iplock::LockKind::Fixed:
      CheckRadio(Group, kFixed);
      break;
    case iplock::LockKind::Floating:
      CheckRadio(Group, kFloating);
      break;
    case iplock::LockKind::NoLock:
      CheckRadio(Group, kNoLock);
      break;
  }
  for (size_t k = 0; k < 4; ++k)
    OctetFields[static_cast<size_t>(Group - 1)][k]->ReadOnly = !Editable || fields[k] == iplock::kOpen;
}

void TLH_IPBurglarLock::ShowGroups(const std::array<iplock::Octets, iplock::kGroups>& Groups, bool Editable) {
  for (int g = 1; g <= iplock::kGroups; ++g) {
    // The fields must be filled first, because FollowFields reads them back.
    SetFields(g, iplock::SplitAddress(Groups[static_cast<size_t>(g - 1)]));
    FollowFields(g, Editable);
  }
}

void TLH_IPBurglarLock::RevState(std::string_view Payload) {
  const std::optional<iplock::ServerState> state = iplock::ParseServerState(Payload);
  if (!state) {
    // A dropped message changes neither page nor fields. The empty test guards the read of the
    // first byte, and an empty payload is logged as kind 0.
    Memo1.Add("ip lock: message 78 dropped (" + std::to_string(Payload.size()) + " bytes, kind " +
              std::to_string(Payload.empty() ? 0 : static_cast<uint8_t>(Payload[0])) + ")");
    return;
  }
  switch (state->Kind) {
    case 1:
      // Kept beyond this message: the fixed and floating choices fill fields from it, and page 3
      // still prints the address although kind 2 does not carry one.
      CurrentOctets = state->Current;
      CurrentIp = iplock::DottedText(CurrentOctets);
      ShowGroups(state->Groups, true);
      SetPage(2);
      break;
    case 2:
      // The groups come back from the server for confirmation and are shown read-only.
      ShowGroups(state->Groups, false);
      SetPage(3);
      break;
    // Only kind 3 gets here, since ParseServerState refuses every other value. An unknown result
    // code leaves the text empty.
    default:
      ResultText = iplock::ResultText(state->Result);
      SetPage(4);
      break;
  }
}

void TLH_IPBurglarLock::ChooseFixed(int Group) {
  if (!ValidGroup(Group)) return;
  iplock::Fields fields = GroupFields(Group);
  iplock::ChooseFixed(fields, CurrentOctets);
  SetFields(Group, fields);
  for (TSe_Editor* field : OctetFields[static_cast<size_t>(Group - 1)]) field->ReadOnly = false;
  CheckRadio(Group, kFixed);
}

void TLH_IPBurglarLock::ChooseFloating(int Group) {
  if (!ValidGroup(Group)) return;
  iplock::Fields fields = GroupFields(Group);
  iplock::ChooseFloating(fields, CurrentOctets);
  SetFields(Group, fields);
  // Only the fourth field, now the open mark, is locked; the first three can still be edited.
  for (size_t k = 0; k < 4; ++k) OctetFields[static_cast<size_t>(Group - 1)][k]->ReadOnly = k == 3;
  CheckRadio(Group, kFloating);
}

void TLH_IPBurglarLock::ChooseNoLock(int Group) {
  if (!ValidGroup(Group)) return;
  iplock::Fields fields = GroupFields(Group);
  iplock::ChooseNoLock(fields);
  SetFields(Group, fields);
  // The open marks cannot be typed over; choosing fixed or floating unlocks the fields again.
  for (TSe_Editor* field : OctetFields[static_cast<size_t>(Group - 1)]) field->ReadOnly = true;
  CheckRadio(Group, kNoLock);
}

void TLH_IPBurglarLock::Next() {
  if (Page != 2) {
    // The page number serves as the sub code, so Next on page 3 sends 78/3.
    Send(Page);
    return;
  }
  SendLockAddresses();
}

void TLH_IPBurglarLock::SendLockAddresses() {
  std::array<iplock::Fields, iplock::kGroups> groups;
  for (int g = 1; g <= iplock::kGroups; ++g) groups[static_cast<size_t>(g - 1)] = GroupFields(g);
  const iplock::GroupsCheck check = iplock::CheckGroups(groups);
  // A refusal sends nothing and leaves the earlier LockAddresses in place; the notice names the
  // first field at fault.
  if (!check.Notice.empty()) {
    if (NoticeBox) NoticeBox->ShowText(check.Notice, kNoticeMs, false, false);
    return;
  }
  // Must be stored before the send, because Send passes only the sub code and no addresses.
  LockAddresses = check.Addresses;
  Send(2);
}

void TLH_IPBurglarLock::Prev() {
  if (Page <= 1) return;
  SetPage(static_cast<uint8_t>(Page - 1));
  // Page already holds the new number here, so only a step back from page 3 goes on to unlock
  // fields.
  if (Page != 2) return;
  // Page 3 left every field read-only; back on page 2 they follow their contents again.
  for (int g = 1; g <= iplock::kGroups; ++g) FollowFields(g, true);
}

// Estimates the width at 7 pixels per byte, so a two-byte Big5 character counts as 14; 20 bytes
// start 70 pixels left of the middle. DrawFont is used without a test, which Paint has to make
// first.
void TLH_IPBurglarLock::PaintCentred(int32_t Top, const std::string& Text, uint32_t Outline,
                                     uint32_t Colour) {
  const TPoint at = GetAbsolutePos();
  const int32_t x = at.X + Width / 2 - static_cast<int32_t>(Text.size()) * 7 / 2;
  DrawFont->TextOut16(x, at.Y + Top, Text, Colour, Outline, 2, false);
}

void TLH_IPBurglarLock::Paint() {
  TLH_Form::Paint();
  if (!DrawFont) return;
  const std::string address = B5("目前您所使用的IP位址是") + std::string(8, ' ') + CurrentIp;
  switch (Page) {
    case 1:
      PaintCentred(50, B5("IP鎖使用功能說明"), 0, kTitleColour);
      break;
    case 2:
      PaintCentred(50, B5("請輸入您所要鎖定的IP位址"), 0, kTitleColour);
      PaintCentred(75, address, 0, kTitleColour);
      PaintCentred(90, B5("如果您所設定的是浮動式IP，預設第四碼將不鎖定"), kHintOutline, kHintColour);
      PaintCentred(105, B5("如果您只想鎖定前兩碼的話，後面欄位直接留白不填即可"), kHintOutline, kHintColour);
      // The last hint, at 120, still starts above the first row of fields at 135.
      PaintCentred(120, B5("請小心設定IP鎖，避免因為設定位址區段錯誤而導致無法登入遊戲帳號"), kHintOutline,
                   kHintColour);
      break;
    case 3:
      PaintCentred(50, B5("請再次確認您所要鎖定的IP位址"), 0, kTitleColour);
      PaintCentred(75, address, 0, kTitleColour);
      PaintCentred(120, B5("您所輸入的IP位址"), kHintOutline, kHintColour);
      break;
    case 4:
      PaintCentred(120, ResultText, kHintOutline, kHintColour);
      break;
    default:
      break;
  }
}
