#pragma once
#include <cstdint>

// What the player's buff slots and a buff item's record hold beyond their plain fields.
namespace buff_item {

// The second and third bonus slots of a buff item's record: u16 attribute code, i32 value in percent.
inline constexpr uint32_t kCodeAt[2] = {33, 35};
inline constexpr uint32_t kValueAt[2] = {39, 43};

// A buff slot's duration in minutes: its three kept values (byte, u16, byte) are one little-endian
// 32-bit number.
inline uint32_t Minutes(uint8_t A, uint16_t B, uint8_t C) {
  return uint32_t{A} | uint32_t{B} << 8 | uint32_t{C} << 24;
}

}  // namespace buff_item
