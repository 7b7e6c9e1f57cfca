#pragma once
#include <cstdint>
#include <string>

namespace testserver {

// 13/2: the asked player is busy; 13/3: its answer to the join request (1 agreed, 2 refused, 3 none).
std::string PartyBusy();
std::string JoinAnswer(uint8_t Answer, int32_t Id);
// 13/7 marks a party member (13/8 clears the mark); 11/6 shows emote 118 over a player.
std::string MarkedMember(int32_t Id);
std::string MarkCleared();
std::string Emote118(int32_t Id);
// 5/19: another player leaves the walker's scene.
std::string PlayerGone(int32_t Id);

}  // namespace testserver
