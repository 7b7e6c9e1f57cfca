/*
 * Builds an uncompressed 24-bit BMP in memory, a 54-byte header followed by the pixel rows, and
 * converts a colour to the 16-bit 565 form.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <string>

// 24-bit BMP files for test program folders; the colour of each pixel comes from a function.
namespace fixture {

struct Rgb {
  uint8_t r, g, b;
};

inline std::string MakeBmp(int width, int height, const std::function<Rgb(int x, int y)>& colour) {
  // Rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and takes 16.
  const uint32_t rowBytes = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
  const uint32_t dataSize = rowBytes * static_cast<uint32_t>(height);
  std::string out;
  // Header numbers are written low byte first, whatever the byte order of the machine.
  auto put = [&out](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  out += "BM";
  put(54 + dataSize, 4);
  put(0, 4);
  put(54, 4);
  put(40, 4);
  put(static_cast<uint32_t>(width), 4);
  put(static_cast<uint32_t>(height), 4);
  put(1, 2);
  put(24, 2);
  put(0, 4);
  put(dataSize, 4);
  put(2835, 4);
  put(2835, 4);
  put(0, 4);
  put(0, 4);
  // A positive height in the header means that the bottom row is stored first.
  for (int y = height - 1; y >= 0; --y) {
    std::string row(rowBytes, '\0');
    for (int x = 0; x < width; ++x) {
      const Rgb c = colour(x, y);
      // BMP stores blue, green, red.
      row[x * 3] = static_cast<char>(c.b);
      row[x * 3 + 1] = static_cast<char>(c.g);
      row[x * 3 + 2] = static_cast<char>(c.r);
    }
    out += row;
  }
  return out;
}

inline uint16_t To565(Rgb c) {
  return static_cast<uint16_t>((c.r >> 3) << 11 | (c.g >> 2) << 5 | (c.b >> 3));
}

}  // namespace fixture
