/*
 * Plays the server's side of auto-play in message family 65 and builds the messages behind three
 * typed commands. AddCheatSteps registers handlers, two of which share a flag that limits the
 * settings prompt to once per login. CheatCommand parses a line, calls the matching builder and
 * leaves the sending to its caller.
 */
#include "CheatSteps.h"

#include <memory>
#include <sstream>

#include "GameServer.h"
#include "net/PayloadCodec.h"

namespace testserver {

namespace {

using C = TPayloadCodec;

std::string Head(uint8_t Sub) {
  return std::string(1, char(65)) + char(Sub);
}

}  // namespace

std::string CheatStop(uint8_t Reason, const std::string& Killer) {
  std::string m = Head(1) + char(Reason);
  // Reason 2 with "Wu" gives 65, 1, 2, 2, 'W', 'u'; for other reasons the name is dropped and the
  // message ends after three bytes.
  if (Reason == 1 || Reason == 2) m += char(uint8_t(Killer.size())) + Killer;
  return m;
}

std::string CheatItemUsed(uint16_t ItemId, uint8_t Count) {
  return Head(3) + char(1) + C::WriteU16(ItemId) + char(Count);
}

std::string CheatReserveUsed(uint8_t Which, int32_t Amount) {
  return Head(3) + char(4) + char(Which) + C::WriteI32(Amount);
}

void AddCheatSteps(GameServer& Server) {
  // Both handlers copy this pointer, so they see one flag that lives as long as they do. A login
  // (1/1) clears it, and the first 17/0 after that sets it.
  auto asked = std::make_shared<bool>(false);
  Server.After(1, 1, [asked](GameServer&, const std::string&) { *asked = false; });
  Server.After(17, 0, [asked](GameServer& s, const std::string&) {
    if (*asked) return;
    *asked = true;
    s.Send(Head(2));
  });
  Server.On(65, 1, [](GameServer& s, const std::string& payload) {
    if (payload.size() >= 3 && payload[2] == 1) s.Send(Head(4) + C::WriteI32(600));
  });
}

bool CheatCommand(const std::string& Line, std::string& Message, std::string& Error) {
  std::istringstream words(Line);
  std::string verb;
  words >> verb;
  if (verb == "autostop") {
    int reason = 0;
    std::string name;
    // The range keeps the later cast to one byte lossless. The name is optional and stays empty
    // when it is not typed.
    if (!(words >> reason) || reason < 0 || reason > 255) {
      Error = "autostop reason [name]";
      return true;
    }
    words >> name;
    Message = CheatStop(uint8_t(reason), name);
    return true;
  }
  if (verb == "autouse") {
    int item = 0, count = 1;
    if (!(words >> item >> count)) {
      Error = "autouse item count";
      return true;
    }
    Message = CheatItemUsed(uint16_t(item), uint8_t(count));
    return true;
  }
  if (verb == "autoreserve") {
    int which = 0, amount = 0;
    if (!(words >> which >> amount) || (which != 25 && which != 26)) {
      Error = "autoreserve 25|26 amount";
      return true;
    }
    Message = CheatReserveUsed(uint8_t(which), amount);
    return true;
  }
  return false;
}

}  // namespace testserver
