#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

// The local player's bit sets as the server sends them: key n is bit (n - 1) mod 8, least
// significant first, of byte (n - 1) div 8. Callers check the key's range.
namespace key_bits {

template <size_t N>
bool Get(const std::array<uint8_t, N>& Bits, int32_t Key) {
  return (Bits[size_t(Key - 1) / 8] >> ((Key - 1) % 8) & 1) != 0;
}

template <size_t N>
void Set(std::array<uint8_t, N>& Bits, int32_t Key, bool Value) {
  const uint8_t mask = uint8_t(1u << ((Key - 1) % 8));
  uint8_t& b = Bits[size_t(Key - 1) / 8];
  b = Value ? uint8_t(b | mask) : uint8_t(b & ~mask);
}

}  // namespace key_bits
