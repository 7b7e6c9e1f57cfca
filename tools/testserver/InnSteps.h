#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace testserver {

class GameServer;

// What the server keeps of the walker's inns: the usable places of the three inns, the NPC number
// in each place (inn 1..3, place 1..4) and in each team place (1..4).
struct InnState {
  std::array<uint8_t, 4> Capacity{0, 4, 2, 0};
  std::array<std::array<uint16_t, 5>, 4> Places{};
  std::array<uint16_t, 5> Team{};
  InnState();
};

// The inn list after world entry (31/6): 黃忠 (NPC 19, level 25) in inn 1, place 1.
std::string InnList(const InnState& State);
// The inn window opens (31/7).
std::string InnOpen();
// The answers to the inn requests (family byte first): taking out 31/2 (31/5 into the first free
// team place, then 31/4 clears the place), storing 31/3 (31/3 into the first empty usable place,
// then 15/2: the general leaves the team; 31/16 when the inn is full) and the exchange 31/4 (31/3
// of the team general into the place, then 31/11 with the stored general's maxima).
std::vector<std::string> InnAnswer(const std::string& Request, InnState& State, int32_t WalkerId);
// The list after world entry, the requests above, and the command "inn" (the window opens).
std::shared_ptr<InnState> AddInnSteps(GameServer& Server, int32_t WalkerId);
bool InnCommand(const std::string& Line, std::string& Message);

}  // namespace testserver
