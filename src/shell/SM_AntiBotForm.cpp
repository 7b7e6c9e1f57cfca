/*
 * Shows a picture challenge with a countdown and sends the typed code back to the server.
 * ShowChallenge decodes the payload into the picture and opens the window, SubmitAnswer stores the
 * number and sends the message, and ShowResult reports the server's verdict. The same class serves
 * two message families, chosen in the constructor. Drawing reads the decoded picture, the allowed
 * errors and the start time, so these must be set before the window shows.
 */
#include "shell/SM_AntiBotForm.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "net/FConnect.h"
#include "platform/Clock.h"
#include "render/Pixel16.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/MemoLines.h"
#include "runtime/RunTime.h"
#include "tables/TableFile.h"
#include "text/DrawFont.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_TalkMsgFormPlus.h"
#include "widgets/Se_panel.h"
#include "widgets/WidgetHooks.h"

namespace {

constexpr uint32_t kTextColor = 9563124;
constexpr uint32_t kOutlineColor = 1978176;
constexpr int32_t kResultMs = 3000;

// The index is not checked, so callers test the payload's size first. The cast keeps bytes of 0x80
// and above from turning negative.
uint8_t Byte(std::string_view s, size_t i) {
  return static_cast<uint8_t>(s[i]);
}

void ShowResultText(const std::string& text) {
  if (DialogBox) DialogBox->ShowText(text, kResultMs, false, false);
}

std::string PenaltyEnd(double when) {
  // In these format strings "nn" stands for minutes, since "m" is the month.
  return rtl::FormatDateTime("yyyy/m/d", when) + " " + rtl::FormatDateTime("hh:nn", when);
}

}  // namespace

// Byte 1 is the number of allowed errors, bytes 2 and 3 the masked length with the low byte first,
// and the packed picture starts at byte 4. With a LengthMask of 0 the bytes 2C 01 mean 300.
bool ReadChallenge(std::string_view payload, const TAntiBotSettings& settings, uint8_t& allowed,
                   TChallengePicture& picture) {
  if (payload.size() < 4) {
    Memo1.Add("challenge: payload of " + std::to_string(payload.size()) + " bytes is too short");
    return false;
  }
  const size_t length =
      static_cast<uint16_t>((Byte(payload, 2) | Byte(payload, 3) << 8) ^ settings.LengthMask);
  // The header is subtracted from the payload size, which is at least 4 here, so the result cannot
  // wrap. A payload of 10 bytes allows a length of up to 6.
  if (length > payload.size() - 4) {
    Memo1.Add("challenge: picture of " + std::to_string(length) + " bytes in a payload of " +
              std::to_string(payload.size()) + " bytes");
    return false;
  }
  std::string data(payload.substr(4, length));
  for (char& c : data) c = static_cast<char>(c ^ settings.DataKey);
  std::vector<uint8_t> inflated;
  bool overflow = false;
  // The picture's size is given as the output limit, and the copy below relies on it: inflated
  // must not be longer than the array.
  if (!InflateTable(data, picture.size(), inflated, overflow) || inflated.empty()) {
    Memo1.Add("challenge: the picture does not inflate");
    return false;
  }
  // The outputs are written after the last check, so a bad payload leaves the previous picture and
  // count as they were.
  allowed = Byte(payload, 1);
  std::copy(inflated.begin(), inflated.end(), picture.begin());
  return true;
}

TSM_AntiBotForm::TSM_AntiBotForm() : TSM_AntiBotForm(77, 61000) {}

TSM_AntiBotForm::TSM_AntiBotForm(uint8_t family, uint32_t countdownMs)
    : CountdownMs(countdownMs), Family(family) {
  Name = family == 77 ? "TSM_AntiBotForm" : "TMS_AntiBotExForm";
  SetupPicture("panel_03", 220, 150, 264, 218, false);
  SetMargins(22, 22, 22, 22);

  PicturePanel = new TSe_panel(this);
  PicturePanel->SetupPicture("panel5", 65, 70, 134, 38, false);
  PicturePanel->SetMargins(5, 5, 5, 5);

  CodeEditor = new TSe_Editor(this);
  CodeEditor->SetupPicture("Editor_S", 58, 165, 61, 24, false);
  CodeEditor->SetInputFilter(1);
  // Matches SubmitAnswer, which ignores a text of fewer than four characters.
  CodeEditor->SetMaxLength(4);
  CodeEditor->OnEnter = [this] { SubmitAnswer(); };

  OkButton = new TSe_FixedButton(this);
  OkButton->SetupPicture("btn_OK", 134, 165, 72, 25, false);
  OkButton->OnLeftUp = [this] { SubmitAnswer(); };
}

bool TSM_AntiBotForm::ShowChallenge(std::string_view payload) {
  // A payload that cannot be decoded returns before the window or the start time is touched.
  if (!ReadChallenge(payload, Settings, AllowedErrors, Picture)) return false;
  ChallengeStamp = platform::GetTickCount();
  Show();
  return true;
}

