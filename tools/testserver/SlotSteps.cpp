#include "SlotSteps.h"

#include <memory>

#include "GameServer.h"

namespace testserver {
namespace {

std::string U16(uint32_t v) {
  return {char(v), char(v >> 8)};
}

std::string Board() {
  std::string m{84, 1};
  for (uint8_t n = 1; n <= 20; ++n) {
    // Entry 1 and board slot 5 swap places so the prize sits in slot 5.
    const uint8_t slot = n == 1 ? kSlotPrizeBoardSlot : n == kSlotPrizeBoardSlot ? 1 : n;
    m += U16(n) + char(1) + char(slot);
  }
  return m;
}

}  // namespace

std::vector<std::string> SlotAnswer(const std::string& Request, uint16_t& Coins) {
  if (Request.size() < 2 || uint8_t(Request[0]) != 84) return {};
  switch (uint8_t(Request[1])) {
    case 5:
      return {std::string{84, 4}, Board(), std::string{84, 6} + U16(Coins)};
    case 4:
      if (Request.size() < 3) return {};
      Coins = uint16_t(Coins + uint8_t(Request[2]));
      return {std::string{84, 6} + U16(Coins)};
    case 2:
    case 3:
      return {std::string{84, 3, 1},
              std::string{84, 2, char(kSlotPrizeBoardSlot)} + U16(kSlotPrize) + char(1) + char(1) + char(1) +
                  char(kSlotPrizeCarriedSlot)};
    default:
      return {};
  }
}

std::string SlotLine(const std::string& Request) {
  if (Request.size() < 2) return "?";
  std::string line = std::to_string(uint8_t(Request[0])) + "/" + std::to_string(uint8_t(Request[1]));
  if (uint8_t(Request[1]) == 4 && Request.size() >= 3) line += " buy coins " + std::to_string(uint8_t(Request[2]));
  return line;
}

void AddSlotSteps(GameServer& Server, std::function<void(const std::string&)> Log) {
  auto coins = std::make_shared<uint16_t>(0);
  const auto step = [Log, coins](GameServer& s, const std::string& payload) {
    if (Log) Log(SlotLine(payload));
    for (const std::string& m : SlotAnswer(payload, *coins)) s.Send(m);
  };
  for (uint8_t sub : {1, 2, 3, 4, 5, 6}) Server.On(84, sub, step);
}

}  // namespace testserver
