/*
 * Adds a countdown to the right of the Cancel button, worked out afresh at each paint from the
 * frame time; it only displays the time and refuses nothing itself.
 */
#include "widgets/LH_TalkMsgFormPlus.h"

#include <cstdio>

#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "text/DrawFont.h"

std::string TLH_TalkMsgFormPlus::CountdownText() const {
  const double end = ShownAt + Duration;
  if (!Timed || FrameTime >= end) return {};
  // Adding 1 before truncating keeps the last second at 1, not 0: 2500 ms left shows 3.
  const int seconds = static_cast<int>((end - FrameTime) / 1000 + 1);
  char number[16];
  std::snprintf(number, sizeof number, "%d", seconds);
  return number + B5(" 秒後自動拒絕...");
}

void TLH_TalkMsgFormPlus::Paint() {
  TSe_TalkMsgFormPlus::Paint();
  const std::string text = CountdownText();
  if (text.empty() || !DrawFont || !CancelButton) return;
  const TPoint at = GetAbsolutePos();
  DrawFont->TextOut16(at.X + CancelButton->X + CancelButton->Width + 10, at.Y + CancelButton->Y + 3, text,
                      0x00FFFFFF, 0, 0, false);
}
