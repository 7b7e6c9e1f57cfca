/*
 * Keeps a second window, its 16-bit drawing surface and two pane heights in step with one another.
 * InitDxDraw and SetSurfaceSize set DrawWidth and DrawHeight, size the display, then have
 * RebuildSurface match the surface and publish it in UITargets.Side for drawing. PresentSurface
 * copies that surface to the locked display and blanks it for the next frame. Without a side
 * display the sizes and the surface are still kept, but nothing is shown.
 */
#include "shell/Form5.h"

#include <algorithm>
#include <cstring>

#include "platform/Platform.h"
#include "platform/SideDisplay.h"
#include "render/BlendEngine.h"
#include "render/Pixel16.h"
#include "runtime/ClientGlobals.h"
#include "widgets/WidgetHooks.h"

namespace {

constexpr int32_t kStartWidth = 300;
constexpr int32_t kStartHeight = 768;
constexpr int32_t kMinWidth = 300;
constexpr int32_t kMinHeight = 400;
// The log windows leave this much of the drawing height to their frames.
constexpr int32_t kPaneMargin = 57;

}  // namespace

TForm5::TForm5(platform::Platform* platform)
    : platform_(platform), display_(platform ? platform->sideDisplay.get() : nullptr) {}

TForm5::~TForm5() {
  // The shared pointer is withdrawn before the pixels are freed, or it would dangle; a pointer to
  // another surface is left alone.
  if (UITargets.Side == &SideSurface) UITargets.Side = nullptr;
  FreeSurface16(SideSurface);
}

void TForm5::FormCreate(const std::string& caption) {
  if (display_) display_->SetCaption(caption);
  InitDxDraw();
}

void TForm5::InitDxDraw() {
  if (display_) display_->Finalize();
  DrawWidth = kStartWidth;
  DrawHeight = kStartHeight;
  if (display_) display_->Initialize(DrawWidth, DrawHeight);
  RebuildSurface();
}

// An existing surface of the right size is kept. Side turns null when no pixels were obtained, so
// it never points at a surface without memory.
void TForm5::RebuildSurface() {
  if (SideSurface.Width == DrawWidth && SideSurface.Height == DrawHeight && SideSurface.Pixels) return;
  FreeSurface16(SideSurface);
  InitPixelFormat(DrawWidth, DrawHeight, 0xF800, SideSurface);
  UITargets.Side = SideSurface.Pixels ? &SideSurface : nullptr;
}

void TForm5::SetSurfaceSize(int32_t NewWidth, int32_t NewHeight) {
  if (NewWidth == DrawWidth && NewHeight == DrawHeight) return;
  if (NewWidth <= 0 || NewHeight <= 0) return;
  DrawWidth = NewWidth;
  DrawHeight = NewHeight;
  Width = NewWidth + kFrameWidth;
  Height = NewHeight + kFrameHeight;
  if (display_) display_->Initialize(NewWidth, NewHeight);
  RebuildSurface();
}

void TForm5::DockBesideMain() {
  if (display_) {
    const platform::WindowBounds main = display_->MainWindowBounds();
    // display_ is non-null only when platform_ is, so testing display_ covers both.
    const int desktopWidth = platform_->display->Desktop().width;
    int32_t left = main.left + main.width;
    // A main window spanning 900 to 1924 on a 1920 desktop leaves no room on its right, so with
    // DrawWidth 300 this window goes to 600.
    if (left >= 0 && desktopWidth < left) left = main.left - DrawWidth;
    if (left < 0) left = 0;
    Left = left;
    Top = main.top;
    Height = main.height;
    display_->SetPosition(Left, Top);
  }
  SetSurfaceSize(kStartWidth, ScreenHeight);
}

void TForm5::Show() {
  Visible = true;
  if (display_) display_->SetVisible(true);
}

void TForm5::Hide() {
  Visible = false;
  if (display_) display_->SetVisible(false);
}

void TForm5::PresentSurface() {
  if (!Visible || !Enabled || !display_ || !display_->CanDraw() || !SideSurface.Pixels) return;
  SetSurfaceSize(DrawWidth, DrawHeight);
  platform::SurfaceLock lock;
  if (!display_->Lock(lock)) return;
  // A red mask of 0x7C00 means 5-5-5 pixels in 16-bit storage, passed on as 15 to tell them from
  // 5-6-5.
  const int32_t bitCount = lock.bitsPerPixel == 16 && lock.redMask == 0x7C00 ? 15 : lock.bitsPerPixel;
  if (lock.width == DrawWidth && lock.height == DrawHeight) {
    PresentBuffer(SideSurface.Width, SideSurface.Height, lock.pixels, SideSurface.Pixels, bitCount,
                  lock.pitchBytes, SideSurface.Pitch);
  } else {
    PresentBufferRect(lock.width, lock.height, lock.pixels, lock.pitchBytes, bitCount, SideSurface.Pixels,
                      SideSurface.Pitch, SideSurface.Width, SideSurface.Height);
  }
  display_->Unlock();
  // Reached only after a successful lock: a failed one keeps the drawn picture.
  std::memset(SideSurface.Pixels, 0, static_cast<size_t>(SideSurface.ByteSize));
}

void TForm5::FlipSurface() {
  if (display_) display_->Flip();
}

void TForm5::FormResize(int32_t& NewWidth, int32_t& NewHeight) {
  NewHeight = std::max(NewHeight, kMinHeight);
  NewWidth = std::max(NewWidth, kMinWidth);
  // The upper limits come last, so they win over the minimums on a small screen.
  NewHeight = std::min<int32_t>(NewHeight, ScreenHeight + kFrameHeight);
  NewWidth = std::min<int32_t>(NewWidth, ScreenWidth);
  Width = NewWidth;
  Height = NewHeight;
  SetSurfaceSize(NewWidth - kFrameWidth, NewHeight - kFrameHeight);
  const int32_t panes = DrawHeight - kPaneMargin;
  // A split that still fills the height survives a resize. Otherwise it is halved: 768 - 57 = 711
  // gives 355 each.
  if (UpperPaneHeight + LowerPaneHeight != panes) {
    UpperPaneHeight = panes / 2;
    LowerPaneHeight = panes / 2;
  }
}

void TForm5::FormClose() {
  if (Hooks.ToggleChatWindow) Hooks.ToggleChatWindow();
}
