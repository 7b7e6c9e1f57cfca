/*
 * Builds bitmap files and picture archives byte by byte in memory and puts them on disk for tests
 * to load. The bitmap makers return complete file images, which can go straight to a file or
 * become the data of an archive entry. Multi-byte header fields go through two little-endian
 * writers that overwrite existing bytes and never grow the buffer, so each maker sizes its buffer
 * before filling it in. The temporary folder writes through the same file helper, which creates
 * subfolders as needed.
 */
#pragma once
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/Zlib.h"

namespace pictures_test {

using Bytes = std::vector<uint8_t>;

struct Rgb {
  uint8_t r, g, b;
};

// Stores the low 16 bits, low byte first; the caller must have allocated at + 2 bytes, since
// nothing checks the range.
inline void PutU16(Bytes& b, size_t at, uint32_t v) {
  b[at] = uint8_t(v);
  b[at + 1] = uint8_t(v >> 8);
}
// Low byte first, so 54 becomes 36 00 00 00 in hex.
inline void PutU32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}

// A 24-bit BMP; pixels[row][col] with row 0 at the top. topDown stores a negative height.
inline Bytes MakeBmp24(int w, int h, const std::vector<Rgb>& pixels, bool topDown = false) {
  // BMP rows are padded to a multiple of 4 bytes: w = 3 needs 9 bytes and takes 12.
  const size_t row = (size_t(w) * 3 + 3) & ~size_t(3);
  Bytes b(54 + row * h, 0);
  b[0] = 'B';
  b[1] = 'M';
  PutU32(b, 2, uint32_t(b.size()));
  PutU32(b, 10, 54);
  PutU32(b, 14, 40);
  PutU32(b, 18, uint32_t(w));
  // The cast keeps the two's complement bits, so a top-down height of 2 is stored as FFFFFFFE.
  PutU32(b, 22, uint32_t(topDown ? -h : h));
  PutU16(b, 26, 1);
  PutU16(b, 28, 24);
  for (int y = 0; y < h; ++y) {
    // Without topDown the bottom row comes first in the file: with h = 3, y = 0 lands in file row
    // 2.
    const int fileRow = topDown ? y : h - 1 - y;
    for (int x = 0; x < w; ++x) {
      const Rgb& p = pixels[size_t(y) * w + x];
      uint8_t* d = &b[54 + fileRow * row + x * 3];
      // BMP stores a pixel as blue, green, red.
      d[0] = p.b;
      d[1] = p.g;
      d[2] = p.r;
    }
  }
  return b;
}

// An 8-bit BMP with the given palette; indices[row][col], row 0 at the top.
inline Bytes MakeBmp8(int w, int h, const std::vector<Rgb>& palette, const std::vector<uint8_t>& indices,
                      bool topDown = false) {
  const size_t row = (size_t(w) + 3) & ~size_t(3);
  const size_t pal = palette.size() * 4;
  Bytes b(54 + pal + row * h, 0);
  b[0] = 'B';
  b[1] = 'M';
  PutU32(b, 2, uint32_t(b.size()));
  // Pixels start after the palette, at 54 + 8 = 62 for two colours.
  PutU32(b, 10, uint32_t(54 + pal));
  PutU32(b, 14, 40);
  PutU32(b, 18, uint32_t(w));
  PutU32(b, 22, uint32_t(topDown ? -h : h));
  PutU16(b, 26, 1);
  PutU16(b, 28, 8);
  PutU32(b, 46, uint32_t(palette.size()));
  // Palette entries take 4 bytes each; the fourth keeps the zero the buffer was filled with.
  for (size_t i = 0; i < palette.size(); ++i) {
    b[54 + i * 4] = palette[i].b;
    b[55 + i * 4] = palette[i].g;
    b[56 + i * 4] = palette[i].r;
  }
  for (int y = 0; y < h; ++y) {
    const int fileRow = topDown ? y : h - 1 - y;
    for (int x = 0; x < w; ++x) b[54 + pal + fileRow * row + x] = indices[size_t(y) * w + x];
  }
  return b;
}

inline Bytes SolidBmp24(int w, int h, Rgb c) {
  return MakeBmp24(w, h, std::vector<Rgb>(size_t(w) * h, c));
}

inline Bytes Deflate(const Bytes& in) {
  const std::string packed = testsupport::Deflate(std::string(in.begin(), in.end()));
  return Bytes(packed.begin(), packed.end());
}

struct ArchiveEntry {
  std::string name;
  Bytes data;
};

// Archive bytes: count, 32-byte directory, data in entry order.
inline Bytes MakeArchive(const std::vector<ArchiveEntry>& entries) {
  // The directory gets its full size first, so appended data never moves it.
  Bytes b(2 + 32 * entries.size(), 0);
  PutU16(b, 0, uint32_t(entries.size()));
  for (size_t i = 0; i < entries.size(); ++i) {
    const size_t at = 2 + 32 * i;
    const std::string& n = entries[i].name;
    b[at] = uint8_t(n.size());
    for (size_t k = 0; k < n.size() && k < 23; ++k) b[at + 1 + k] = uint8_t(n[k]);
    // Read before the insert below, b.size() is where this entry's data will start: with two
    // entries the first offset is 2 + 64 = 66, and 10 bytes of data put the second at 76.
    PutU32(b, at + 24, uint32_t(b.size()));
    PutU32(b, at + 28, uint32_t(entries[i].data.size()));
    b.insert(b.end(), entries[i].data.begin(), entries[i].data.end());
  }
  return b;
}

inline void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A fresh program folder under the system's temporary folder, removed at the end of the test.
class TempFolder {
 public:
  TempFolder() {
    // The serial separates folders within one process, the process id those of tests running side
    // by side.
    static int serial = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("kv9pic_" + std::to_string(::getpid()) + "_" + std::to_string(++serial));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& path() const { return path_; }
  // The trailing slash lets a file name be appended directly.
  std::string root() const { return path_.string() + "/"; }
  void Write(const std::string& relative, const Bytes& bytes) const { WriteFile(path_ / relative, bytes); }

 private:
  std::filesystem::path path_;
};

}  // namespace pictures_test
