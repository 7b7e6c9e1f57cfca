/*
 * Runs the digit quiz: a question payload sets the target, empties both answer slots, restarts the
 * countdown and shows the form. Pad clicks fill the slots from left to right, undo and clear empty
 * them, and submitting goes out through a hook. DigitsChosen ties these together, being both the
 * number of filled slots and the index of the next one. The countdown advances in Paint and stops
 * once an answer is submitted.
 */
#include "hud/CL_WainQA.h"

#include <string>

#include "hud/NumBox.h"
#include "map/EventManage.h"
#include "net/PayloadCodec.h"
#include "platform/Clock.h"
#include "render/Blend16.h"
#include "render/Pixel16.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "text/DrawFont.h"
#include "widgets/CL_Font.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_Memo.h"
#include "widgets/WidgetHooks.h"

namespace {

constexpr int kQuizFont = 2;  // digits and the signs + - * / =
constexpr int32_t kScale = 10;
constexpr uint32_t kHintColor = 9563124;
// The hint sits between the pad and the worked example, as wide as the window's inner area.
constexpr int32_t kHintX = 19;
constexpr int32_t kHintY = 235;
constexpr int32_t kHintWidth = 218;
constexpr int32_t kHintRows = 3;
constexpr const char* kHintLines[] = {"完成這個式子就可以了!", "請注意計算順序:", "由左至右，先乘除後加減"};

TNumBox* Slot(TSe_GrBasic* parent, int32_t x, int32_t y, int32_t value) {
  auto* box = new TNumBox(parent);
  box->SetupPicture("Panel_01", x, y, 28, 28, false);
  box->Value = value;
  return box;
}

TSe_FixedButton* Button(TSe_GrBasic* parent, const char* picture, int32_t x, int32_t y, int32_t w,
                        int32_t h) {
  auto* button = new TSe_FixedButton(parent);
  button->SetupPicture(picture, x, y, w, h, false);
  return button;
}

}  // namespace

TCL_WainQA::TCL_WainQA() {
  Name = "TCL_WainQA";
  SetupPicture("Form_WainQA", 0, 0, 256, 361, true, 0, 0, 256, 361);
  SetPosition((ScreenWidth - Width) / 2, (ScreenHeight - Height) / 2);
  CorrectionButton = Button(this, "btn_Correction", 129, 141, 46, 25);
  CorrectionButton->OnLeftUp = [this] { Undo(); };
  DeleteButton = Button(this, "btn_Delete", 181, 141, 46, 25);
  DeleteButton->OnLeftUp = [this] { ClearDigits(); };
  DetermineButton = Button(this, "btn_Determine", 142, 181, 72, 25);
  DetermineButton->OnLeftUp = [this] { Submit(); };
  for (int32_t k = 1; k <= 9; ++k) {
    auto* digit = new TSe_Button(this);
    // Lays the keys out like a numeric keypad, 32 pixels apart with 1 at the bottom left: 5 lands
    // at (59, 156) and 9 at (91, 124).
    digit->SetupPicture("Btn_" + std::to_string(k), ((k - 1) % 3) * 32 + 27, 188 - ((k - 1) / 3) * 32, 28, 28,
                        true, 0, 0, 28, 28);
    digit->Tag = k;
    digit->OnLeftUp = [this, k] { ChooseDigit(k); };
    DigitButtons[k] = digit;
  }
  AnswerSlots = {Slot(this, 33, 68, -1), Slot(this, 83, 68, -1)};
  HintMemo = new TSe_Memo(this);
  // The height uses the memo's own character height, so the memo has to exist first; a character
  // height of 12 gives 3 * (12 + 2) = 42.
  HintMemo->SetBounds(kHintX, kHintY, kHintWidth, kHintRows * (HintMemo->CharHeight + 2));
  HintMemo->ReadOnly = true;
  HintMemo->SetTextColor(kHintColor);
  for (const char* line : kHintLines) HintMemo->AddLine(B5(line));
  // With the signs drawn in Paint this reads 9 - 2 * 3 = 3, showing that multiplication goes
  // before subtraction.
  ExampleSlots = {Slot(this, 33, 311, 9), Slot(this, 83, 311, 2), Slot(this, 133, 311, 3)};
}

std::array<uint8_t, 2> TCL_WainQA::Digits() const {
  std::array<uint8_t, 2> digits{};
  for (size_t i = 0; i < digits.size(); ++i) {
    const int32_t v = AnswerSlots[i]->Value;
    digits[i] = v >= 1 && v <= 9 ? static_cast<uint8_t>(v) : 0;
  }
  return digits;
}

