#pragma once
#include <cstdint>
#include <string>

namespace testserver {

// The small notices about players: a transformation into an NPC's look (5/20; NPC 0 ends it), a
// new name (1/35) and the stall licence until a date with a number of stall places (23/79).
std::string TransformLook(int32_t Id, uint16_t Npc);
std::string PlayerRenamed(int32_t Id, const std::string& Name);
std::string StallLicence(double Until, uint8_t Places);

}  // namespace testserver
