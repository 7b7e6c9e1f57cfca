#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace testserver {

class GameServer;

// The item mall as the server keeps it for the walker: a box of 50 places and the two balances.
struct MallState {
  std::array<uint16_t, 51> Box{};  // 1..50: item
  std::array<uint8_t, 51> Counts{};
  int Flips = 0;
  int32_t Silver = 1000, FiveZhu = 50;
  mutable std::mutex Mutex;  // the game server's steps and the typed commands share it
};

// 66/4 is answered with 66/5 (open); a purchase 66/1 with 66/1 result 1 (the receiver's name), the
// goods in the next free box place (66/3) and the balances after the price of the catalogue's goods
// times the count is taken (66/1 result 7), or result 2 (official silver) or 10 (five-zhu) when the
// balance does not reach; a take-out 66/2 with 66/4 and 23/6 per taken place; 66/11 with 66/11
// (the quick buy opens); a quick buy 66/12 with 66/12 result 1, 23/6 and the balances; an item
// code 35/6 with 93 result 0; the card-flip item's 66/50 with the discount table (66/53) and the
// window (66/50 mode 1); the card flip's 66/51 with an offer id of the table and 66/52 with
// 66/52 result 1 and 23/6.
std::vector<std::string> MallAnswer(const std::string& Request, MallState& State);
// The mall kept for the server's whole run.
std::shared_ptr<MallState> AddMallSteps(GameServer& Server);

// "mall": the feature switches with the mall on (1/15), the catalogue (66/6: categories 1, 2 and
// the quick buy's 13) and the walker's balances (35/4, those of State when given). "cardflip": the
// discount table (66/53, two offers) and the window (66/50 mode 1). False for other commands.
bool MallCommand(const std::string& Line, std::vector<std::string>& Messages,
                 const MallState* State = nullptr);

}  // namespace testserver
