#include "OptionSteps.h"

#include <sstream>

#include "GameServer.h"

namespace testserver {

std::string OptionSwitches(bool Pk, bool Join, uint8_t AutoReconnect) {
  return std::string{char(33), char(2), char(Pk), char(Join), char(AutoReconnect)};
}

std::string ClosingMessage(uint8_t Reason) {
  return std::string{char(0), char(Reason), char(0)};
}

bool OptionCommand(GameServer& Server, const std::string& Line, std::string& Reply) {
  std::istringstream in(Line);
  std::string verb;
  in >> verb;
  if (verb != "drop") return false;
  int reason = -1;
  if (in >> reason) {
    if (reason < 0 || reason > 255) {
      Reply = "a reason is 0..255";
      return true;
    }
    Server.Send(ClosingMessage(uint8_t(reason)));
  }
  Server.Drop();
  Reply = reason >= 0 ? "closing message " + std::to_string(reason) + " sent, line dropped" : "line dropped";
  return true;
}

}  // namespace testserver
