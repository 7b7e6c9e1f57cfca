/*
 * Counts down the seconds to the next online award and draws them as minutes and seconds. Receive
 * stores the time left and stamps the tick counter, Render decides whether the form is drawn at
 * all, and Paint takes the seconds off. Since Paint does the counting, a frame that Render skips
 * takes no time off.
 */
#include "missions/GC_CountDownForm.h"

#include "platform/Clock.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/MemoLines.h"
#include "runtime/RunTime.h"
#include "text/DrawFont.h"
#include "text/PictureNumbers.h"

namespace {

constexpr uint32_t kOutline = 0x001E2F40;

// Whether Ms have passed since Stamp on the tick counter; a stamp in the future has not.
bool SecondPassed(uint32_t Stamp) {
  // The doubles keep a stamp ahead of the counter negative: 4000 - 5000 gives -1000, where
  // uint32_t would wrap to over four billion and pass.
  return double(platform::GetTickCount()) - double(Stamp) >= 1000.0;
}

}  // namespace

TGC_CountDownForm::TGC_CountDownForm() {
  Name = "TGC_CountDownForm";
  SetupPicture("icon_SktreePanel1", int32_t(ScreenWidth) / 2 - 50, 12, 191, 30, true, 0, 0, 38, 38);
  SetMargins(12, 12, 12, 12);
  Draggable = false;
  CanMinimise = false;
  EscClosable = false;
  Visible = false;
  Reset();
}

void TGC_CountDownForm::Reset() {
  AwardNumber = 0;
  SecondsLeft = 0;
  Counting = false;
  SecondStamp = 0;
  AwardFlag = 0;
}

void TGC_CountDownForm::Receive(std::string_view Payload) {
  const auto byte = [&](size_t At) { return uint8_t(Payload[At]); };
  if (Payload.size() < 2) {
    Memo1.Add("23/130: short message dropped");
    return;
  }
  const uint8_t flag = byte(1);
  // A non-zero flag puts the award number before the seconds, which makes the message one byte
  // longer.
  const size_t need = flag != 0 ? 5 : 4;
  if (Payload.size() < need) {
    Memo1.Add("23/130: short message dropped");
    return;
  }
  if (flag != 0) {
    AwardNumber = byte(2);
    // The low byte comes first: 0x2C 0x01 is 300 seconds, which the chat line gives as 5 minutes.
    SecondsLeft = uint16_t(byte(3) | byte(4) << 8);
    std::string line = rtl::Format(B5("恭喜您獲得第%d份獎勵"), int(AwardNumber));
    if (SecondsLeft != 0)
      line += rtl::Format(B5("，再過%d分鐘你可以獲得第%d份獎勵"), SecondsLeft / 60, AwardNumber + 1);
    if (AddChatLine) AddChatLine(line);
  } else {
    SecondsLeft = uint16_t(byte(2) | byte(3) << 8);
  }
  AwardFlag = flag;
  if (SecondsLeft != 0) {
    SecondStamp = platform::GetTickCount();
    Counting = true;
  }
}

void TGC_CountDownForm::Render(TSe_HInputDevice& Input) {
  const uint8_t movie = MovieState ? MovieState() : 0;
  // Cut-scenes hold the countdown here, because Paint is not reached.
  if (!Counting || (movie != 0 && movie != 2) || SecondsLeft == 0) return;
  if (!Visible) {
    Show();
    return;
  }
  TSe_Form::Render(Input);
  SetPosition(int32_t(ScreenWidth) / 2 - 50, 32);
}

void TGC_CountDownForm::Paint() {
  TSe_Form::Paint();
  if (SecondsLeft != 0 && SecondPassed(SecondStamp)) {
    // The last second ends the count instead of reaching 0. With Counting off, Render returns
    // before drawing.
    if (SecondsLeft < 2) {
      Counting = false;
      if (AwardFlag == 1) {
        SecondsLeft = 0;
        Hide();
        return;
      }
    } else {
      --SecondsLeft;
    }
    // Restarting from now means a longer gap between paints still costs one second.
    SecondStamp = platform::GetTickCount();
  }
  const TPoint at = GetAbsolutePos();
  if (DrawFont) {
    DrawFont->TextOut16(at.X + 8, at.Y + 6, B5("獲獎剩餘時間："), 0x00FFF551, kOutline, 2, false);
    DrawFont->TextOut16(at.X + 145, at.Y + 6, B5("："), 0x0091E8F4, kOutline, 2, false);
  }
  DrawPictureNumberPadded(at.X + 130, at.Y + 6, SecondsLeft / 60, 17, 7, 2);
  DrawPictureNumberPadded(at.X + 165, at.Y + 6, SecondsLeft % 60, 17, 7, 2);
  // The flag lasts for one full paint after its message.
  AwardFlag = 0;
}
