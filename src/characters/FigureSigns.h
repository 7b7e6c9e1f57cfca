#pragma once
#include <cstdint>
#include <memory>

class TLight;

// The overhead sign light of the local player (pick index 0) and of other players (1..1800),
// empty when unused. The quiz puts the number of a player's answer there; the name overlay draws it
// while the local player is in the quiz scene (activity 2) and frees it otherwise.
namespace figure_signs {
// Null for a pick index outside 0..1800.
std::unique_ptr<TLight>* Of(int32_t PickIndex);
void ClearAll();
}  // namespace figure_signs
