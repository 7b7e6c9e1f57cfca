#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace testserver {

class GameServer;
struct WorldCharacter;

// The account "gambler" (id 1007, 5000 money): after its world entry the money (26/4) and the dice
// table (57/1 kind 1).
WorldCharacter Gambler();
std::vector<std::string> GamblerEntry();

// What the table-game server remembers: whether the draw machine was shown, and how many dice
// rounds were thrown.
struct TableGameState {
  bool MachineShown = false;
  size_t DiceRounds = 0;
};

// The server's answer to a table-game request (payload family byte first): a dice bet (58, the side
// in the sub-code: 1 big, 2 small) is answered with 58/1: the round's dice (2 3 4, 6 5 4, 3 1 2,
// 5 5 3 in turn, so small and big take turns), whether the side won (a total up to 10 is small;
// another side loses) and the stake; the first 57/1 with 57/2, then the draw
// machine (57/1 kind 6) with two tickets (61/7), the five prize classes (61/8) and the drawn
// numbers (61/9); the next 57/1 with 57/2. Nothing for other requests.
std::vector<std::string> TableGameAnswer(const std::string& Payload, TableGameState& State);

// The gambler's account and the answers above; every request of families 57 to 61 gets a log line.
void AddTableGameSteps(GameServer& Server, std::function<void(const std::string&)> Log);

}  // namespace testserver
