#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The 40-byte item of messages into the 49-byte item record: id, count and durability stay in
// place, the rest moves past the record's five reserved bytes. Bytes past the end read as zero.
inline std::array<uint8_t, 49> ReadWireItem(std::string_view Bytes, size_t At) {
  std::array<uint8_t, 49> out{};
  const auto wire = [&](size_t i) -> uint8_t { return At + i < Bytes.size() ? uint8_t(Bytes[At + i]) : 0; };
  for (size_t i = 0; i < 7; ++i) out[i] = wire(i);
  for (size_t i = 7; i < 40; ++i) out[i + 5] = wire(i);
  return out;
}
