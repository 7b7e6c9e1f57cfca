// Starts the client on the sample program folder through the real window (SDL), grabs what the X
// server shows while the agreement is up, clicks its accept button with synthetic mouse input and
// grabs again. Meant to run under Xvfb (see screenshot.sh); writes the two frames as PNG and says
// whether the server-list download started.
// Usage: agree_screenshot <sample folder> <shown.png> <accepted.png>
#include <chrono>
#include <iostream>
#include <memory>
#include <thread>
#include <vector>

#include "platform/Platform.h"
#include "shell/ConfigManage.h"
#include "shell/Form1.h"
#include "shell/GameFormTable.h"
#include "shell/ft_Agree.h"
#include "text/PngWriter.h"
#include "widgets/Se_Button.h"

// After the client's headers: Xlib defines macros such as None.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

constexpr int kW = 1024;
constexpr int kH = 768;

std::vector<uint16_t> Grab(Display* x) {
  std::vector<uint16_t> out(size_t(kW) * kH, 0);
  XImage* image = XGetImage(x, DefaultRootWindow(x), 0, 0, kW, kH, AllPlanes, ZPixmap);
  if (!image) return out;
  for (int y = 0; y < kH; ++y) {
    for (int px = 0; px < kW; ++px) {
      const unsigned long v = XGetPixel(image, px, y);
      const unsigned r = (v >> 16) & 0xFF, g = (v >> 8) & 0xFF, b = v & 0xFF;
      out[size_t(y) * kW + px] = uint16_t((r >> 3) << 11 | (g >> 2) << 5 | b >> 3);
    }
  }
  XDestroyImage(image);
  return out;
}

// Runs the frame loop's ticks for a while, handling the window's own events.
void RunTicks(TForm1& form, platform::Platform& p, int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    platform::InputEvent event;
    while (p.events->PollEvent(event)) form.HandleEvent(event);
    form.DXTimer1Timer();
    std::this_thread::sleep_for(std::chrono::milliseconds(17));
  }
}

void Mouse(TForm1& form, platform::EventKind kind, int x, int y) {
  platform::InputEvent event;
  event.kind = kind;
  event.x = x;
  event.y = y;
  event.button = platform::MouseButton::Left;
  form.HandleEvent(event);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: agree_screenshot <sample folder> <shown.png> <accepted.png>\n";
    return 2;
  }
  Display* x = XOpenDisplay(nullptr);
  auto platform = platform::CreateSdlPlatform();
  if (!x || !platform) {
    std::cerr << "agree_screenshot: no display (run it under Xvfb)\n";
    return 1;
  }
  platform->programFolder = std::string(argv[1]) + "/";
  bool downloadStarted = false;
  std::vector<uint16_t> shown, accepted;
  {
    TForm1 form(*platform);
    form.FormCreate();
    form.WaitForLoadingThread();
    // Without the server list's own download wired, the seam only records that it was reached.
    if (!GameFormSeams.StartServerListDownload)
      GameFormSeams.StartServerListDownload = [&] { downloadStarted = true; };
    RunTicks(form, *platform, 1500);
    if (!ft_Agree || !ft_Agree->Visible) {
      std::cerr << "agree_screenshot: the agreement is not shown\n";
      return 1;
    }
    shown = Grab(x);
    const TPoint at = ft_Agree->AcceptButton->GetAbsolutePos();
    const int cx = at.X + ft_Agree->AcceptButton->Width / 2, cy = at.Y + ft_Agree->AcceptButton->Height / 2;
    Mouse(form, platform::EventKind::MouseMove, cx, cy);
    RunTicks(form, *platform, 100);
    Mouse(form, platform::EventKind::MouseDown, cx, cy);
    RunTicks(form, *platform, 100);
    Mouse(form, platform::EventKind::MouseUp, cx, cy);
    RunTicks(form, *platform, 1500);
    accepted = Grab(x);
    std::cout << "agreement " << (ft_Agree->Visible ? "still shown" : "accepted") << ", ReadAgree "
              << (ConfigManage ? ConfigManage->ReadAgree : -1) << "\n";
    form.Close();
  }
  XCloseDisplay(x);
  if (downloadStarted) std::cout << "server-list download started\n";
  if (!fixture::WritePng565(argv[2], shown.data(), kW, kH) ||
      !fixture::WritePng565(argv[3], accepted.data(), kW, kH))
    return 1;
  std::cout << argv[2] << " and " << argv[3] << " written\n";
  return 0;
}
