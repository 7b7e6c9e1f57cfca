/*
 * Keeps a queue of notice lines that drift upwards and are dropped at TopLimit. AddMessage places
 * a line below the last one, and each Paint moves the queue through RiseStep before drawing it.
 * All lines move by the same amount, so their order by Y holds, and the drawing loop relies on it.
 */
#include "widgets/CY_MsgFlash.h"

#include "platform/Clock.h"
#include "runtime/ClientGlobals.h"
#include "runtime/FrameChange.h"
#include "text/DrawFont.h"

namespace {

constexpr int32_t kStartY = 150;
constexpr int32_t kSpacing = 24;
constexpr int32_t kLowestDrawnY = 200;
constexpr uint32_t kRiseMs = 30;
constexpr int32_t kRisePx = 2;

bool TickElapsed(double stamp, uint32_t ms) {
  return static_cast<uint32_t>(platform::GetTickCount() - static_cast<uint32_t>(stamp)) >= ms;
}

}  // namespace

TCY_MsgFlash::TCY_MsgFlash() : TSe_panel(nullptr) {
  Name = "TCY_MsgFlash";
  SetupPicture("", 0, 0, 0, 0, false);
  StayVisible = true;
  Topmost = true;
  EscClosable = false;
  StateRows = false;
}

void TCY_MsgFlash::AddMessage(const std::string& Text, uint8_t FontSize, uint32_t Color,
                              uint32_t OutlineColor) {
  rMsgFlash line;
  line.Y = kStartY;
  // Keeps lines at least 24 px apart: with the last line at 140 the new one starts at 164, but
  // with it at 120 the new one starts at 150.
  if (!Messages.empty() && kStartY - Messages.back().Y < kSpacing) line.Y = Messages.back().Y + kSpacing;
  // Half the text width, taking a byte as half the font size: ten bytes at size 16 start 40 px
  // left of the middle.
  line.X = ScreenWidth / 2 - static_cast<int32_t>(Text.size()) * (FontSize / 4);
  line.Text = Text;
  line.FontSize = FontSize;
  line.Color = Color;
  line.OutlineColor = OutlineColor;
  Messages.push_back(std::move(line));
  // The backdrop hides every window, this one too: a notice shows the lines again.
  Visible = true;
}

void TCY_MsgFlash::Clear() {
  Messages.clear();
}

void TCY_MsgFlash::RiseStep() {
  if (!TickElapsed(LastRise, kRiseMs)) return;
  LastRise = platform::GetTickCount();
  // Going backwards, an erase shifts only lines that have already moved.
  for (size_t i = Messages.size(); i-- > 0;) {
    Messages[i].Y -= kRisePx;
    if (Messages[i].Y <= TopLimit) Messages.erase(Messages.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void TCY_MsgFlash::DrawLines() {
  RiseStep();
  if (!Messages.empty()) frame_change::Mark();  // the lines rise
  if (!DrawFont) return;
  for (const rMsgFlash& line : Messages) {
    // Lines further down the queue are lower still, so they all wait undrawn until they rise to
    // 200.
    if (line.Y > kLowestDrawnY) break;
    switch (line.FontSize) {
      case 12:
        DrawFont->TextOut12(line.X, line.Y, line.Text, line.Color, line.OutlineColor, 2, false);
        break;
      case 16:
        DrawFont->TextOut16(line.X, line.Y, line.Text, line.Color, line.OutlineColor, 2, false);
        break;
      case 24:
        DrawFont->TextOut24(line.X, line.Y, line.Text, line.Color, line.OutlineColor, 2);
        break;
      default:
        break;  // no font of that size
    }
  }
}

void TCY_MsgFlash::Paint() {
  TSe_panel::Paint();
  DrawLines();
}

void TCY_MsgFlash::Render(TSe_HInputDevice& Input) {
  TSe_panel::Render(Input);
}
