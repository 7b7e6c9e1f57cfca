// Local game server: prints its port, then one line per request the client sends
// ("family/sub name: fields | hex", secrets masked) until interrupted.
#include <csignal>
#include <cstdio>
#include <iostream>
#include <mutex>

#include "support/GameServerPeer.h"
#include "support/RequestLog.h"

namespace {

volatile std::sig_atomic_t gStop = 0;

void OnSignal(int) {
  gStop = 1;
}

}  // namespace

int main() {
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  testsupport::GameServerPeer peer;
  std::mutex out;
  testsupport::RequestLog log(peer, [&](const std::string& line) {
    std::lock_guard lock(out);
    std::cout << line << std::endl;
  });
  std::cout << "listening on 127.0.0.1:" << peer.Port() << std::endl;
  while (!gStop) {
    log.WaitForLines(log.Lines().size() + 1, std::chrono::milliseconds(200));
  }
  return 0;
}
