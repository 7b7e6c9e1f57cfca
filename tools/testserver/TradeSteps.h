#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace testserver {

class GameServer;

// The trade partner the server plays: "Trader" (id 3001), standing beside the walker.
inline constexpr int32_t kTrader = 3001;

// What the server remembers of one item trade with the walker.
struct TradeState {
  int32_t Money = 1000;                           // the walker's carried money
  std::array<uint8_t, 26> Counts{0, 5, 1, 3, 1};  // the walker's carried counts (WalkerItems)
  int32_t OfferedMoney = 0;
  std::string OfferedSlots;
  bool Open = false;
};

// Trader's record and position beside the walker at (X, Y) of Map, and the walker's money (26/4).
std::vector<std::string> TraderArrives(uint16_t Map, uint16_t X, uint16_t Y, const TradeState& State);
// Trader invites the walker to an item trade (25/4).
std::string TraderInvites();
// The answers to one trade request (family byte first): 25/1 to Trader and the accept 25/4 open the
// trade on both sides (25/1); the offer 25/2 is answered by Trader's (25/3: 200 money and a sword);
// the decision 25/3 ends it with 25/2: confirmed (4), the walker's offered slots used up (23/9), the
// sword gained (23/6) and the money moved (26/4); cancelled (3). The decline 25/5 gets nothing.
std::vector<std::string> TradeAnswer(const std::string& Request, TradeState& State);
void AddTradeSteps(GameServer& Server);

}  // namespace testserver
