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
// Trader invites the walker to an item trade (25/4), or with Sub 13 or 54 to a general or combined one.
std::string TraderInvites(uint8_t Sub = 4);
// The answers to one trade request (family byte first): 25/1 to Trader and the accept 25/4 open the
// trade on both sides (25/1); the offer 25/2 is answered by Trader's (25/3: 200 money and a sword);
// the decision 25/3 ends it with 25/2: confirmed (4), the walker's offered slots used up (23/9), the
// sword gained (23/6) and the money moved (26/4); cancelled (3). The decline 25/5 gets nothing.
// The general and combined trades alike: 25/10 (25/13) and 25/51 (25/54) open them, the offers 25/11
// and 25/52 are answered with Trader's (25/12: 200 money and his general 關平; 25/53: the same and a
// sword),
// the decisions 25/12 and 25/53 end them with 25/11 and 25/52 (4 done, 3 cancelled).
std::vector<std::string> TradeAnswer(const std::string& Request, TradeState& State);

// The official-silver market and the auction house as the server keeps them for the walker.
struct MarketState {
  int32_t WalkerId = 1001;
  bool OwnOffer = false;   // the walker's sale is listed (index 4)
  int32_t LotPrice = 500;  // the lot on panel 1, sold by Trader
  int32_t TopBidder = 0;
  int32_t WalkerMoney = 5000;  // what a purchase pays from
  std::array<bool, 4> Sold{};  // Trader's offers 1..3 bought
};

// The answers to the market's and the auction house's requests (family byte first): 25/56 gets three
// offers by Trader; a sale 25/57 is answered with its result and the walker's offer listed, a
// purchase 25/58 with its result, the bought offer removed (25/60) and the walker's money less its
// price (26/4), the stop 25/59 with the own
// offer removed. 90/1 opens the auction house (90/1) with its lot list (90/6) and its panels (90/3);
// a bid 90/4 makes the walker the leading bidder (90/5 success and the panel again); a put-up 90/3
// is listed (90/2 success with the slot).
std::vector<std::string> MarketAnswer(const std::string& Request, MarketState& State);
void AddTradeSteps(GameServer& Server);

}  // namespace testserver
