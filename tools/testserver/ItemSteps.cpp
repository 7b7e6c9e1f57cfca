/*
 * Builds the walker's item messages and answers item requests from the slots they name; no stock
 * is kept, so a reply does not depend on earlier requests. AddItemSteps registers the four request
 * codes, has ItemAnswer build the reply, and takes an empty string as no answer.
 */
#include "ItemSteps.h"

#include <cstdint>

#include "GameServer.h"

namespace testserver {
namespace {

std::string Wire(uint16_t id, uint8_t count, uint8_t bind = 0) {
  std::string w(40, '\0');
  w[0] = char(id);
  w[1] = char(id >> 8);
  w[2] = char(count);
  w[3] = char(100);  // durability 100 of 100
  w[5] = char(100);
  w[21] = char(bind);
  return w;
}

std::string Message(uint8_t sub, const std::string& payload) {
  return std::string{char(23), char(sub)} + payload;
}

// The request's field bytes after family and sub-code; empty when it has fewer than N.
std::string Fields(const std::string& payload, size_t n) {
  // Bytes beyond n are dropped. The calls here ask for at least two, so an empty result means a
  // short request.
  return payload.size() >= 2 + n ? payload.substr(2, n) : std::string();
}

}  // namespace

std::vector<std::string> WalkerItems() {
  // Each item entry is a position byte and a 40-byte record, so the four slots of 23/5 take 164
  // bytes.
  return {Message(11, std::string(1, '\1') + Wire(11, 1)),
          Message(5, std::string(1, '\1') + Wire(31, 5) + std::string(1, '\2') + Wire(32, 1) +
                         std::string(1, '\3') + Wire(31, 3, 1) + std::string(1, '\4') + Wire(33, 1)),
          // Bag positions 1 and 2 are open.
          Message(69, std::string{1, 1, 0, 0, 0, 2, 1, 0, 0, 0})};
}

std::string ItemAnswer(const std::string& Request) {
  if (Request.size() < 2 || uint8_t(Request[0]) != 23) return {};
  switch (uint8_t(Request[1])) {
    case 10:
      if (const std::string f = Fields(Request, 3); !f.empty()) return Message(10, f);
      break;
    case 15:
      // Four bytes are required, but just the slot goes back, with a count of 1: slot 2 gives 23/9
      // with 2 1.
      if (const std::string f = Fields(Request, 4); !f.empty()) return Message(9, f.substr(0, 1) + '\1');
      break;
    case 11:
      if (const std::string f = Fields(Request, 2); !f.empty()) return Message(17, f);
      break;
    case 12:
      if (const std::string f = Fields(Request, 3); !f.empty()) return Message(16, f);
      break;
    default:
      break;
  }
  return {};
}

std::string UseResult() {
  return Message(15, {});
}

void AddItemSteps(GameServer& Server) {
  for (uint8_t sub : {10, 15, 11, 12})
    Server.On(23, sub, [sub](GameServer& s, const std::string& payload) {
      const std::string answer = ItemAnswer(payload);
      if (answer.empty()) return;
      s.Send(answer);
      // Follows the 23/9 and is skipped, through the return above, when the use got no answer.
      if (sub == 15) s.Send(UseResult());
    });
}

}  // namespace testserver
