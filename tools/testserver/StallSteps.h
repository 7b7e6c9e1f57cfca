#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace testserver {

class GameServer;

// The stall keeper the server plays: "攤主" (id 3101) with the generals 張飛 (general 1) and
// 黃忠 (general 2), who keeps a general stall beside the walker.
inline constexpr int32_t kStallKeeper = 3101;
// The pedlar "貨郎" (id 3102) keeps an item stall: ten elixirs at 40 and a bound sword at 900.
inline constexpr int32_t kPedlar = 3102;
inline constexpr uint8_t kStallCapacity = 16;
inline constexpr uint16_t kTradingSkill = 11006;

// What the server remembers of the walker's item stall and of his money.
struct StallState {
  int32_t WalkerId = 1001;
  int32_t Money = 20000;
  std::vector<std::pair<uint8_t, int32_t>> Goods;  // carried slot and price of the open stall
  // The walker's carried items and counts by slot (WalkerItems: elixirs in 1, a sword in 2).
  std::vector<uint16_t> Items = std::vector<uint16_t>(26, 0);
  std::vector<uint8_t> Counts = std::vector<uint8_t>(26, 0);
  bool Open = false;
  bool GeneralSold = false;
  uint8_t PedlarElixirs = 10;
};

// The server's state at the walker's world entry: his elixirs (5 in slot 1) and sword (slot 2).
StallState WalkerStall();
// The walker's stall permit for a year with 16 places (23/79) and the trading skill (8/1).
std::vector<std::string> StallPermit();
// The keeper at (X, Y) of Map: his record and position, his two generals (15/4) and his general
// stall (15/31), and the walker's money (26/4).
std::vector<std::string> StallKeeperArrives(uint16_t Map, uint16_t X, uint16_t Y, const StallState& State);
// The pedlar at (X, Y) of Map: his record and position and his item stall (23/31).
std::vector<std::string> PedlarArrives(uint16_t Map, uint16_t X, uint16_t Y);
// The answers to one stall request (family byte first): 23/30 opens the walker's stall (23/30 with
// the goods), 23/31 closes it (23/32); 23/32 shows the pedlar's goods (23/33), 23/33 buys from them:
// the pieces gained (23/6), the money paid (26/4) and the goods again (23/33); 15/32 lists the keeper's two
// generals (15/33), 15/33 sends one general's record (15/34), 15/34 buys it: 張飛 joins the walker (15/8),
// the money is paid (26/4) and the keeper's stall lists the general left (15/33).
std::vector<std::string> StallAnswer(const std::string& Request, StallState& State);
// The scripted buyer takes one piece of the open stall's first goods: the sale notice (23/34 kind
// 1) and the slot's count less one (23/9). Empty when no stall is open.
std::vector<std::string> StallBuyer(StallState& State);
// The steps: the permit and the keeper at world entry (the walker's money only to the walker's
// account), the answers to the stall requests.
std::shared_ptr<StallState> AddStallSteps(GameServer& Server);

}  // namespace testserver
