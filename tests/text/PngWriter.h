/*
 * Turns a 5-6-5 pixel buffer into a PNG file: the pixels are widened to 8-bit RGB, each row is
 * filtered against its neighbours, the rows are packed with zlib, and the result is wrapped in
 * length- and checksum-framed chunks.
 */
#pragma once
#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

// Writes a 5-6-5 buffer as an RGB PNG, for looking at drawing results by eye.
namespace fixture {

// PNG stores its integers highest byte first: 800 becomes 00 00 03 20.
inline void PutBigEndian32(std::string& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out += static_cast<char>((v >> s) & 0xFF);
}

// The length counts only the data, while the checksum covers the type and the data. type must have
// at least four characters, as exactly four are read.
inline void PutChunk(std::string& out, const char* type, const std::string& data) {
  PutBigEndian32(out, static_cast<uint32_t>(data.size()));
  std::string body = std::string(type, 4) + data;
  out += body;
  PutBigEndian32(out,
                 static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size())));
}

// Each row takes the filter whose output has the smallest sum of magnitudes (libpng's heuristic):
// the gallery's pictures are committed, and flat areas and gradients shrink most this way.
inline void AppendFilteredRow(std::string& out, const uint8_t* row, const uint8_t* above, size_t n) {
  // Picks whichever of left, above and upper left is closest to a + b - c, with ties going to a,
  // then b. For 10, 20 and 15 the estimate is 15, so c wins. The tie order must match what PNG
  // decoders use.
  auto paeth = [](int a, int b, int c) {
    const int p = a + b - c, pa = p > a ? p - a : a - p, pb = p > b ? p - b : b - p, pc = p > c ? p - c : c - p;
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
  };
  std::string best;
  uint64_t bestCost = UINT64_MAX;
  std::string row0(n + 1, '\0');
  for (uint8_t filter = 0; filter <= 4; ++filter) {
    row0[0] = static_cast<char>(filter);
    uint64_t cost = 0;
    for (size_t i = 0; i < n; ++i) {
      // Neighbours are taken three bytes back, one whole pixel, so red is predicted from red.
      // Those outside the picture count as 0.
      const int a = i >= 3 ? row[i - 3] : 0, b = above ? above[i] : 0, c = above && i >= 3 ? above[i - 3] : 0;
      const int predicted = filter == 1 ? a : filter == 2 ? b : filter == 3 ? (a + b) / 2 : filter == 4 ? paeth(a, b, c) : 0;
      // The difference wraps modulo 256, and a decoder undoes it by adding modulo 256.
      const auto v = static_cast<uint8_t>(row[i] - predicted);
      row0[i + 1] = static_cast<char>(v);
      // The byte counts as a signed distance: 250 stands for -6 and costs 6.
      cost += v < 128 ? v : 256 - v;
    }
    // On equal cost the lower filter number stays.
    if (cost < bestCost) {
      bestCost = cost;
      best = row0;
    }
  }
  out += best;
}

inline bool WritePng565(const std::string& path, const uint16_t* pixels, int width, int height) {
  const size_t rowBytes = static_cast<size_t>(width) * 3;
  std::vector<uint8_t> rgb(rowBytes * static_cast<size_t>(height));
  for (size_t i = 0; i < static_cast<size_t>(width) * static_cast<size_t>(height); ++i) {
    const uint16_t p = pixels[i];
    // Scales so that full intensity stays full: 31 gives 255, and 16 gives 131 after truncation.
    rgb[i * 3] = static_cast<uint8_t>(((p >> 11) & 0x1F) * 255 / 31);
    rgb[i * 3 + 1] = static_cast<uint8_t>(((p >> 5) & 0x3F) * 255 / 63);
    rgb[i * 3 + 2] = static_cast<uint8_t>((p & 0x1F) * 255 / 31);
  }
  std::string raw;
  raw.reserve(static_cast<size_t>(height) * (rowBytes + 1));
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = rgb.data() + static_cast<size_t>(y) * rowBytes;
    // The row above is passed unfiltered, as prediction works on the real pixel values.
    AppendFilteredRow(raw, row, y > 0 ? row - rowBytes : nullptr, rowBytes);
  }
  uLongf packedSize = compressBound(raw.size());
  std::vector<Bytef> packed(packedSize);
  // packedSize goes in as the capacity and comes back as the length used.
  if (compress2(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(raw.data()), raw.size(),
                Z_BEST_COMPRESSION) != Z_OK) {
    return false;
  }
  std::string header;
  PutBigEndian32(header, static_cast<uint32_t>(width));
  PutBigEndian32(header, static_cast<uint32_t>(height));
  // The explicit length 5 is needed because the literal contains zero bytes. They mean 8 bits per
  // channel, RGB, and the standard compression, filtering and no interlacing.
  header += std::string("\x08\x02\x00\x00\x00", 5);
  std::string png = "\x89PNG\r\n\x1a\n";
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", std::string(packed.begin(), packed.begin() + static_cast<long>(packedSize)));
  PutChunk(png, "IEND", "");
  std::ofstream out(path, std::ios::binary);
  out.write(png.data(), static_cast<std::streamsize>(png.size()));
  return static_cast<bool>(out);
}

}  // namespace fixture