void TCL_WainQA::RevQuestion(std::string_view Payload) {
  // The event engine starts nothing while the question is open.
  if (EventManage) EventManage->Blocked = true;
  Target = TPayloadCodec::ByteAt(Payload, 1);
  ClearDigits();
  SecondsLeft = kSeconds;
  CountdownStart = platform::GetTickCount();
  Answered = false;
  Show();
}

void TCL_WainQA::ChooseDigit(int32_t Digit) {
  if (Digit < 1 || Digit > 9 || DigitsChosen >= 2) return;
  // A repeated digit leaves the slots and the count unchanged, so the player can pick another at
  // once.
  if (DigitsChosen == 1 && AnswerSlots[0]->Value == Digit) {
    if (WidgetHooks.ShowShortMessage) WidgetHooks.ShowShortMessage(B5("數字不得重覆"), 2000);
    return;
  }
  AnswerSlots[DigitsChosen]->Value = Digit;
  ++DigitsChosen;
  for (uint8_t i = 0; i < DigitsChosen; ++i) DigitButtons[AnswerSlots[i]->Value]->Latched = true;
}

void TCL_WainQA::Undo() {
  if (DigitsChosen == 0) return;
  TNumBox* last = AnswerSlots[DigitsChosen - 1];
  // The button is found through the slot's value, so it has to be released before the slot is set
  // to -1.
  if (last->Value >= 1 && last->Value <= 9) DigitButtons[last->Value]->Latched = false;
  last->Value = -1;
  --DigitsChosen;
}

void TCL_WainQA::ClearDigits() {
  for (TNumBox* slot : AnswerSlots) slot->Value = -1;
  DigitsChosen = 0;
  for (int32_t k = 1; k <= 9; ++k) DigitButtons[k]->Latched = false;
}

// Does nothing until both slots are filled. The hook gets no arguments, so the digits must still
// be in the slots when it runs. Answered then freezes the countdown and brings up the waiting
// text.
void TCL_WainQA::Submit() {
  const std::array<uint8_t, 2> digits = Digits();
  if (digits[0] == 0 || digits[1] == 0) return;
  if (WainQAHooks.SendAnswer) WainQAHooks.SendAnswer();
  Answered = true;
}

// Lifts the block set by RevQuestion; closing the window without coming through here would leave
// the event engine blocked.
void TCL_WainQA::Hide() {
  if (EventManage) EventManage->Blocked = false;
  TSe_Form::Hide();
}

void TCL_WainQA::Paint() {
  TSe_Form::Paint();
  // At most one second comes off per paint, and the next is timed from this paint. This runs
  // before the font check, so time passes even when no numbers can be drawn.
  if (!Answered && platform::GetTickCount() - CountdownStart >= 1000) {
    if (SecondsLeft > 0) --SecondsLeft;
    CountdownStart = platform::GetTickCount();
  }
  if (!StripFont) return;
  const TPoint at = GetAbsolutePos();
  StripFont->DrawNumber(at.X + 128, at.Y + 25, std::to_string(SecondsLeft), kQuizFont, kScale);
  StripFont->DrawNumber(at.X + 71, at.Y + 82, "+", kQuizFont, kScale);
  StripFont->DrawNumber(at.X + 122, at.Y + 82, "=", kQuizFont, kScale);
  StripFont->DrawNumber(at.X + 149, at.Y + 82, std::to_string(Target), kQuizFont, kScale);
  if (Answered) {
    if (const rSurface16* target = UITargets.Main) {
      // The band covers y 40 to 66 and so ends just above the answer slots at y 68.
      BlendColorRect16(target->Width, target->Height, target->Pixels, target->Pitch, at.X + 13, at.Y + 40,
                       194, 26, ColorToARGB(120, 0), false);
    }
    if (DrawFont)
      DrawFont->TextOut16(at.X + 21, at.Y + 45, B5("等待其他玩家回答......"), 0x00FFFFFF, 0, 2, false);
  }
  StripFont->DrawNumber(at.X + 71, at.Y + 326, "-", kQuizFont, kScale);
  StripFont->DrawNumber(at.X + 121, at.Y + 326, "*", kQuizFont, kScale);
  StripFont->DrawNumber(at.X + 182, at.Y + 326, "= 3", kQuizFont, kScale);
}
