#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

// Cursor mode to the drawing surface's own pointer, one signed entry per mode. Every entry is -1
// (no pointer: the game draws its cursors itself) and stays so; the byte index never leaves it.
struct TCursorMap {
  TCursorMap() { Entries.fill(-1); }
  int8_t operator[](uint8_t Mode) const { return Entries[Mode]; }
  static constexpr size_t size() { return 256; }

  std::array<int8_t, 256> Entries;
};
