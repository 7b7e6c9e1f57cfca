#pragma once
#include <string>
#include <vector>

namespace testserver {

class GameServer;

// The walker's items at world entry: 23/11 with a worn helmet (item 11 at position 1), then 23/5 with
// five elixirs (31) in slot 1, a sword (32) in slot 2 and a bound stack of three elixirs in slot 3.
std::vector<std::string> WalkerItems();

// The answer to one item request (family and sub-code first), empty when there is none: 23/10 moves (echoed),
// 23/15 uses one piece (23/9), 23/11 equips (23/17), 23/12 unequips into the named slot (23/16).
std::string ItemAnswer(const std::string& Request);
// The item-use result (23/15) that follows a use's 23/9.
std::string UseResult();
// Those answers as game-server steps, a use followed by its result; every request is logged by the
// server itself.
void AddItemSteps(GameServer& Server);

}  // namespace testserver
