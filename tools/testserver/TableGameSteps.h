#pragma once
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

// What the table-game server remembers: whether the draw machine was shown.
struct TableGameState {
  bool MachineShown = false;
};

// The server's answer to a table-game request (payload family byte first): 58 of any sub-code is
// answered with 58/1 (dice 2, 3, 4, won, the stake); the first 57/1 with 57/2, then the draw
// machine (57/1 kind 6) with two tickets (61/7), the five prize classes (61/8) and the drawn
// numbers (61/9); the next 57/1 with 57/2. Nothing for other requests.
std::vector<std::string> TableGameAnswer(const std::string& Payload, TableGameState& State);

// The gambler's account and the answers above; every request of families 57 to 61 gets a log line.
void AddTableGameSteps(GameServer& Server, std::function<void(const std::string&)> Log);

}  // namespace testserver
