// Local game server: prints its port, then one line per request the client sends
// ("family/sub name: fields | hex", secrets masked) until interrupted.
// Commands on standard input send messages to the client (payload with its family byte first):
//   send 080C0101001900   a message given in hex (here 8/12: counter 1 gained 25)
//   send 177C / send 0F26  the server's item warning 23/124 and general warning 15/38
//   sendfile Server/BlissBagPage1.bin   a message read from a file (the table packer's lucky-bag pages)
#include <csignal>
#include <cstdio>
#include <fstream>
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

bool FromHex(const std::string& hex, std::string& out) {
  out.clear();
  if (hex.size() % 2 != 0) return false;
  for (size_t i = 0; i < hex.size(); i += 2) {
    const std::string pair = hex.substr(i, 2);
    if (pair.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
    out += static_cast<char>(std::stoi(pair, nullptr, 16));
  }
  return true;
}

// One command line: the message it names, or an empty text with the reason in error.
std::string CommandMessage(const std::string& line, std::string& error) {
  std::istringstream words(line);
  std::string verb, argument, message;
  words >> verb >> argument;
  if (verb == "send") {
    if (!FromHex(argument, message) || message.size() < 2)
      error = "send: not a hex message of two bytes or more";
    return message;
  }
  if (verb == "sendfile") {
    std::ifstream in(argument, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    message = bytes.str();
    if (!in || message.size() < 2 || message.size() > 0xFFFF)
      error = "sendfile: cannot read a message from " + argument;
    return message;
  }
  error = "commands: send <hex> | sendfile <path>";
  return {};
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
      std::string error;
      const std::string message = CommandMessage(line, error);
      std::lock_guard lock(out);
      if (!error.empty()) {
        std::cout << error << std::endl;
      } else {
        std::cout << (peer.SendFrame(message) ? "sent " : "not sent (no client) ") << message.size()
                  << " bytes" << std::endl;
      }
    }
  });
  commands.detach();
  while (!gStop) {
    log.WaitForLines(log.Lines().size() + 1, std::chrono::milliseconds(200));
  }
  return 0;
}
