/*
 * Shows the client on a real display and reads back what it drew. Input is handed straight to the
 * form's HandleEvent, time passes only while RunTicks loops, and the picture comes from the X root
 * window rather than from the client's own buffers. OpenClient needs an XScreen that is Ok and
 * leaves creating the form to the caller. BareWindow does without a form: parts of the client draw
 * into its back buffer through the global picture cache, and Show must run before a grab can see
 * them.
 */
#include "ScreenHarness.h"

#include <chrono>
#include <cstring>
#include <iostream>
#include <thread>

#include "platform/TcpSocket.h"
#include "render/Pixel16.h"
#include "render/Se_CachePicDB.h"
#include "runtime/ClientGlobals.h"
#include "shell/Form1.h"
#include "text/PngWriter.h"

// After the client's headers: Xlib defines macros such as None.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace screens {

XScreen::XScreen() : display_(XOpenDisplay(nullptr)) {}

XScreen::~XScreen() {
  if (display_) XCloseDisplay(display_);
}

std::vector<uint16_t> XScreen::Grab(int Width, int Height) const {
  // The full-size buffer of zeros is also the answer when there is no display or XGetImage fails,
  // so callers can index Width x Height pixels either way.
  std::vector<uint16_t> out(size_t(Width) * Height, 0);
  if (!display_) return out;
  XImage* image = XGetImage(display_, DefaultRootWindow(display_), 0, 0, unsigned(Width), unsigned(Height),
                            AllPlanes, ZPixmap);
  if (!image) return out;
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x) {
      const unsigned long v = XGetPixel(image, x, y);
      const unsigned r = (v >> 16) & 0xFF, g = (v >> 8) & 0xFF, b = v & 0xFF;
      // Keeps the top 5, 6 and 5 bits: r 255, g 128, b 8 gives 31 << 11 | 32 << 5 | 1 = 0xFC01.
      out[size_t(y) * Width + x] = uint16_t((r >> 3) << 11 | (g >> 2) << 5 | b >> 3);
    }
  XDestroyImage(image);
  return out;
}

std::unique_ptr<platform::Platform> OpenClient(const XScreen& X, const char* Tool,
                                               const std::string& Folder) {
  auto platform = X.Ok() ? platform::CreateSdlPlatform() : nullptr;
  if (!platform) {
    std::cerr << Tool << ": no display (run it under Xvfb)\n";
    return nullptr;
  }
  platform->programFolder = Folder + "/";
  return platform;
}

bool RunTicks(TForm1& Form, platform::Platform& Platform, int Ms, const std::function<bool()>& Done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(Ms);
  while (std::chrono::steady_clock::now() < end) {
    platform::InputEvent event;
    while (Platform.events->PollEvent(event)) Form.HandleEvent(event);
    platform::TcpSocket::PollAll();  // the socket events the program's message loop would deliver
    Form.DXTimer1Timer();
    // Asked after the tick, so a condition that already holds still costs one tick.
    if (Done && Done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(17));
  }
  // Time running out is a timeout only when there was something to wait for.
  return !Done;
}

void Mouse(TForm1& Form, platform::EventKind Kind, int X, int Y) {
  platform::InputEvent event;
  event.kind = Kind;
  event.x = X;
  event.y = Y;
  event.button = platform::MouseButton::Left;
  Form.HandleEvent(event);
}

void Click(TForm1& Form, platform::Platform& Platform, int X, int Y) {
  Mouse(Form, platform::EventKind::MouseMove, X, Y);
  RunTicks(Form, Platform, 100);
  Mouse(Form, platform::EventKind::MouseDown, X, Y);
  RunTicks(Form, Platform, 100);
  Mouse(Form, platform::EventKind::MouseUp, X, Y);
}

void Present(platform::Platform& Platform, const std::vector<uint16_t>& Pixels, int Width, int Height) {
  platform::SurfaceLock lock;
  if (!Platform.display->Lock(lock)) return;
  PresentBuffer(Width, Height, lock.pixels, Pixels.data(), lock.bitsPerPixel, lock.pitchBytes, Width * 2);
  Platform.display->Unlock();
  Platform.display->Flip();
}

bool BareWindow::Open(const char* Tool, const std::string& Folder, int W, int H, uint16_t Fill) {
  Platform = platform::CreateSdlPlatform();
  if (!Platform || !Platform->display->Initialize(W, H, false, false)) {
    std::cerr << Tool << ": no display (run it under Xvfb)\n";
    return false;
  }
  Width = W;
  Height = H;
  ScreenWidth = W;
  ScreenHeight = H;
  // Sized before its address goes to Surface and the picture cache; resizing BackBuffer later
  // would leave both with a stale pointer.
  BackBuffer.assign(size_t(W) * H, Fill);
  Surface = rSurface16{W, H, W * H * 2, W * 2, BackBuffer.data(), W * H};
  Se_CachePicDB = std::make_unique<TSe_CachePicDB>(W, H, Folder);
  Se_CachePicDB->SetDefaultFolders("menu\\skins\\default\\", "menu\\skins2\\default\\");
  Se_CachePicDB->SetTargetDraw(&Surface);
  Se_CachePicDB->SetTargetBuffer(BackBuffer.data());
  return true;
}

BareWindow::~BareWindow() {
  // The cache holds pointers to Surface and BackBuffer, so it goes while both still exist and
  // before the display is finalized.
  Se_CachePicDB.reset();
  if (Platform) Platform->display->Finalize();
}

void BareWindow::Show() {
  Present(*Platform, BackBuffer, Width, Height);
  // At least 300 ms in all; the events are drained and dropped, as no form is there to take them.
  for (int k = 0; k < 10; ++k) {
    platform::InputEvent event;
    while (Platform->events->PollEvent(event)) {
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
}

bool Save(const std::string& Path, const std::vector<uint16_t>& Pixels, int Width, int Height) {
  if (!fixture::WritePng565(Path, Pixels.data(), Width, Height)) {
    std::cerr << Path << ": not written\n";
    return false;
  }
  std::cout << Path << " written\n";
  return true;
}

}  // namespace screens
