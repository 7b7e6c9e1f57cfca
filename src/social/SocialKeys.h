#pragma once
#include <cstdint>

// The scrambling keys of the social files. Change one and every saved blacklist reads as empty.
namespace social_keys {

// XORed into the own player id of the blacklist's file name.
inline constexpr uint8_t kBlacklistName = 0x6B;
// XORed into every byte of a blacklist line. Below 0x20, so no name, digit or "=" byte becomes a
// CR or LF.
inline constexpr uint8_t kBlacklistLine = 0x1D;

}  // namespace social_keys
