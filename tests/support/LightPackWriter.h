#pragma once
#include <cstdint>
#include <cstring>
#include <vector>

// Light packs (.bcm) for tests and the sample folder: pictures of palette frames.
namespace light_pack {

struct Frame {
  uint8_t Index = 0;  // slot 0..47
  uint32_t Width = 0, Height = 0;
  int32_t OffsetX = 0, OffsetY = 0;
  uint16_t Delay = 100;
  std::vector<uint8_t> Pixels;  // Width x Height palette indices
};

struct Picture {
  uint16_t Number = 0;
  std::vector<uint16_t> Palette = std::vector<uint16_t>(256, 0);  // 5-6-5
  std::vector<Frame> Frames;
};

inline void Put(std::vector<uint8_t>& b, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(uint8_t(v >> (8 * i)));
}
inline void PutAt(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

// Header, directory, then each picture's head followed by its pixel block.
inline std::vector<uint8_t> Write(const std::vector<Picture>& pictures, double date) {
  std::vector<uint8_t> b = {0x13, 0xD7};
  Put(b, 0x0201, 2);
  Put(b, pictures.size(), 4);
  Put(b, pictures.size() * 10, 4);
  uint64_t bits = 0;
  std::memcpy(&bits, &date, 8);
  Put(b, bits, 8);
  const size_t dir = b.size();
  b.resize(dir + pictures.size() * 10);
  for (size_t p = 0; p < pictures.size(); ++p) {
    const Picture& pic = pictures[p];
    const size_t head = b.size();
    const uint32_t headSize = uint32_t(521 + 23 * pic.Frames.size());
    b[dir + p * 10] = uint8_t(pic.Number);
    b[dir + p * 10 + 1] = uint8_t(pic.Number >> 8);
    PutAt(b, dir + p * 10 + 2, uint32_t(head));
    PutAt(b, dir + p * 10 + 6, headSize);
    Put(b, 0, 8);  // the pixel block's place, filled below
    for (uint16_t c : pic.Palette) Put(b, c, 2);
    b.push_back(uint8_t(pic.Frames.size()));
    uint32_t pixels = 0;
    for (const Frame& f : pic.Frames) {
      b.push_back(f.Index);
      Put(b, f.Pixels.size(), 4);
      Put(b, f.Width, 4);
      Put(b, f.Height, 4);
      Put(b, uint32_t(f.OffsetX), 4);
      Put(b, uint32_t(f.OffsetY), 4);
      Put(b, f.Delay, 2);
      pixels += uint32_t(f.Pixels.size());
    }
    PutAt(b, head, uint32_t(b.size()));
    PutAt(b, head + 4, pixels);
    for (const Frame& f : pic.Frames) b.insert(b.end(), f.Pixels.begin(), f.Pixels.end());
  }
  return b;
}

// A W x H frame of one index with a transparent (0) left column.
inline Frame Solid(uint8_t index, uint32_t w, uint32_t h, uint8_t colour, uint16_t delay = 100) {
  Frame f{index, w, h, 0, 0, delay, std::vector<uint8_t>(size_t(w) * h, colour)};
  for (uint32_t y = 0; y < h; ++y) f.Pixels[size_t(y) * w] = 0;
  return f;
}

}  // namespace light_pack
