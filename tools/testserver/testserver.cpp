// Local game server: prints its port, then one line per request the client sends
// ("family/sub name: fields | hex", secrets masked) until interrupted. A line "F/S" typed on its
// standard input sends the client the two-byte message F/S (15/38 and 23/124 are the server's
// general and item warnings).
#include <csignal>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include "support/GameServerPeer.h"
#include "support/RequestLog.h"

namespace {

volatile std::sig_atomic_t gStop = 0;

void OnSignal(int) {
  gStop = 1;
}

// "F/S" with both numbers 0..255: the message's two bytes.
bool ParseMessage(const std::string& line, std::string& payload) {
  std::istringstream in(line);
  int family = -1, sub = -1;
  char slash = 0;
  if (!(in >> family >> slash >> sub) || slash != '/' || family < 0 || family > 255 || sub < 0 || sub > 255)
    return false;
  payload = {static_cast<char>(family), static_cast<char>(sub)};
  return true;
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
  std::thread([&peer, &out] {
    for (std::string line; std::getline(std::cin, line);) {
      std::string payload;
      const bool sent = ParseMessage(line, payload) && peer.SendFrame(payload);
      std::lock_guard lock(out);
      std::cout << (sent ? "sent " : "not sent: ") << line << std::endl;
    }
  }).detach();
  while (!gStop) {
    log.WaitForLines(log.Lines().size() + 1, std::chrono::milliseconds(200));
  }
  return 0;
}
