// Local game server: prints its port, then one line per request the client sends
// ("family/sub name: fields | hex", secrets masked) until interrupted. Lines on its input send
// messages to the client ("send 16 1 7", see support/ServerCommands.h).
#include <csignal>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>

#include "support/GameServerPeer.h"
#include "support/RequestLog.h"
#include "support/ServerCommands.h"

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
  std::thread commands([&] {
    std::string line;
    while (!gStop && std::getline(std::cin, line)) {
      const auto message = testsupport::ParseServerCommand(line);
      const bool sent = message && peer.SendFrame(*message);
      std::lock_guard lock(out);
      std::cout << (sent ? "sent: " : "not sent: ") << line << std::endl;
    }
  });
  commands.detach();
  while (!gStop) {
    log.WaitForLines(log.Lines().size() + 1, std::chrono::milliseconds(200));
  }
  return 0;
}
