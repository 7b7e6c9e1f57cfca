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

// The check byte of the walk reports 6/1 and 6/2: (id mod 97 + level) mod 256, the id taken as
// unsigned 32 bits.
inline constexpr uint8_t MoveCheckByte(int32_t Id, uint16_t Level) {
  return static_cast<uint8_t>((static_cast<uint32_t>(Id) % kMoveCheckModulus + Level) % 256);
}

// XORed into every byte of the mall catalogue's zlib block (66/6) and into its length's lowest byte.
inline constexpr uint8_t kCatalogueKey = 0x3C;

// Port of the game server.
inline constexpr uint16_t kGamePort = 6414;

}  // namespace protocol_keys
