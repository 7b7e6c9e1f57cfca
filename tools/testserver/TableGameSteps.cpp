/*
 * Plays the server's side of the table games: TableGameAnswer turns a request and the remembered
 * TableGameState into the messages to send back, without touching the network itself.
 * AddTableGameSteps hooks it to the server and lets the handlers share one state under one mutex.
 * The gambler's own messages take a separate path, sent when a login with his account comes in.
 */
#include "TableGameSteps.h"

#include <iterator>
#include <mutex>
#include <utility>

#include "ChessTableSteps.h"
#include "GameServer.h"
#include "WorldSteps.h"
#include "net/PayloadCodec.h"
#include "support/PeerMessages.h"

namespace testserver {

namespace {

using C = TPayloadCodec;

std::string Message(uint8_t Family, uint8_t Sub, const std::string& Fields = {}) {
  return std::string{char(Family), char(Sub)} + Fields;
}

std::string Bytes(std::initializer_list<int> Values) {
  std::string out;
  for (int v : Values) out += char(v);
  return out;
}

// The dice table's sides as the bet's sub-code carries them; a total up to 10 is small.
constexpr uint8_t kBig = 1, kSmall = 2;
constexpr int kSmallTotal = 10;

// The throws of the rounds in turn: small and big take turns, so either side wins and loses.
struct DiceThrow {
  int Faces[3];
};
constexpr DiceThrow kDiceThrows[] = {{{2, 3, 4}}, {{6, 5, 4}}, {{3, 1, 2}}, {{5, 5, 3}}};

}  // namespace

WorldCharacter Gambler() {
  WorldCharacter c;
  c.Account = "gambler";
  c.Id = 1007;
  c.Name = "Gambler";
  return c;
}

std::vector<std::string> GamblerEntry() {
  return {Message(26, 4, C::WriteI32(5000) + C::WriteI32(0)), Message(57, 1, Bytes({1}))};
}

std::vector<std::string> TableGameAnswer(const std::string& Payload, TableGameState& State) {
  if (Payload.size() < 2) return {};
  const uint8_t family = uint8_t(Payload[0]), sub = uint8_t(Payload[1]);
  if (family == 58) {
    const int32_t stake = C::I32At(Payload, 2);
    // The counter moves on with each bet, whichever side it names, and the modulo wraps it: round
    // 4 throws 2 3 4 again.
    const DiceThrow& dice = kDiceThrows[State.DiceRounds++ % std::size(kDiceThrows)];
    const int total = dice.Faces[0] + dice.Faces[1] + dice.Faces[2];
    // The throw 6 5 4 makes 15, so big wins; 2 3 4 makes 9, so small wins. A sub-code other than 1
    // and 2 meets neither half and loses.
    const bool won = (sub == kBig && total > kSmallTotal) || (sub == kSmall && total <= kSmallTotal);
    return {Message(58, 1,
                    Bytes({dice.Faces[0], dice.Faces[1], dice.Faces[2], won ? 1 : 0}) + C::WriteI32(stake))};
  }
  if (family != 57 || sub != 1 || ChessSeated()) return {};
  if (State.MachineShown) {
    State.MachineShown = false;
    return {Message(57, 2)};
  }
  State.MachineShown = true;
  std::vector<std::string> out{Message(57, 2), Message(57, 1, Bytes({6})),
                               Message(61, 7, Bytes({1, 3, 12, 21, 33, 40})),
                               Message(61, 7, Bytes({1, 5, 8, 17, 29, 41}))};
  // Index 0 is a filler, so that a kind from 1 to 5 indexes directly: kind 3 gets 3 winners and a
  // total of 150000.
  const int32_t winners[6] = {0, 1, 0, 3, 12, 150};
  const int32_t totals[6] = {0, 380000, 120000, 150000, 350000, 75000};
  for (uint8_t kind = 1; kind <= 5; ++kind)
    out.push_back(Message(61, 8, Bytes({kind}) + C::WriteI32(winners[kind]) + C::WriteI32(totals[kind])));
  out.push_back(Message(61, 9, Bytes({3, 17, 21, 29, 40, 8})));
  return out;
}

void AddTableGameSteps(GameServer& Server, std::function<void(const std::string&)> Log) {
  MoreWorldCharacters().push_back(Gambler());
  Server.After(1, 1, [](GameServer& s, const std::string& payload) {
    if (testsupport::ReadLogin(payload).account != Gambler().Account) return;
    for (const std::string& m : GamblerEntry()) s.Send(m);
  });
  // The handlers outlive this function, so they hold the state and its mutex by shared pointer.
  auto state = std::make_shared<TableGameState>();
  auto mutex = std::make_shared<std::mutex>();
  const auto answer = [state, mutex, Log](GameServer& s, const std::string& payload) {
    std::lock_guard lock(*mutex);
    if (Log) Log("table game request " + Hex(payload));
    for (const std::string& m : TableGameAnswer(payload, *state)) s.Send(m);
  };
  // The dice game's side stands in the sub-code's place.
  for (int side = 0; side < 256; ++side) Server.After(58, uint8_t(side), answer);
  // Of these, only 57/1 can get an answer; the others are registered for the log line alone.
  for (const auto& [family, sub] :
       {std::pair{57, 1}, {57, 4}, {57, 5}, {59, 1}, {60, 1}, {60, 2}, {61, 1}, {61, 11}})
    Server.After(uint8_t(family), uint8_t(sub), answer);
}

}  // namespace testserver
