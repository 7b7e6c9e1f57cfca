// The share of one core the client takes in the world among a crowd of other players from the test
// server peer: first standing, then walking (each gets a walk order every three seconds, as the
// test server's "crowd N" sends them), through the real message loop and frame timer. CPU time of
// the whole process over wall time. Meant to run under Xvfb (tools/crowd_cpu.sh).
// Usage: crowd_cpu <sample folder> [players (200)] [seconds per measure (20)]
// Prints one line: CROWD_CPU players=<n> seconds=<s> standing=<% of a core> walking=<% of a core>
// (with 0 players only the player alone, standing: the crowd's baseline)
#include <time.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <iostream>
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

double ProcessCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// The program's message loop for Ms milliseconds, with Each after every turn.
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

// Percent of one core over Seconds of the loop.
double Measure(TForm1& Form, platform::Platform& Platform, int Seconds,
               const std::function<void()>& Each = {}) {
  const double cpu = ProcessCpuSeconds();
  const auto start = Steady::now();
  Loop(Form, Platform, Seconds * 1000, Each);
  const double wall = std::chrono::duration<double>(Steady::now() - start).count();
  return 100.0 * (ProcessCpuSeconds() - cpu) / wall;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: crowd_cpu <sample folder> [players] [seconds]\n";
    return 2;
  }
  const int players = argc > 2 ? std::stoi(argv[2]) : 200;
  const int seconds = argc > 3 ? std::stoi(argv[3]) : 20;
  screens::XScreen x;
  auto platform = screens::OpenClient(x, "crowd_cpu", argv[1]);
  if (!platform) return 1;
  testsupport::GameServerPeer peer;
  TForm1 form(*platform);
  const auto closeClient = [&form](int Code) {
    SendGate = 0;
    form.CloseConfirmed = true;  // nobody answers the closing question over the world
    form.Close();
    return Code;
  };
  form.FormCreate();
  form.WaitForLoadingThread();
  bool ok = screens::EnterWorldThroughPeer(form, *platform, peer, kOwnId, kMap, kX, kY);
  testserver::Crowd crowd(players, kMap, kX, kY);
  for (const std::string& m : crowd.Arrivals()) peer.SendFrame(m);
  ok &= screens::Check(screens::RunTicks(form, *platform, 10000, [&] { return PlayersOnMap() == players; }),
                       std::to_string(players) + " players appear");
  if (!ok) {
    for (const std::string& line : Memo1.Lines()) std::cout << "  memo: " << line << "\n";
    return closeClient(1);
  }
  Loop(form, *platform, 2000);  // figures and pictures loaded
  const double standing = Measure(form, *platform, seconds);
  if (players == 0) {
    // The player alone: the baseline of the crowd's figures; nobody walks.
    std::printf("CROWD_CPU players=0 seconds=%d standing=%.1f\n", seconds, standing);
    std::fflush(stdout);
    return closeClient(0);
  }
  auto next = Steady::now();
  const double walking = Measure(form, *platform, seconds, [&] {
    if (Steady::now() < next) return;
    next += std::chrono::seconds(3);
    for (const std::string& m : crowd.Walks()) peer.SendFrame(m);
  });
  std::printf("CROWD_CPU players=%d seconds=%d standing=%.1f walking=%.1f\n", players, seconds, standing,
              walking);
  std::fflush(stdout);
  return closeClient(0);
}
