#include "shell/WaitSign.h"

#include <cmath>

#include "platform/Clock.h"
#include "render/Blend16.h"
#include "render/Pixel16.h"
#include "runtime/Big5Text.h"
#include "shell/FCtrl.h"
#include "shell/Form1.h"
#include "text/DrawFont.h"
#include "widgets/Se_Component.h"
#include "widgets/Se_UIHandler.h"
#include "widgets/Se_panel.h"

namespace {

constexpr int32_t kBoxWidth = 232, kBoxHeight = 56;
constexpr int kDots = 8;
constexpr uint32_t kDotStepMs = 120;

}  // namespace

bool WaitingForServer(const TForm1& Form) {
  if (!FCtrl || FCtrl->InWorld || !FCtrl->Connected || Form.TransitionKind != 0) return false;
  if (!Se_UIHandler) return true;
  for (const TSe_Component* window : Se_UIHandler->Windows) {
    if (!window || !window->Visible) continue;
    // The overlays drawn above everything (notices, flashing lines, message boxes) are no window
    // a player could act in.
    const auto* panel = dynamic_cast<const TSe_panel*>(window);
    if (!panel || !panel->Topmost) return false;
  }
  return true;
}

// Between a request and its answer no window is up (the login window has flown out, the password
// form has closed): a box with a turning ring of dots says that the client waits for the server.
void DrawWaitSign(const rSurface16& BackBuffer) {
  uint16_t* pixels = BackBuffer.Pixels;
  const int32_t w = BackBuffer.Width, h = BackBuffer.Height;
  if (!pixels || w < kBoxWidth || h < kBoxHeight) return;
  const int32_t pitch = w * 2;
  const int32_t left = (w - kBoxWidth) / 2, top = (h - kBoxHeight) / 2;
  BlendColorRect16(w, h, pixels, pitch, left, top, kBoxWidth, kBoxHeight, 0xC0101820, false);
  OutlineRect16(w, h, pixels, pitch, 0x60B0D6, left, top, kBoxWidth, kBoxHeight);
  const int32_t cx = left + 30, cy = top + kBoxHeight / 2;
  const int lead = static_cast<int>(platform::GetTickCount() / kDotStepMs % kDots);
  for (int i = 0; i < kDots; ++i) {
    const double angle = i * 2 * M_PI / kDots - M_PI / 2;
    const int32_t x = cx + static_cast<int32_t>(std::lround(12 * std::cos(angle))) - 2;
    const int32_t y = cy + static_cast<int32_t>(std::lround(12 * std::sin(angle))) - 2;
    const int behind = (lead - i + kDots) % kDots;  // 0 at the bright dot, fading behind it
    const uint32_t alpha = behind == 0 ? 0xFF : static_cast<uint32_t>(0xE0 - behind * 0x1C);
    BlendColorRect16(w, h, pixels, pitch, x, y, 5, 5, alpha << 24 | 0xF4E891, false);
  }
  if (DrawFont) DrawFont->TextOut16(left + 56, cy - 8, B5("連線中，請稍候"), 0x91E8F4, 0x1E2F40, 1, false);
}
