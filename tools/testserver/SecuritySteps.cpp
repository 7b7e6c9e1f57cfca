/*
 * Plays the server's side of the trade code exchange. The handlers for storing and comparing share
 * one kept code, while the others send fixed replies whatever the payload holds. SecurityCommand
 * builds messages of the same family from a typed line, without touching the kept code.
 */
#include "SecuritySteps.h"

#include <memory>
#include <mutex>
#include <sstream>
#include <string>

#include "GameServer.h"

namespace testserver {

namespace {

// Security(3, {3, 1}) gives the bytes 0A 03 03 01; without arguments the message is just its
// two-byte header.
std::string Security(uint8_t sub, std::initializer_list<uint8_t> bytes = {}) {
  std::string message{'\x0A', static_cast<char>(sub)};
  for (uint8_t b : bytes) message += static_cast<char>(b);
  return message;
}

// The one trade code this server keeps, shared by the steps.
struct TradeCode {
  std::mutex mutex;
  std::string code;
};

// A byte argument 0..255; false for anything else.
bool ReadByte(std::istringstream& words, uint8_t& value) {
  // Read as an int because extracting into a uint8_t would take a single character, turning "7"
  // into 55. On failure value keeps what it had.
  int n = -1;
  if (!(words >> n) || n < 0 || n > 255) return false;
  value = static_cast<uint8_t>(n);
  return true;
}

}  // namespace

void AddSecuritySteps(GameServer& server) {
  // The handlers' copies of this pointer keep the code alive after the function returns.
  auto kept = std::make_shared<TradeCode>();
  server.On(10, 1, [kept](GameServer& s, const std::string& payload) {
    {
      // The lock ends with this block, so it is not held while sending.
      std::lock_guard lock(kept->mutex);
      kept->code = payload.substr(2);
    }
    s.Send(Security(3, {1}));
  });
  server.On(10, 2, [kept](GameServer& s, const std::string& payload) {
    bool same = false;
    {
      std::lock_guard lock(kept->mutex);
      // An empty kept code matches nothing, so a check before any code was set answers 0.
      same = !kept->code.empty() && payload.substr(2) == kept->code;
    }
    s.Send(Security(3, {3, static_cast<uint8_t>(same ? 1 : 0)}));
  });
  server.On(10, 3, [](GameServer& s, const std::string&) { s.Send(Security(1)); });
  server.On(10, 4, [](GameServer& s, const std::string&) { s.Send(Security(3, {2, 2})); });
  server.On(10, 5, [](GameServer& s, const std::string&) { s.Send(Security(3, {2, 1})); });
  server.On(10, 7, [](GameServer& s, const std::string&) { s.Send(Security(3, {3, 1})); });
}

bool SecurityCommand(const std::string& line, std::string& message, std::string& error) {
  std::istringstream words(line);
  std::string verb, what;
  words >> verb;
  uint8_t a = 0, b = 0;
  if (verb == "darkcode") {
    if (ReadByte(words, a)) {
      message = Security(4, {a});
    } else {
      error = "darkcode <mode 0..255>";
    }
    return true;
  }
  if (verb != "tradecode") return false;
  words >> what;
  if (what == "open") {
    message = Security(1);
  } else if (what == "input" && ReadByte(words, a)) {
    message = Security(2, {a});
  } else if (what == "result" && ReadByte(words, a)) {
    // A missing or unreadable value counts as 0: "tradecode result 3" sends 0A 03 03 00.
    message = Security(3, {a, static_cast<uint8_t>(ReadByte(words, b) ? b : 0)});
  } else {
    error = "tradecode open | tradecode input <mode> | tradecode result <kind> [value]";
  }
  return true;
}

}  // namespace testserver
