// Local test server for developers and end-to-end runs, all on 127.0.0.1 on ephemeral ports: the
// server list over HTTP, the status feed, and a game server that greets with 1/9, accepts a login
// and logs every request ("family/sub name: fields | hex", secrets masked) until interrupted.
//
//   testserver [--setup-ini PATH] [--raw-log PATH]
//
// --setup-ini writes a Setup.ini that points a client's program folder at this server (marked
// TestServer=1, so scripts know it is no real server's). --raw-log appends the exact hex of every
// request, secrets included: for tests with made-up accounts only.
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>

#include "GameServer.h"
#include "LoginSteps.h"
#include "ServerList.h"

namespace {

volatile std::sig_atomic_t gStop = 0;

void OnSignal(int) {
  gStop = 1;
}

bool WriteSetupIni(const std::string& path, const testserver::ListAndFeed& list, uint16_t gamePort) {
  const std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << "[System]\r\n"
        << "TestServer=1\r\n"
        << "ServerListAddress=" << list.ListUrl() << "\r\n"
        << "LightAddress=127.0.0.1\r\n"
        << "LightPort=" << list.FeedPort() << "\r\n"
        << "GamePort=" << gamePort << "\r\n";
    if (!out) return false;
  }
  return std::rename(temp.c_str(), path.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string setupIni, rawLog;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--setup-ini") {
      setupIni = argv[i + 1];
    } else if (option == "--raw-log") {
      rawLog = argv[i + 1];
    } else {
      std::cerr << "unknown option " << option << std::endl;
      return 2;
    }
  }
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  std::mutex out;
  auto print = [&](const std::string& line) {
    std::lock_guard lock(out);
    std::cout << line << std::endl;
  };
  std::ofstream raw;
  if (!rawLog.empty()) raw.open(rawLog, std::ios::app);
  testserver::GameServer::LogLine rawLine;
  if (raw.is_open()) {
    rawLine = [&](const std::string& hex) {
      std::lock_guard lock(out);
      raw << hex << std::endl;
    };
  }

  testserver::ListAndFeed list(testserver::DefaultServers());
  testserver::GameServer game(print, rawLine);
  testserver::AddLoginSteps(game);

  print("server list " + list.ListUrl());
  print("status feed 127.0.0.1:" + std::to_string(list.FeedPort()));
  print("game server 127.0.0.1:" + std::to_string(game.Port()));
  if (!setupIni.empty() && !WriteSetupIni(setupIni, list, game.Port())) {
    std::cerr << "cannot write " << setupIni << std::endl;
    return 1;
  }
  while (!gStop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  return 0;
}
