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

#include "ScreenHarness.h"
#include "ServerWalk.h"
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

namespace {

constexpr int kW = 1024;
constexpr int kH = 768;

}  // namespace

std::vector<uint16_t> Walk(screens::XScreen& x, TForm1& form, platform::Platform& client,
                           testsupport::GameServerPeer& peer, bool& ok) {
  std::vector<uint16_t> shot;
  ok = screens::ConnectToPeer(form, client, peer) && ok;
  FCtrl->SetInWorld(true);
  screens::RunTicks(form, client, 500);
  // Kind 1, counter 1, amount 25.
  peer.SendFrame(std::string("\x08\x0C\x01\x01\x00\x19\x00", 7));
  ok = screens::RunTicks(form, client, 3000, [] { return MsgFlash && !MsgFlash->Messages.empty(); }) && ok;
  screens::RunTicks(form, client, 300);
  shot = x.Grab(kW, kH);
  const std::string want = B5("江湖聲望 增加 25 點");
  const bool shown = MsgFlash && !MsgFlash->Messages.empty() && MsgFlash->Messages[0].Text == want;
  std::cout << "notice " << (shown ? "shown" : "missing") << "\n";
  if (!shown) {
    std::cout << "  connected " << int(FCtrl->Connected) << ", notices "
              << (MsgFlash ? MsgFlash->Messages.size() : 0) << "\n";
  }
  ok = shown && ok;
  return shot;
}

int main(int argc, char** argv) {
  return screens::RunPeerShot(argc, argv, "gain_screenshot", Walk);
}
