// Local test server for developers and end-to-end runs, all on 127.0.0.1 on ephemeral ports: the
// server list over HTTP, the status feed, and a game server that greets with 1/9, accepts a login,
// leads the account through character creation (the name "Taken" is taken, names with "GM" are
// forbidden) and logs every request ("family/sub name: fields | hex", secrets masked) until
// interrupted; it also answers the IP lock wizard's 78/1 to 78/3.
//
//   testserver [--setup-ini PATH] [--raw-log PATH]
//
// --setup-ini writes a Setup.ini that points a client's program folder at this server (marked
// TestServer=1, so scripts know it is no real server's). --raw-log appends the exact hex of every
// request, secrets included: for tests with made-up accounts only.
// Commands on standard input send messages to the client (payload with its family byte first):
//   send 080C0101001900   a message given in hex (here 8/12: counter 1 gained 25)
//   send 177C / send 0F26  the server's item warning 23/124 and general warning 15/38
//   sendfile Server/BlissBagPage1.bin   a message read from a file (the table packer's lucky-bag pages)
//   crowd 30   30 other players appear around (400, 400) of map 1002 and walk every three seconds
//   crowd 30 10   the same, the last 10 announced by their records alone (no position message 7)
//   leave      one of them leaves the game (1/1)
//   tradecode open | tradecode input 1 | tradecode result 2 1 | darkcode 0
//                         open the trade code windows (10/1, 10/2), report a result (10/3) or ask
//                         for the secondary code (10/4); the answers to the codes are SecuritySteps'
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include "CreationSteps.h"
#include "CrowdSteps.h"
#include "GameServer.h"
#include "IpLockSteps.h"
#include "LoginSteps.h"
#include "SecuritySteps.h"
#include "ServerList.h"
#include "WorldSteps.h"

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
  if (testserver::SecurityCommand(line, message, error)) return message;
  error =
      "commands: send <hex> | sendfile <path> | tradecode ... | darkcode <mode> | crowd <n> [<records only>] "
      "| leave";
  return {};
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
  testserver::CreationSteps creation;  // outlives the server that calls it
  testserver::GameServer game(print, rawLine);
  testserver::AddLoginSteps(game);
  creation.Attach(game);
  testserver::AddIpLockSteps(game);
  testserver::AddSecuritySteps(game);
  // The account "walker" has a character and enters the world; others go to creation.
  testserver::AddWorldSteps(game, testserver::WorldCharacter{}, print);

  print("server list " + list.ListUrl());
  print("status feed 127.0.0.1:" + std::to_string(list.FeedPort()));
  print("game server 127.0.0.1:" + std::to_string(game.Port()));
  if (!setupIni.empty() && !WriteSetupIni(setupIni, list, game.Port())) {
    std::cerr << "cannot write " << setupIni << std::endl;
    return 1;
  }
  testserver::CrowdCommands crowd(game);
  std::thread commands([&] {
    std::string line;
    while (!gStop && std::getline(std::cin, line)) {
      std::string reply;
      if (crowd.Handle(line, reply)) {
        print(reply);
        continue;
      }
      std::string error;
      const std::string message = CommandMessage(line, error);
      if (!error.empty()) {
        print(error);
      } else {
        print((game.Send(message) ? "sent " : "not sent (no client) ") + std::to_string(message.size()) +
              " bytes");
      }
    }
  });
  commands.detach();
  while (!gStop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  return 0;
}
