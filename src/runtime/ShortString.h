#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// Texts the game keeps in fixed string[N] fields.

// A player's name: at most this many bytes, whichever message brought it.
inline constexpr size_t kNameBytes = 17;

// Text as a string[MaxBytes] field holds it: at most MaxBytes bytes, never ending in half a Big5
// character (a lead byte 0x81..0xFE without its trail byte goes too).
std::string CutShortString(std::string_view Text, size_t MaxBytes);
