#pragma once
#include <cstdint>
#include <string>

// The names of the 256 effect codes that item, skill, buff, title and attribute texts use (Big5;
// empty for a code without a name, which suppresses the line that would use it). Some are
// patterns ("%d", "%%").
const std::string& EffectName(int32_t Code);
// The equipment position names 1..20 (Big5); empty for other positions.
const std::string& PositionName(int32_t Position);
// The strengthening levels at which an item's three strengthening effects take effect.
inline constexpr uint8_t StrengthenUnlockLevels[3] = {5, 8, 10};
// Effect codes whose values are percentages.
bool IsPercentEffect(int32_t Code);

// One 19-byte status-skill effect block (code u16, percent flag, factor and constant doubles) at a
// level; with NextLevel not 0 and a different, non-zero value there, " => " and that value follow.
// Empty for code 0 or a code without a name.
std::string FormatStatusSkillEffect(int32_t Level, const uint8_t* Block, int32_t NextLevel);
