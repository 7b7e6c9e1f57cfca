#pragma once
#include <cstdint>

// One-byte keys and masks the client shares with the game server. Any value works as long as both
// ends agree, so each one here must equal the server's; the test server peer reads them from here.
namespace protocol_keys {

// XORed into every byte of the game connection, frame header included, in both directions.
inline constexpr uint8_t kStreamKey = 0x5A;

// XORed into the remembered password, which lives only in memory.
inline constexpr uint8_t kPasswordKey = 0xA7;

// XORed into the client version number that the login message carries.
inline constexpr uint16_t kVersionMask = 0x5C3B;

// The movement report's check byte reduces the player id by this modulus before adding the level.
inline constexpr uint32_t kMoveCheckModulus = 97;

// Port of the game server.
inline constexpr uint16_t kGamePort = 6414;

}  // namespace protocol_keys
