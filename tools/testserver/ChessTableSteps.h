#pragma once
#include <functional>
#include <string>
#include <vector>

namespace testserver {

class GameServer;
struct WorldCharacter;

// The account "chessman" (id 1011, 100000 money): after its world entry the money (26/4), the
// four-number lottery and chess switches (bytes 14 and 31 of 1/15) and the three players who will
// share his table.
WorldCharacter Chessman();
std::vector<std::string> ChessmanEntry(uint16_t Map, uint16_t X, uint16_t Y);

// The server's answer to a chess request (payload family byte first): the list (57/5) with the six
// rooms (57/4 case 1); a join (57/4) of rooms 4 to 6 (kinds 9 to 11) with the refusal "money short"
// (60/4 result 4); any other join with room 1 (57/1 kind 3), the seats (60/1 case 11), game start
// (60/3 phase 1, dealer 2), the deal (phase 9, 60/1 case 7 with 11, 12, 13, 25, phases 2 and 3 on
// seat 1); a draw (60/1 action 3) with 25 from a wall of 15 (60/1 case 3); the win (60/1 action 2)
// self-drawn (60/1 case 2) and the game end with every hand shown (60/3 phase 5); a leave (57/1)
// with 57/2 (see ChessSeated). A four-number bet (61/11) is accepted (61/11 code 1) and the draw of
// 7, 7, 7, 1 follows (61/13). Nothing for other requests.
std::vector<std::string> ChessAnswer(const std::string& Payload);

// True from a chess join (57/4) until the leave (57/1) that the chess steps answer; the other table
// games leave that 57/1 alone.
bool ChessSeated();

// The chessman's account and the answers above; every request of families 57, 60 and 61/11 gets a
// log line.
void AddChessTableSteps(GameServer& Server, std::function<void(const std::string&)> Log);

}  // namespace testserver
