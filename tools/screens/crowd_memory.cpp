// The memory the client holds in the world among a crowd of other players from the test server
// peer: the crowd arrives, stands, then walks (a walk order each every three seconds, as the test
// server's "crowd N" sends them) through the real message loop and frame timer, and the process's
// resident set is read from /proc at the end. The peer runs in this process; it holds little.
// Meant to run under Xvfb (tools/memory_rss.sh).
// Usage: crowd_memory <sample folder> [players (200)] [seconds walking (10)]
// Prints one line: CROWD_MEMORY players=<n> rss=<MiB> anon=<MiB> file=<MiB> peak=<MiB>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "CrowdSteps.h"
#include "ScreenHarness.h"
#include "ServerWalk.h"
#include "characters/HumManage.h"
#include "net/FConnect.h"
#include "platform/Platform.h"
#include "platform/TcpSocket.h"
#include "runtime/MemoLines.h"
#include "shell/Form1.h"
#include "support/GameServerPeer.h"

namespace {

constexpr int32_t kOwnId = 1001;
constexpr uint16_t kMap = 1002;
constexpr uint16_t kX = 400, kY = 400;
using Steady = std::chrono::steady_clock;

int PlayersOnMap() {
  int n = 0;
  for (const auto& p : HumManage->Players) n += p && p->Present;
  return n;
}

// The "kB" fields of /proc/self/status, in MiB, by name.
std::map<std::string, double> StatusMiB() {
  std::map<std::string, double> out;
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line)) {
    const size_t colon = line.find(':');
    if (colon == std::string::npos || line.find(" kB") == std::string::npos) continue;
    std::istringstream value(line.substr(colon + 1));
    double kb = 0;
    if (value >> kb) out[line.substr(0, colon)] = kb / 1024.0;
  }
  return out;
}

void Loop(TForm1& Form, platform::Platform& Platform, int Ms, const std::function<void()>& Each = {}) {
  const auto end = Steady::now() + std::chrono::milliseconds(Ms);
  platform::InputEvent event;
  while (Steady::now() < end) {
    while (Platform.events->PollEvent(event)) Form.HandleEvent(event);
    platform::TcpSocket::PollAll();
    Form.WaitForFrameEvent();
    if (Each) Each();
  }
}

void CloseWorld(TForm1& Form) {
  SendGate = 0;
  Form.CloseConfirmed = true;  // nobody answers the closing question over the world
  Form.Close();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: crowd_memory <sample folder> [players] [seconds]\n";
    return 2;
  }
  const int players = argc > 2 ? std::stoi(argv[2]) : 200;
  const int seconds = argc > 3 ? std::stoi(argv[3]) : 10;
  screens::XScreen x;
  auto platform = screens::OpenClient(x, "crowd_memory", argv[1]);
  if (!platform) return 1;
  testsupport::GameServerPeer peer;
  TForm1 form(*platform);
  form.FormCreate();
  form.WaitForLoadingThread();
  bool ok = screens::EnterWorldThroughPeer(form, *platform, peer, kOwnId, kMap, kX, kY);
  testserver::Crowd crowd(players, kMap, kX, kY);
  for (const std::string& m : crowd.Arrivals()) peer.SendFrame(m);
  ok &= screens::Check(screens::RunTicks(form, *platform, 10000, [&] { return PlayersOnMap() == players; }),
                       std::to_string(players) + " players appear");
  if (!ok) {
    for (const std::string& line : Memo1.Lines()) std::cout << "  memo: " << line << "\n";
    CloseWorld(form);
    return 1;
  }
  Loop(form, *platform, 2000);  // figures and pictures loaded
  auto next = Steady::now();
  Loop(form, *platform, seconds * 1000, [&] {
    if (Steady::now() < next) return;
    next += std::chrono::seconds(3);
    for (const std::string& m : crowd.Walks()) peer.SendFrame(m);
  });
  const auto status = StatusMiB();
  auto field = [&](const char* name) {
    const auto it = status.find(name);
    return it == status.end() ? 0.0 : it->second;
  };
  std::printf("CROWD_MEMORY players=%d rss=%.1f anon=%.1f file=%.1f peak=%.1f\n", players, field("VmRSS"),
              field("RssAnon"), field("RssFile") + field("RssShmem"), field("VmHWM"));
  std::fflush(stdout);
  CloseWorld(form);
  return 0;
}
