/*
 * Loads the whole file into memory and checks header, palette and pixel ranges against its length
 * before copying anything. ReadPicture8 decodes the header through U32 at fixed offsets. A failure
 * returns before the output picture is touched, so its earlier contents stay.
 */
#pragma once
// Reads an uncompressed 8-bit palettised BMP: its palette (blue, green, red, unused) and its
// indices, rows top first. Every field is checked against the file.
#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace jmapack {

struct Picture8 {
  int32_t Width = 0;
  int32_t Height = 0;
  std::array<uint8_t, 1024> Palette{};
  std::vector<uint8_t> Indices;
};

inline uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

// Empty error text on success.
inline std::string ReadPicture8(const std::string& path, Picture8& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "cannot open " + path;
  const std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // 54 bytes cover both headers, which keeps the fixed offsets read below in range.
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return path + ": not a BMP picture";
  const uint32_t dataAt = U32(b, 10), infoSize = U32(b, 14);
  const int32_t w = int32_t(U32(b, 18)), h = int32_t(U32(b, 22));
  const uint16_t bits = uint16_t(b[28] | b[29] << 8);
  if (bits != 8 || U32(b, 30) != 0) return path + ": only uncompressed 8-bit pictures are taken";
  if (w <= 0 || w > 4096 || h == 0 || h < -4096 || h > 4096) return path + ": bad size";
  uint32_t colours = U32(b, 46);
  // In a BMP, a colour count of zero means the full 256.
  if (colours == 0 || colours > 256) colours = 256;
  if (infoSize < 40 || 14 + size_t{infoSize} + 4 * size_t{colours} > b.size())
    return path + ": palette cut off";
  const int32_t rows = h < 0 ? -h : h;
  // File rows are padded to four bytes: width 5 gives pitch 8.
  const size_t pitch = (size_t(w) + 3) & ~size_t(3);
  // Testing dataAt first keeps the unsigned subtraction from wrapping.
  if (dataAt > b.size() || pitch * size_t(rows) > b.size() - dataAt) return path + ": pixels cut off";
  out.Width = w;
  out.Height = rows;
  out.Palette.fill(0);
  std::copy_n(b.begin() + long(14 + infoSize), 4 * colours, out.Palette.begin());
  out.Indices.assign(size_t(w) * size_t(rows), 0);
  for (int32_t y = 0; y < rows; ++y) {
    // A positive height means bottom-up storage: with 3 rows, y = 0 reads file row 2.
    const size_t fileRow = h < 0 ? size_t(y) : size_t(rows - 1 - y);
    std::copy_n(b.begin() + long(dataAt + fileRow * pitch), w,
                out.Indices.begin() + long(size_t(y) * size_t(w)));
  }
  return {};
}

}  // namespace jmapack
