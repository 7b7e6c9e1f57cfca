/*
 * Builds the achievement and title messages as raw little-endian byte strings and answers the
 * family 89 requests. AddAchievementSteps sends the walker's counters after world entry and passes
 * six sub codes through AchievementAnswer. That function keeps no state, so a repeated claim gets
 * the same answer again. The "achievements" command hands out WalkerTitles by a separate path,
 * through AchievementCommand.
 */
#include "AchievementSteps.h"

#include <chrono>
#include <cstring>

#include "GameServer.h"

namespace testserver {
namespace {

std::string U16(uint16_t v) {
  return {char(v), char(v >> 8)};
}

// The low word goes first. The high word is shifted as unsigned, so -2 becomes FE FF FF FF.
std::string I32(int32_t v) {
  return U16(uint16_t(v)) + U16(uint16_t(uint32_t(v) >> 16));
}

// A read past the end gives 0 instead of failing. The casts to uint8_t keep bytes above 127 from
// being sign-extended into the high half.
uint16_t WordAt(const std::string& s, size_t at) {
  return at + 1 < s.size() ? uint16_t(uint8_t(s[at]) | uint8_t(s[at + 1]) << 8) : 0;
}

// The sample folder's achievement n: reached sets flag 8999 + 2n, the reward taken 9000 + 2n.
uint16_t DoneFlag(uint16_t Id) {
  return uint16_t(8999 + 2 * Id);
}

// The first word is 1 with one key behind it; WalkerAchievements sends the same message with 0
// there and no key.
std::string SetFlag(uint16_t Key) {
  return std::string{8, 11, 1, 0} + U16(1) + U16(Key) + char(1);
}

std::string Result(uint8_t Which, uint16_t Id) {
  return std::string{char(89), char(255), char(Which), 0} + U16(Id);
}

// Id 1 is the lowest bit of the first byte, so ids 1, 2 and 3 give 7 and id 9 starts the second
// byte. Ids must lie in 1..800 to stay inside the 100 bytes.
std::string Bits(std::initializer_list<int> Ids) {
  std::string b(100, '\0');
  for (int id : Ids) b[size_t(id - 1) / 8] = char(uint8_t(b[size_t(id - 1) / 8]) | 1 << ((id - 1) % 8));
  return b;
}

// Counts days from 30 December 1899, where 25569 is 1 January 1970; the fraction is the time of
// day in UTC.
double OleNow() {
  const auto s = std::chrono::duration_cast<std::chrono::seconds>(
      std::chrono::system_clock::now().time_since_epoch());
  return double(s.count()) / 86400.0 + 25569.0;
}

}  // namespace

std::vector<std::string> WalkerAchievements() {
  return {std::string{8, 10, 1} + U16(1) + U16(5) + I32(30), std::string{8, 11, 0, 1} + U16(0)};
}

std::vector<std::string> WalkerTitles() {
  std::string switches{1, 15};
  // The two header bytes stay in front, so switch b sits at index 2 + b.
  switches.resize(2 + 51, '\0');
  for (size_t b = 1; b < 20; ++b) switches[2 + b] = 1;
  switches[2 + 25] = 1;
  std::vector<std::string> out{switches};
  for (uint16_t id : {1, 2, 3}) out.push_back(std::string{char(89), 2} + U16(id) + char(1));
  const double expiry = OleNow() + 1.5;
  std::string date(8, '\0');
  std::memcpy(date.data(), &expiry, 8);
  out.push_back(std::string{char(89), 11} + U16(4) + date);
  out.push_back(std::string{char(89), 2} + U16(4) + char(1));
  out.push_back(std::string{char(89), 1} + U16(1) + char(1));  // achievement 1
  return out;
}

std::vector<std::string> AchievementAnswer(const std::string& Request) {
  if (Request.size() < 2 || uint8_t(Request[0]) != 89) return {};
  const uint8_t sub = uint8_t(Request[1]);
  std::vector<std::string> out;
  switch (sub) {
    case 6:
      // Both the stated count and the bytes present limit the loop. A count of 3 in an 8-byte
      // request yields two ids, since the third would need bytes 8 and 9.
      for (size_t i = 0; i < WordAt(Request, 2) && 5 + 2 * i < Request.size(); ++i) {
        const uint16_t id = WordAt(Request, 4 + 2 * i);
        out.push_back(SetFlag(DoneFlag(id)));
        out.push_back(Result(1, id));
      }
      break;
    case 7:
      if (Request.size() < 4) break;
      // The reward flag is the one after the reached flag: id 3 has 9005 and 9006.
      out.push_back(SetFlag(uint16_t(DoneFlag(WordAt(Request, 2)) + 1)));
      out.push_back(Result(2, WordAt(Request, 2)));
      break;
    case 1:
      if (Request.size() >= 6) out.push_back(std::string{char(89), 3} + Request.substr(2, 4));
      break;
    case 2:
      out.push_back(std::string{char(89), 7});
      break;
    case 4:
      // A deletion reuses the 89/2 message that grants a title, with 0 as its last byte.
      if (Request.size() >= 4) out.push_back(std::string{char(89), 2} + Request.substr(2, 2) + char(0));
      break;
    case 5: {
      if (Request.size() < 6) break;
      const int32_t who = int32_t(uint32_t(WordAt(Request, 2)) | uint32_t(WordAt(Request, 4)) << 16);
      if (who < 2001 || who > 2100) break;
      out.push_back(std::string{char(89), 13, 1} + Bits({1, 2}));
      out.push_back(std::string{char(89), 13, 2} + Bits({1, 2, 3}));
      out.push_back(std::string{char(89), 13, 3} + U16(30) + U16(1) + U16(0));
      break;
    }
    default:
      break;
  }
  return out;
}

void AddAchievementSteps(GameServer& Server, std::function<void(const std::string&)> Log) {
  Server.AfterWorldEntry([](GameServer& s, const std::string&) {
    for (const std::string& m : WalkerAchievements()) s.Send(m);
  });
  // A sub code handled in AchievementAnswer must also be listed here, or its requests never reach
  // it.
  for (uint8_t sub : {1, 2, 4, 5, 6, 7})
    Server.On(89, sub, [Log](GameServer& s, const std::string& payload) {
      if (Log) {
        std::string line = "89/" + std::to_string(uint8_t(payload[1]));
        for (size_t i = 2; i < payload.size(); ++i) line += " " + std::to_string(uint8_t(payload[i]));
        Log(line);
      }
      for (const std::string& m : AchievementAnswer(payload)) s.Send(m);
    });
}

bool AchievementCommand(const std::string& Line, std::vector<std::string>& Messages) {
  if (Line != "achievements") return false;
  Messages = WalkerTitles();
  return true;
}

}  // namespace testserver
