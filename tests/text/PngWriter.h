#pragma once
#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

// Writes a 5-6-5 buffer as an RGB PNG, for looking at drawing results by eye.
namespace fixture {

inline void PutBigEndian32(std::string& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out += static_cast<char>((v >> s) & 0xFF);
}

inline void PutChunk(std::string& out, const char* type, const std::string& data) {
  PutBigEndian32(out, static_cast<uint32_t>(data.size()));
  std::string body = std::string(type, 4) + data;
  out += body;
  PutBigEndian32(out,
                 static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size())));
}

inline bool WritePng565(const std::string& path, const uint16_t* pixels, int width, int height) {
  std::string raw;
  raw.reserve(static_cast<size_t>(height) * (width * 3 + 1));
  for (int y = 0; y < height; ++y) {
    raw += '\0';
    for (int x = 0; x < width; ++x) {
      const uint16_t p = pixels[static_cast<size_t>(y) * width + x];
      raw += static_cast<char>(((p >> 11) & 0x1F) * 255 / 31);
      raw += static_cast<char>(((p >> 5) & 0x3F) * 255 / 63);
      raw += static_cast<char>((p & 0x1F) * 255 / 31);
    }
  }
  uLongf packedSize = compressBound(raw.size());
  std::vector<Bytef> packed(packedSize);
  if (compress(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(raw.data()), raw.size()) != Z_OK) {
    return false;
  }
  std::string header;
  PutBigEndian32(header, static_cast<uint32_t>(width));
  PutBigEndian32(header, static_cast<uint32_t>(height));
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
