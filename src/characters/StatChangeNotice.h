#pragma once
#include <array>
#include <cstdint>

// The notice of what putting on (Mode 1) or taking off (2) an item changed, for any character,
// from its effect totals before and after the change.
void ShowStatChangeNotice(uint16_t ItemId, int Mode, const std::array<int32_t, 256>& Before,
                          const std::array<int32_t, 256>& After);