bool TSM_AntiBotForm::ShowResult(std::string_view payload) {
  if (payload.size() < 2) {
    Memo1.Add("challenge result: payload too short");
    return false;
  }
  const uint8_t code = Byte(payload, 1);
  double penaltyEnd = 0;
  // The date is checked before the switch, so a malformed result 4 neither hides the window nor
  // shows a text. It needs 10 bytes: two of header and eight of date.
  if (code == 4) {
    if (payload.size() < 10) {
      Memo1.Add("challenge result 4: no penalty date");
      return false;
    }
    uint64_t bits = 0;
    // Copied byte by byte because offset 2 need not be aligned for a 64-bit read.
    std::memcpy(&bits, payload.data() + 2, sizeof bits);
    penaltyEnd = rtl::DateTimeFromBits(bits);
    if (penaltyEnd == 0) {
      Memo1.Add("challenge result 4: penalty date out of range");
      return false;
    }
  }
  switch (code) {
    case 1:
      ShowResultText(B5("驗證成功！"));
      break;
    case 2:
      ShowResultText(B5("驗證失敗！"));
      break;
    case 3:
      ShowResultText(B5("驗證失敗超過三次！"));
      Hide();
      break;
    case 4:
      Hide();
      ShowResultText(B5("驗證失敗超過三次！") + "\r" + B5("驗證處罰到期日:") + PenaltyEnd(penaltyEnd));
      break;
    default:
      break;
  }
  ChallengeStamp = 0;
  return true;
}

void TSM_AntiBotForm::SubmitAnswer() {
  const std::string& text = CodeEditor->Text;
  if (text.size() < 4) return;
  uint32_t number = 0;
  bool digits = true;
  for (const char c : text) {
    if (c < '0' || c > '9') {
      digits = false;
      break;
    }
    // Capped at 65535 so that the cast to 16 bits cannot wrap. Leading zeros vanish: "0427"
    // becomes 427.
    number = std::min<uint32_t>(number * 10 + static_cast<uint32_t>(c - '0'), 65535);
  }
  // One character that is not a digit makes the whole answer 0, and it is still sent.
  Answer = digits ? static_cast<uint16_t>(number) : 0;
  // The call carries just the family and sub-code 1, so Answer has to be stored before it.
  if (FConnect) FConnect->SedMsg(Family, 1);
  CodeEditor->Clear();
  SetVisible(false);
}

int32_t TSM_AntiBotForm::RemainingSeconds(uint32_t now) const {
  const uint32_t end = ChallengeStamp + CountdownMs;
  // Whole seconds, rounded down: with a start of 1000, a countdown of 61000 and now = 31500, 30500
  // ms remain and the result is 30.
  return now < end ? static_cast<int32_t>((end - now) / 1000) : 0;
}

void TSM_AntiBotForm::Show() {
  // Random returns a value from 0 to one below its argument. On a screen 800 wide with a form of
  // 264, x lies between 150 and 455, so the right edge stays at 719 or less.
  const int32_t x = 150 + rtl::Random(ScreenWidth - Width - 230);
  const int32_t y = 140 + rtl::Random(ScreenHeight - Height - 230);
  SetPosition(x, y);
  TSe_Form::Show();
  // The result box gives the keyboard back to the code editor when it closes.
  if (!Se_HInputDevice) return;
  if (DialogBox) Se_HInputDevice->KeepFocus(DialogBox.get(), CodeEditor);
  Se_HInputDevice->FFocusedObject = CodeEditor;
}

void TSM_AntiBotForm::Hide() {
  // Closing the window also sends a complete code. SubmitAnswer uses SetVisible and not Hide,
  // which would call back into this method without end.
  SubmitAnswer();
  CodeEditor->Clear();
  TSe_Form::Hide();
}

void TSM_AntiBotForm::Render(TSe_HInputDevice& Input) {
  TSe_Form::Render(Input);
  if (!Visible) return;
  const TPoint at = PicturePanel->GetAbsolutePos();
  if (const rSurface16* target = UITargets.Main) {
    // The picture is raw 16-bit pixels, so its row length in bytes is twice the width. The offset
    // of 3 sets it inside the panel's edge.
    CopyRectClipped16(target->Width, target->Height, target->Pixels,
                      reinterpret_cast<const uint16_t*>(Picture.data()), target->Pitch, kChallengeWidth * 2,
                      at.X + 3, at.Y + 3, TRect{0, 0, kChallengeWidth, kChallengeHeight});
  }
  if (!DrawFont) return;
  char line[64];
  const TPoint origin = GetAbsolutePos();
  auto text = [&](int32_t y, const std::string& s) {
    DrawFont->TextOut16(origin.X + 23, origin.Y + y, s, kTextColor, kOutlineColor, 2, false);
  };
  // Padded to three places, so 7 becomes "7" and two spaces and the unit after it does not move as
  // the digits drop.
  std::snprintf(line, sizeof line, "%-3d", RemainingSeconds(platform::GetTickCount()));
  text(23, B5("剩餘答題時間: ") + line + B5("秒"));
  std::snprintf(line, sizeof line, "%d", AllowedErrors);
  text(43, B5("容許答錯次數: ") + line);
  text(120, B5("請將上列圖形中0~9的4位數字，"));
  text(140, B5("輸入至下方的空格"));
}
