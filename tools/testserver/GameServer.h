#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/GameServerPeer.h"

namespace testserver {

// The game server: greets each new connection with 1/9, logs every payload the client sends and
// answers it with the reply step registered for its family and sub-code. Each concern (login,
// character creation, the world) registers its own steps.
class GameServer {
 public:
  // Gets the payload (family byte first); sends its answers with Send.
  using ReplyStep = std::function<void(GameServer&, const std::string& payload)>;
  using LogLine = std::function<void(const std::string& line)>;

  // log gets the decoded line of every payload (secrets masked); raw, when set, its exact hex.
  GameServer(LogLine log, LogLine raw = {});
  ~GameServer();
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  uint16_t Port() { return peer_.Port(); }
  void On(uint8_t family, uint8_t sub, ReplyStep step);
  // Runs step after the one already registered for the family and sub-code (if any).
  void After(uint8_t family, uint8_t sub, ReplyStep step);
  // Runs step after the others of 95/4 when it is the world entry's (Open 0); the pass button's
  // 95/4 (Open 1) asks for the pass alone.
  void AfterWorldEntry(ReplyStep step);
  // Sends one whole message (family byte first); false when no client is connected.
  bool Send(const std::string& message) { return peer_.SendFrame(message); }
  // Closes the line to the client; a new connection is greeted as the first was.
  void Drop() { peer_.CloseClient(); }
  // Runs step on the server's own thread once Ms have passed, or every Ms (within about 50 ms);
  // what is still waiting when the server ends never runs.
  using TimedStep = std::function<void(GameServer&)>;
  void Later(uint32_t Ms, TimedStep step);
  void Every(uint32_t Ms, TimedStep step);

  uint8_t ServerNumber = 1;
  uint8_t LineNumber = 1;

 private:
  void OnPayload(const std::string& payload);
  void GreetLoop();
  void RunDueTimers();

  struct Timer {
    std::chrono::steady_clock::time_point due;
    uint32_t periodMs = 0;  // 0: once
    TimedStep step;
  };

  std::mutex mutex_;
  std::map<std::pair<uint8_t, uint8_t>, ReplyStep> steps_;
  std::vector<Timer> timers_;
  LogLine log_;
  LogLine raw_;
  std::atomic<bool> stop_{false};
  testsupport::GameServerPeer peer_;
  std::thread greeter_;
};

// 95/4 with Open 0: the client has entered the world.
bool IsWorldEntry(const std::string& payload);

// Hex of bytes, two digits each, separated by blanks.
std::string Hex(const std::string& bytes);

}  // namespace testserver
