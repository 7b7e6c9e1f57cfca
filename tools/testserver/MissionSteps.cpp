/*
 * Gives the walker a set of missions at world entry and answers the requests to delete a mission
 * or reset a dungeon's count. The builders return finished byte strings, and AddMissionSteps ties
 * WalkerMissions, ResetTokens and MissionAnswer to the server. No state is kept: an answer is made
 * from the request's own bytes.
 */
#include "MissionSteps.h"

#include <cstdint>
#include <cstring>

#include "GameServer.h"

namespace testserver {
namespace {

// Low byte first: 10001 is 0x2711 and goes out as 11 27.
std::string U16(uint16_t v) {
  return {char(v), char(v >> 8)};
}

// One 24/6 record: slot, mission, step, three goal counts, failed.
std::string Slot(uint8_t slot, uint16_t mission, uint8_t step, uint8_t goal1) {
  return std::string(1, char(slot)) + U16(mission) + std::string{char(step), char(goal1), 0, 0, 0};
}

}  // namespace

std::vector<std::string> WalkerMissions() {
  // Braces matter: std::string{24, 6} is the two bytes 24 and 6, while parentheses would give 24
  // copies of byte 6. U16(2) is the record count and must match the Slot calls.
  return {std::string{24, 6} + U16(2) + Slot(1, 10001, 1, 0) + Slot(2, 10002, 2, 2),
          std::string{24, 15, 1} + U16(10003) + std::string(1, '\1')};
}

std::string MissionTaken(uint16_t Id) {
  return std::string{24, 18} + U16(Id);
}

std::string MissionAdded(uint16_t Id) {
  return std::string{24, 1} + U16(Id) + char(2);
}

// The start time goes out as the double's eight bytes in memory order, after the id and the
// minutes.
std::string MissionClock(uint16_t Id, uint16_t Minutes, double Start) {
  char stamp[sizeof Start];
  std::memcpy(stamp, &Start, sizeof Start);
  return std::string{24, 9} + U16(Id) + U16(Minutes) + std::string(stamp, sizeof stamp);
}

std::string ResetTokens() {
  // A carried thing takes 40 bytes: the item number from byte 0, low byte first, and the count in
  // byte 2.
  std::string item(40, '\0');
  item[0] = char(37);
  item[2] = char(2);
  std::string r{23, 6};
  r += item;
  return r;
}

std::vector<std::string> MissionAnswer(const std::string& Request) {
  if (Request.size() < 2) return {};
  const uint8_t family = uint8_t(Request[0]), sub = uint8_t(Request[1]);
  // The id is copied as it came, without decoding. A request that is too short falls through to
  // the empty answer.
  if (family == 24 && sub == 3 && Request.size() >= 5) return {std::string{24, 4} + Request.substr(2, 2)};
  // The count first: 23/57 byte 13 refreshes the reset window's list from it.
  if (family == 23 && sub == 77 && Request.size() >= 5)
    return {std::string{24, 16, 1} + Request.substr(3, 2) + std::string(1, '\0'), std::string{23, 57, 13}};
  return {};
}

void AddMissionSteps(GameServer& Server) {
  Server.AfterWorldEntry([](GameServer& s, const std::string&) {
    for (const std::string& m : WalkerMissions()) s.Send(m);
    s.Send(ResetTokens());
  });
  for (const auto& [family, sub] : {std::pair<uint8_t, uint8_t>{24, 3}, {23, 77}})
    Server.On(family, sub, [](GameServer& s, const std::string& payload) {
      for (const std::string& m : MissionAnswer(payload)) s.Send(m);
    });
}

}  // namespace testserver
