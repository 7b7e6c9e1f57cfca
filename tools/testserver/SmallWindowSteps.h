#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace testserver {

class GameServer;

// The memoir book's unlock set (5/6: 200 bytes, entry n is bit (8 - n mod 8) mod 8 of byte n div 8)
// with Entries unlocked, and one byte of it changed (5/7: byte index 1..200 and its new value).
std::string MemoirSet(const std::vector<int>& Entries);
std::string MemoirChange(uint16_t Index, uint8_t Value);
// The walker's bliss bags: five lucky bags (item 40) and three chests (item 44), each gained by 23/6.
std::vector<std::string> BlissBagsCarried();

// Commands of the interactive server: "memoir INDEX VALUE" sends 5/7; "blissbags" gives the bags
// (the lucky-bag page comes with "sendfile <sample folder>/Server/BlissBagPage1.bin").
bool SmallWindowCommand(const std::string& Line, std::vector<std::string>& Messages);
// At the walker's world entry: the memoir set with entries 1, 8 and 9 unlocked.
void AddSmallWindowSteps(GameServer& Server);

}  // namespace testserver
