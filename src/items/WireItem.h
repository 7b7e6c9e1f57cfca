#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "items/ThingManage.h"

// The 40-byte wire item at At (0-based) as a 49-byte item record; bytes past the end read as zero.
inline std::array<uint8_t, 49> ReadWireItem(std::string_view Bytes, size_t At) {
  TItemBytes out{};
  TThingManage::ReadWireItem(out, Bytes, At);
  return out;
}
