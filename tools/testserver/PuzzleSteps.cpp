#include "PuzzleSteps.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "GameServer.h"
#include "net/PayloadCodec.h"
#include "support/PeerMessages.h"

namespace testserver {

namespace {

using C = TPayloadCodec;
constexpr auto kOpeningAfter = std::chrono::seconds(2);

std::string Head(uint8_t Family, uint8_t Sub) {
  return std::string{char(Family), char(Sub)};
}

}  // namespace

WorldCharacter Puzzler() {
  WorldCharacter c;
  c.Account = "puzzler";
  c.Id = 1005;
  c.Name = "Puzzler";
  return c;
}

std::vector<std::string> PuzzleEntryMessages() {
  std::string stage = Head(72, 11) + std::string{3, 1, 1, 2, 3, 4, 5, 6, 7, 9, 8};
  for (char slot = 1; slot <= 10; ++slot) stage += slot;
  return {stage, Head(72, 18)};
}

std::vector<std::string> PuzzleAnswer(const std::string& Payload) {
  if (Payload.size() < 2) return {};
  const uint8_t family = uint8_t(Payload[0]), sub = uint8_t(Payload[1]);
  if (family == 72 && sub == 6)
    return {Head(72, 12) + C::WriteU16(120) + std::string(1, char(1)),
            Head(72, 15) + C::WriteI64(5000) + C::WriteI64(30)};
  if (family == 72 && sub == 7) return {Head(72, 16)};
  if (family == 72 && sub == 11) return {Head(72, 27)};
  if (family == 72 && sub == 20 && Payload.size() >= 3 && uint8_t(Payload[2]) == kCircuitBreak)
    return {Head(72, 53) + C::WriteU16(150) + std::string(1, char(1)),
            Head(72, 56) + C::WriteI64(8000) + C::WriteI64(50)};
  if (family == 76 && sub == 2) {
    std::string state = Head(76, 2) + std::string{1, 2, 0, 0, 0, 0};
    state += std::string{0, 0, 0, 0} + std::string{0, 0, 0, 0} + std::string{0, 0, 0, 0};
    return {state};
  }
  return {};
}

std::vector<std::string> FoodGameOpening() {
  std::string setup = Head(76, 1) + std::string{5, 3, 8} + std::string{2, 0, 0, 0, 1, 1, 0, 0, 0};
  setup += C::WriteI32(0);
  return {Head(80, 4) + C::WriteU16(6), Head(74, 1) + std::string(1, char(2)), setup};
}

std::vector<std::string> IrrigationOpening() {
  std::string levels = Head(72, 24);
  for (int level = 1; level <= 6; ++level) {
    const int n = level <= 2 ? 6 : level <= 4 ? 7 : 8;
    std::string sequence(size_t(n * n), char(5));
    sequence[1] = char(4), sequence[2] = char(11);
    levels += sequence;
  }
  return {levels, Head(72, 25) + std::string(1, char(1)), Head(72, 26)};
}

std::vector<std::string> CircuitOpening() {
  // Kinds by their openings: 14 a lamp open to the right, 15 one open to the left, 11 and 10 the
  // straights, 3 left-down, 9 up-left, 1 right-down, 7 up-right.
  std::string board;
  for (int row = 1; row <= 9; ++row)
    for (int column = 1; column <= 9; ++column) {
      const bool right = row % 2 == 1;  // odd rows run left to right
      int kind = 11;
      if (column == 1) kind = row == 1 ? 14 : right ? 7 : 1;
      if (column == 9) kind = row == 9 ? 15 : right ? 3 : 9;
      board += char(kind);
    }
  board[kCircuitBreak - 1] = char(10);
  return {Head(80, 2) + C::WriteU16(11),
          Head(72, 51) + std::string(1, char(1)) + board + std::string(1, char(1)), Head(72, 52)};
}

std::string PuzzleLine(const std::string& Message) {
  if (Message.size() < 2) return "?";
  std::string line = std::to_string(uint8_t(Message[0])) + "/" + std::to_string(uint8_t(Message[1]));
  for (size_t i = 2; i < Message.size() && i < 24; ++i) line += " " + std::to_string(uint8_t(Message[i]));
  return line;
}

void AddPuzzleSteps(GameServer& Server, std::function<void(const std::string&)> Log) {
  MoreWorldCharacters().push_back(Puzzler());
  auto puzzler = std::make_shared<std::atomic<bool>>(false);
  const auto send = [Log](GameServer& s, const std::string& m) {
    s.Send(m);
    if (Log) Log("sent " + PuzzleLine(m));
  };
  Server.After(1, 1, [puzzler](GameServer&, const std::string& payload) {
    *puzzler = testsupport::ReadLogin(payload).account == Puzzler().Account;
  });
  Server.After(95, 4, [puzzler, send](GameServer& s, const std::string&) {
    if (!*puzzler) return;
    for (const std::string& m : PuzzleEntryMessages()) send(s, m);
  });
  const auto answer = [Log, send, puzzler](GameServer& s, const std::string& payload) {
    if (Log) Log("puzzle request " + PuzzleLine(payload));
    for (const std::string& m : PuzzleAnswer(payload)) send(s, m);
    if (payload.size() >= 2 && uint8_t(payload[0]) == 72 && uint8_t(payload[1]) == 6 && *puzzler) {
      std::thread([&s, send] {
        std::this_thread::sleep_for(kOpeningAfter);
        for (const std::string& m : FoodGameOpening()) send(s, m);
      }).detach();
    }
  };
  for (uint8_t sub : {5, 6, 7, 11, 12, 15, 16, 17, 18, 19, 20}) Server.On(72, sub, answer);
  Server.On(74, 2, answer);
  for (uint8_t sub : {2, 3}) Server.On(76, sub, answer);
}

}  // namespace testserver
