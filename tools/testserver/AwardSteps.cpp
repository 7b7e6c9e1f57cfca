/*
 * Builds the award and swap messages for the walker and answers his award requests by fixed rules.
 * AddAwardSteps connects this to the server: the entry messages go out after world entry, and
 * later requests are logged through AwardLine before AwardAnswer supplies the replies. Nothing is
 * remembered between requests, so a repeated claim gets the same answer again. In a request, bytes
 * 0 and 1 are the family and sub number and the fields start at byte 2.
 */
#include "AwardSteps.h"

#include <sstream>

#include "GameServer.h"

namespace testserver {
namespace {

// Low byte first; bits above 16 are dropped. 1700 becomes the bytes A4 06.
std::string U16(uint32_t v) {
  return {char(v), char(v >> 8)};
}

// A field that runs past the end reads as 0, so callers can decode short requests without their
// own length check.
uint16_t U16At(const std::string& s, size_t at) {
  return at + 1 < s.size() ? uint16_t(uint8_t(s[at]) | uint8_t(s[at + 1]) << 8) : 0;
}

std::string Wire(uint16_t id, uint8_t count) {
  std::string w(40, '\0');
  w[0] = char(id);
  w[1] = char(id >> 8);
  w[2] = char(count);
  w[3] = w[5] = char(100);
  return w;
}

std::string SetFlag(uint16_t Key) {
  return std::string{8, 11, 1, 0} + U16(1) + U16(Key) + char(1);
}

}  // namespace

// The number byte exists only with a nonzero flag, so the message is five bytes long for flag 0
// and six otherwise.
std::string OnlineAward(uint8_t Flag, uint8_t Number, uint16_t Seconds) {
  std::string m{23, char(130), char(Flag)};
  if (Flag != 0) m.push_back(char(Number));
  return m + U16(Seconds);
}

std::string OpenSwap(uint8_t Category) {
  return std::string{23, char(136), char(Category)};
}

std::vector<std::string> WalkerAwards() {
  std::string days{8, 10, 0};
  days += U16(1) + U16(kLoginDaysCounter) + U16(5) + U16(0);
  return {OnlineAward(0, 0, 600), days, std::string{23, 5, char(kChoiceBoxSlot)} + Wire(kChoiceBox, 1),
          std::string{23, 5, char(kExchangeCostSlot)} + Wire(kExchangeCostItem, 5)};
}

std::vector<std::string> AwardAnswer(const std::string& Request) {
  if (Request.size() < 2) return {};
  const uint8_t family = uint8_t(Request[0]), sub = uint8_t(Request[1]);
  if (family == 23 && sub == 90) return {std::string{23, 9, char(kChoiceBoxSlot), 1}, std::string{23, 90, 0}};
  if (family != 63) return {};
  switch (sub) {
    case 1:
      // The braces make a string of these two bytes; parentheses would select the constructor that
      // repeats one character 63 times.
      return {std::string{63, 1} + U16(1700)};
    case 2: {
      if (Request.size() < 4) return {};
      const uint16_t id = U16At(Request, 2);
      // The flag goes out before the confirmation. Claiming award 3 sets flag 7503, then answers
      // 63/2 with 0 and 3.
      return {SetFlag(uint16_t(7500 + id)), std::string{63, 2, 0, char(id)}};
    }
    case 3: {
      // The costs go: the five items of exchange 1, the 500 money of exchange 3.
      std::vector<std::string> out;
      // The id is the second field; the repeat count at byte 2 does not change the costs taken
      // here. Other ids, or a request too short to hold one, get just the closing 63/3.
      const uint16_t id = U16At(Request, 4);
      if (id == 1) out.push_back(std::string{23, 9, char(kExchangeCostSlot), 5});
      if (id == 3) out.push_back(std::string{26, 2} + U16(500) + U16(0));
      out.push_back(std::string{63, 3, 0});
      return out;
    }
    default:
      return {};
  }
}

std::string AwardLine(const std::string& Request) {
  if (Request.size() < 2) return "?";
  const uint8_t family = uint8_t(Request[0]), sub = uint8_t(Request[1]);
  std::string line = std::to_string(family) + "/" + std::to_string(sub);
  if (family == 23 && sub == 83 && Request.size() >= 6)
    return line + " swap offer " +
           std::to_string(uint32_t(U16At(Request, 2)) | uint32_t(U16At(Request, 4)) << 16);
  if (family == 23 && sub == 90 && Request.size() >= 5) {
    line += " choose group " + std::to_string(U16At(Request, 2)) + " positions";
    // The picked positions are single bytes from byte 5 to the end, so their number follows from
    // the request's length.
    for (size_t i = 5; i < Request.size(); ++i) line += " " + std::to_string(uint8_t(Request[i]));
    return line;
  }
  if (family == 63 && sub == 2) return line + " claim login award " + std::to_string(U16At(Request, 2));
  if (family == 63 && sub == 3)
    return line + " exchange " + std::to_string(U16At(Request, 4)) + " times " +
           std::to_string(U16At(Request, 2));
  if (family == 63 && sub == 1) return line + " online time asked";
  return line;
}

void AddAwardSteps(GameServer& Server, std::function<void(const std::string&)> Log) {
  Server.AfterWorldEntry([](GameServer& s, const std::string&) {
    for (const std::string& m : WalkerAwards()) s.Send(m);
  });
  const auto step = [Log](GameServer& s, const std::string& payload) {
    if (Log) Log(AwardLine(payload));
    for (const std::string& m : AwardAnswer(payload)) s.Send(m);
  };
  for (uint8_t sub : {1, 2, 3}) Server.On(63, sub, step);
  Server.On(23, 90, step);
  // A swap offer is logged and gets no reply.
  Server.On(23, 83, [Log](GameServer&, const std::string& payload) {
    if (Log) Log(AwardLine(payload));
  });
}

bool AwardCommand(const std::string& Line, std::vector<std::string>& Messages) {
  std::istringstream in(Line);
  std::string word;
  unsigned flag = 0, number = 0, seconds = 0;
  if (!(in >> word)) return false;
  if (word == "swap") {
    unsigned category = 0;
    if (!(in >> category) || category > 255) return false;
    Messages = {OpenSwap(uint8_t(category))};
    return true;
  }
  if (word != "award" || !(in >> flag >> number >> seconds)) return false;
  // The ranges are checked before the casts below, which would otherwise turn a flag of 256 into
  // 0. Messages stays untouched on every false return.
  if (flag > 255 || number > 255 || seconds > 65535) return false;
  Messages = {OnlineAward(uint8_t(flag), uint8_t(number), uint16_t(seconds))};
  return true;
}

}  // namespace testserver
