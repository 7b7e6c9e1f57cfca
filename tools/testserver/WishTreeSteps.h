#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testserver {

class GameServer;

// The account "wisher" (id 1010, level 12, 1000 gold) of the wish tree.
constexpr int32_t kWisherId = 1010;
constexpr uint16_t kWishBoard = 43;

// The tree's opening (85/1) and a board of 43 wishes of other players (85/2), slot n written n hours
// before the newest, at the server time Now (days).
std::string WishTreeOpen();
std::string WishBoard(double Now);
// The wisher's gold (26/4).
std::string WisherGold();
// The answers to one family-85 request (family byte first): a wish (85/1) comes back as the
// wisher's wish in slot 44 (85/3), a deletion (85/2) as the slot's end (85/4).
std::vector<std::string> WishTreeAnswer(const std::string& Request, double Now, int32_t PlayerId = kWisherId);
// One line for a family-85 request.
std::string WishTreeLine(const std::string& Request);

// Registers the wisher as a world character who gets his gold, 85/1 and 85/2 after entering, and
// answers and logs 85/1 and 85/2.
void AddWishTreeSteps(GameServer& Server, std::function<void(const std::string&)> Log);

}  // namespace testserver
