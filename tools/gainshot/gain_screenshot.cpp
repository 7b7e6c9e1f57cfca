// Starts the client on the sample program folder through the real window (SDL), connects it to the
// test server peer, enters the world and lets the server send message 8/12: the sample's counter 1
// ("江湖聲望") gained 25. Grabs what the X server shows while the notice rises. Meant to run under
// Xvfb (see screenshot.sh). Exits with 1 when the notice is not the expected one.
// Usage: gain_screenshot <sample folder> <out.png>
#include <chrono>
#include <functional>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "net/FConnect.h"
#include "platform/Platform.h"
#include "platform/TcpSocket.h"
#include "runtime/Big5Text.h"
#include "runtime/MemoLines.h"
#include "shell/FCtrl.h"
#include "shell/Form1.h"
#include "support/GameServerPeer.h"
#include "text/PngWriter.h"
#include "widgets/CY_MsgFlash.h"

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

// Runs the frame loop's ticks until done() holds or ms have passed; true when done() held.
bool RunTicks(TForm1& form, platform::Platform& p, int ms, const std::function<bool()>& done = {}) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    platform::InputEvent event;
    while (p.events->PollEvent(event)) form.HandleEvent(event);
    platform::TcpSocket::PollAll();  // the socket events the program's message loop would deliver
    form.DXTimer1Timer();
    if (done && done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(17));
  }
  return !done;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: gain_screenshot <sample folder> <out.png>\n";
    return 2;
  }
  Display* x = XOpenDisplay(nullptr);
  auto platform = platform::CreateSdlPlatform();
  if (!x || !platform) {
    std::cerr << "gain_screenshot: no display (run it under Xvfb)\n";
    return 1;
  }
  platform->programFolder = std::string(argv[1]) + "/";
  std::vector<uint16_t> shot;
  bool ok = true;
  {
    testsupport::GameServerPeer peer;
    TForm1 form(*platform);
    form.FormCreate();
    form.WaitForLoadingThread();
    SendGate = 1;  // the server list opens it with the socket when the player picks a server
    form.GameLink.Open("127.0.0.1", peer.Port());
    ok = RunTicks(form, *platform, 3000, [] { return FCtrl->Connected == 1; }) && ok;
    FCtrl->SetInWorld(true);
    RunTicks(form, *platform, 500);
    // Kind 1, counter 1, amount 25.
    peer.SendFrame(std::string("\x08\x0C\x01\x01\x00\x19\x00", 7));
    ok = RunTicks(form, *platform, 3000, [] { return MsgFlash && !MsgFlash->Messages.empty(); }) && ok;
    RunTicks(form, *platform, 300);
    shot = Grab(x);
    const std::string want = B5("江湖聲望 增加 25 點");
    const bool shown = MsgFlash && !MsgFlash->Messages.empty() && MsgFlash->Messages[0].Text == want;
    std::cout << "notice " << (shown ? "shown" : "missing") << "\n";
    if (!shown) {
      std::cout << "  connected " << int(FCtrl->Connected) << ", notices "
                << (MsgFlash ? MsgFlash->Messages.size() : 0) << "\n";
      for (const std::string& line : Memo1.Lines()) std::cout << "  memo: " << line << "\n";
    }
    ok = shown && ok;
    SendGate = 0;
    form.Close();
  }
  XCloseDisplay(x);
  if (!fixture::WritePng565(argv[2], shot.data(), kW, kH)) return 1;
  std::cout << argv[2] << " written\n";
  return ok ? 0 : 1;
}
