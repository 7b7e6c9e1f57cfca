/*
 * Plays the server's side of the season pass: it hands over the pass state and counters at world
 * entry and confirms purchases and rewards. AddPassSteps logs each request through PassLine and
 * then sends what WalkerPass or PassAnswer returns. What has been taken is not remembered, so the
 * same request gets the same answer again. PassCommand serves typed lines and only fills a list.
 */
#include "PassSteps.h"

#include <algorithm>

#include "GameServer.h"

namespace testserver {
namespace {

std::string U16(uint32_t v) {
  return {char(v), char(v >> 8)};
}

std::string U32(uint32_t v) {
  return U16(v & 0xFFFF) + U16(v >> 16);
}

// Reads low byte first and counts bytes past the end as 0, so PassLine can print a short request
// without checking its length.
uint32_t U32At(const std::string& s, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4 && at + i < s.size(); ++i) v |= uint32_t(uint8_t(s[at + i])) << (8 * i);
  return v;
}

// Cuts the string after the field's two bytes, so U32At finds nothing for the upper half.
uint16_t U16At(const std::string& s, size_t at) {
  return uint16_t(U32At(s.substr(0, std::min(s.size(), at + 2)), at));
}

std::string SetFlag(uint16_t Key) {
  return std::string{8, 11, 1, 0} + U16(1) + U16(Key) + char(1);
}

std::string State(uint8_t Action) {
  return std::string{char(95), 4} + U32(kPassId) + char(1) + char(Action);
}

std::string Result(uint8_t Sub) {
  return std::string{char(95), char(Sub), 1};
}

}  // namespace

std::vector<std::string> WalkerPass() {
  std::string counters{8, 10, 0};
  // The count of the counters that follow, six bytes each; it must match the list below.
  counters += U16(3);
  for (auto [id, value] : {std::pair<uint16_t, uint32_t>{kPassPointsCounter, 150},
                           {kPassScoreCounter, 60},
                           {kPassMissionCounter, 5}})
    counters += U16(id) + U32(value);
  return {State(0), counters};
}

std::string PassSwitches() {
  std::string flags(51, '\0');
  // Byte 0 stays off; the loop covers 1 to 19.
  for (size_t b = 1; b < 20; ++b) flags[b] = 1;
  flags[49] = flags[50] = 1;
  return std::string{1, 15} + flags;
}

std::vector<std::string> PassAnswer(const std::string& Request) {
  if (Request.size() < 2 || uint8_t(Request[0]) != 95) return {};
  switch (uint8_t(Request[1])) {
    case 4:
      // Only an open byte of 1 is answered here; the world entry's 0 is handled in AddPassSteps.
      if (Request.size() >= 3 && Request[2] == 1) return {State(1)};
      return {};
    case 2: {
      if (Request.size() < 8) return {};
      const uint16_t reward = U16At(Request, 6);
      // Rewards from 1000 up are those of the bought track: reward 1003 sets flag 7103, while
      // reward 3 sets the free flag 7203. The number stands after the head and the four-byte pass
      // id, so eight bytes are needed.
      const uint16_t flag = reward >= 1000 ? uint16_t(7100 + reward - 1000) : uint16_t(7200 + reward);
      return {SetFlag(flag), Result(2)};
    }
    case 3:
      if (Request.size() < 11) return {};
      // The mission number follows the pass id and the period byte, at bytes 7 to 10. Mission 4
      // sets flag 7304, and the flag goes out before the result.
      return {SetFlag(uint16_t(7300 + U32At(Request, 7))), Result(3)};
    case 1:
      return {SetFlag(kPassBoughtFlag), Result(1)};
    default:
      return {};
  }
}

std::string PassLine(const std::string& Request) {
  if (Request.size() < 2) return "95/?";
  const uint8_t sub = uint8_t(Request[1]);
  std::string line = "95/" + std::to_string(sub);
  switch (sub) {
    case 1:
      return line + " buy pass " + std::to_string(U32At(Request, 2));
    case 2:
      return line + " take reward pass " + std::to_string(U32At(Request, 2)) + " reward " +
             std::to_string(U16At(Request, 6));
    case 3:
      return line + " take mission pass " + std::to_string(U32At(Request, 2)) + " period " +
             std::to_string(Request.size() > 6 ? uint8_t(Request[6]) : 0) + " mission " +
             std::to_string(U32At(Request, 7));
    case 4:
      return line + " open " + std::to_string(Request.size() > 2 ? uint8_t(Request[2]) : 0);
    default:
      return line;
  }
}

void AddPassSteps(GameServer& Server, std::function<void(const std::string&)> Log) {
  // 95/4 carries the world entry's steps of other concerns too: this one goes after them.
  Server.After(95, 4, [Log](GameServer& s, const std::string& payload) {
    // An empty std::function throws when called, so Log is tested first.
    if (Log) Log(PassLine(payload));
    const bool entry = IsWorldEntry(payload);
    for (const std::string& m : entry ? WalkerPass() : PassAnswer(payload)) s.Send(m);
  });
  for (uint8_t sub : {1, 2, 3})
    Server.On(95, sub, [Log](GameServer& s, const std::string& payload) {
      if (Log) Log(PassLine(payload));
      for (const std::string& m : PassAnswer(payload)) s.Send(m);
    });
}

bool PassCommand(const std::string& Line, std::vector<std::string>& Messages) {
  if (Line.rfind("pass ", 0) != 0) return false;
  const std::string arg = Line.substr(5);
  if (arg == "on") {
    Messages = {PassSwitches()};
    return true;
  }
  // Digits only and at most three of them, so std::stoi below can't throw. Messages is left alone
  // on refusal.
  if (arg.empty() || arg.find_first_not_of("0123456789") != std::string::npos || arg.size() > 3) return false;
  Messages = {std::string{char(95), char(255), char(std::stoi(arg))}};
  return true;
}

}  // namespace testserver
