#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "FoodGame.h"
#include "WorldSteps.h"

namespace testserver {

class GameServer;

// The account "puzzler" enters the world like the walker, as character 1005 "Puzzler".
WorldCharacter Puzzler();
// After its world entry: stage 1 of the sliding puzzle (72/11, n 3, a board one slide from solved:
// the empty tile at position 8, tile 8 at position 9; picture slots 1..10), then its start (72/18).
std::vector<std::string> PuzzleEntryMessages();
// The answers to a puzzle request: 72/6 (a move) with the stage end (72/12, score 120, the last
// stage) and the result (72/15, 5000 experience, 30 martial points); 72/7 (a reset) with 72/16.
// Nothing for others (72/5, the leave, among them); the food game answers its own (FoodGame).
std::vector<std::string> PuzzleAnswer(const std::string& Payload);
// After the result: leaving the sliding puzzle's scene (80/4, activity 6), then the food-matching
// game started by the server (74/1 code 2) and Game's round 1 (76/4, 76/1).
std::vector<std::string> FoodGameOpening(FoodGame& Game);
// The irrigation game's opening: the six level sequences (72/24; level 1 lays a T open to the right
// and then a horizontal straight), level 1 (72/25) and its start (72/26). A cell click (72/11) is
// answered with the piece (72/27).
std::vector<std::string> IrrigationOpening();
// The connect-the-paths game's opening: its scene entered (80/2, activity 11), stage 1 (72/51: a
// path winding through all 81 cells from the source in cell 1 to the lamp in cell 81, broken only
// by the middle straight, which stands upright) and its start (72/52). The turn of cell 41 (72/20)
// is answered with the last stage's end (72/53, score 150) and the result (72/56, 8000 experience,
// 50 martial points).
std::vector<std::string> CircuitOpening();
constexpr uint8_t kCircuitBreak = 41;
// One line for a family 72, 74 or 76 message.
std::string PuzzleLine(const std::string& Message);

// The steps: the account, the entry messages after the world entry, the answers, and 2 s after
// 72/15 the food game's opening; then the food game's rounds play on the server's clock (its
// pause, banner and round time) until the tenth is over or the player leaves (74/2). Every 72/x,
// 74/x and 76/x request and message is logged.
void AddPuzzleSteps(GameServer& Server, std::function<void(const std::string&)> Log);

}  // namespace testserver
