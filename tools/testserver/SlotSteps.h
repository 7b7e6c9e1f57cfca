#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testserver {

class GameServer;
struct WorldCharacter;

// The slot machine's prize: item 1 in board slot 5, put into carried slot 3.
constexpr uint16_t kSlotPrize = 1;
constexpr uint8_t kSlotPrizeBoardSlot = 5, kSlotPrizeCarriedSlot = 3;
// The poke board's answer: item 34, count 1, in whatever hole was poked; it is also prize rank 2.
constexpr uint16_t kPokePrize = 34;
// The experience slot's result: two 3s and another symbol, 200,000 experience.
constexpr uint8_t kExpSlotCode = 13;

// The account "lucky" (id 1012, level 40) of the coin games: 1000 official silver, 50,000 money,
// five experience-slot plays left today and two growable generals of level 20 (關平 in slot 1, 黃忠
// in slot 2), neither out for fights.
WorldCharacter Lucky();
// What the lucky account gets after its world entry: the feature switches (1/15: the three games
// on, the slot machine's odds), 26/4, 35/4, 91/2 and the two 15/8 records.
std::vector<std::string> LuckyEntry();

// The lucky account's official silver at entry, and what a slot coin costs in it.
constexpr int32_t kLuckySilver = 1000, kSlotCoinPrice = 9;

// The per-connection state of the coin games.
struct CoinGameState {
  uint16_t Coins = 0;
  int32_t Silver = kLuckySilver;
  uint16_t Fingers = 10;
};

// The answers to one request of families 84, 88 and 91 (family and sub-code first):
// 84/5 is answered with 84/4, the board (84/1, twenty sample items in board slot n, the first in slot 5)
// and 84/6 (the coins); 84/4 with 84/6 raised by the count and 35/4 with the official silver
// lowered by its price (a count the silver does not pay for, or 0, buys nothing: 84/6 unchanged); 84/2 and
// 84/3 with 84/3 kind 1, the prize into carried slot 3 (23/5) and the result 84/2 (slot 5, the prize, count
// 1, grade 1, carried slot 3). 88/1 with 88/5, the six prizes (88/1) and 88/4 (the fingers, 10 at the
// start); 88/2 with 88/2 (the poked box and hole, the poke prize, count 1, the stake as multiplier)
// and 88/4 with the fingers lowered by the stake (a stake the fingers do not pay for gets no answer). 91/1
// with 91/1; 91/2 with 91/3 (code 13) and 91/4 (code 13, the lucky id, the general's name). Everything else
// gets no answer.
std::vector<std::string> CoinGameAnswer(const std::string& Request, CoinGameState& State);
// One log line with the fields of the request decoded.
std::string CoinGameLine(const std::string& Request);

// The lucky account and the answers above; every request of the three families is logged.
void AddSlotSteps(GameServer& Server, std::function<void(const std::string&)> Log);

}  // namespace testserver
