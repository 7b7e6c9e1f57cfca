#include "render/BmpReader.h"

#include <algorithm>

namespace {

uint32_t U16(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8;
}
uint32_t U32(const uint8_t* p) {
  return U16(p) | U16(p + 2) << 16;
}

constexpr int32_t kMaxSide = 32767;

uint8_t AddSaturated(uint8_t channel, uint32_t add) {
  return static_cast<uint8_t>(std::min<uint32_t>(255, channel + (add & 0xFF)));
}

uint16_t Pack565(uint8_t R, uint8_t G, uint8_t B) {
  return static_cast<uint16_t>((R >> 3) << 11 | (G >> 2) << 5 | (B >> 3));
}

}  // namespace

uint16_t PackBmpColor(uint8_t R, uint8_t G, uint8_t B, uint32_t ColorOffset) {
  if (R < 8 && G < 8 && B < 8) B = 8;
  if (R == 0 && G == 255 && B == 0) return 0;
  R = AddSaturated(R, ColorOffset >> 16);
  G = AddSaturated(G, ColorOffset >> 8);
  B = AddSaturated(B, ColorOffset);
  return Pack565(R, G, B);
}

uint16_t PackJpgColor(uint8_t R, uint8_t G, uint8_t B, uint32_t ColorOffset) {
  if ((R | G | B) >= 4) {
    R = AddSaturated(R, ColorOffset >> 16);
    G = AddSaturated(G, ColorOffset >> 8);
    B = AddSaturated(B, ColorOffset);
  }
  return Pack565(R, G, B);
}

bool TBmpReader::Open(const uint8_t* data, size_t size) {
  *this = TBmpReader();
  if (!data || size < 54 || data[0] != 'B' || data[1] != 'M') return false;
  const uint32_t infoSize = U32(data + 14);
  if (infoSize < 40 || infoSize > size - 14) return false;
  const int32_t width = static_cast<int32_t>(U32(data + 18));
  const int32_t rawHeight = static_cast<int32_t>(U32(data + 22));
  const uint32_t planes = U16(data + 26);
  const uint32_t bits = U16(data + 28);
  const uint32_t compression = U32(data + 30);
  uint32_t colours = U32(data + 46);
  if (planes != 1 || width <= 0 || width > kMaxSide || rawHeight == 0 || rawHeight < -kMaxSide ||
      rawHeight > kMaxSide)
    return false;
  // 32-bit pictures with colour masks are read only when the masks are the plain B, G, R bytes.
  const bool plainBitfields32 = bits == 32 && compression == 3 && size >= 66 &&
                                U32(data + 54) == 0x00FF0000 && U32(data + 58) == 0x0000FF00 &&
                                U32(data + 62) == 0x000000FF;
  if (compression != 0 && !plainBitfields32) return false;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return false;
  const int32_t height = rawHeight < 0 ? -rawHeight : rawHeight;

  const size_t rowSize = ((size_t(width) * bits + 31) / 32) * 4;
  const size_t pixelOffset = U32(data + 10);
  if (pixelOffset > size || rowSize * size_t(height) > size - pixelOffset) return false;

  if (bits <= 8) {
    const uint32_t maxColours = 1u << bits;
    if (colours == 0 || colours > maxColours) colours = maxColours;
    const size_t paletteAt = 14 + size_t(infoSize);
    // A palette cut short by the pixel data or the file keeps its missing colours black.
    const size_t paletteEnd = std::min(size, pixelOffset > paletteAt ? pixelOffset : size);
    const size_t available = paletteEnd > paletteAt ? (paletteEnd - paletteAt) / 4 : 0;
    const size_t count = std::min<size_t>(colours, available);
    for (size_t i = 0; i < count; ++i) {
      const uint8_t* p = data + paletteAt + i * 4;
      palette_[i] = {p[0], p[1], p[2]};
    }
  }
  data_ = data;
  width_ = width;
  height_ = height;
  bitCount_ = static_cast<uint16_t>(bits);
  topDown_ = rawHeight < 0;
  pixelOffset_ = pixelOffset;
  rowSize_ = rowSize;
  return true;
}

template <typename Fn>
void TBmpReader::ForEachPixel(Fn&& fn) const {
  for (int32_t y = 0; y < height_; ++y) {
    const int32_t fileRow = topDown_ ? y : height_ - 1 - y;
    const uint8_t* row = data_ + pixelOffset_ + size_t(fileRow) * rowSize_;
    switch (bitCount_) {
      case 24:
      case 32: {
        const size_t step = bitCount_ / 8;
        for (int32_t x = 0; x < width_; ++x, row += step) fn(row[0], row[1], row[2], 0);
        break;
      }
      case 8:
        for (int32_t x = 0; x < width_; ++x) fn(0, 0, 0, row[x]);
        break;
      case 4:
        for (int32_t x = 0; x < width_; ++x) fn(0, 0, 0, (row[x / 2] >> ((x & 1) ? 0 : 4)) & 0x0F);
        break;
      default:
        for (int32_t x = 0; x < width_; ++x) fn(0, 0, 0, (row[x / 8] >> (7 - (x & 7))) & 1);
        break;
    }
  }
}

std::vector<uint16_t> TBmpReader::ToPixels16(uint32_t ColorOffset) const {
  if (!data_) return {};
  std::vector<uint16_t> out(size_t(width_) * height_ + 8, 0);
  uint16_t packed[256];
  if (bitCount_ <= 8) {
    // Palette pictures: the rules apply to each palette colour once.
    for (int k = 0; k < 256; ++k)
      packed[k] = PackBmpColor(palette_[k].r, palette_[k].g, palette_[k].b, ColorOffset);
  }
  uint16_t* dst = out.data();
  if (bitCount_ <= 8) {
    ForEachPixel([&](uint8_t, uint8_t, uint8_t, uint8_t index) { *dst++ = packed[index]; });
  } else if (ColorOffset == 0) {
    // First loads have no offset: only the lift and the key remain.
    ForEachPixel([&](uint8_t b, uint8_t g, uint8_t r, uint8_t) {
      const bool key = r == 0 && g == 255 && b == 0;
      const uint8_t blue = (r | g | b) < 8 ? 8 : b;
      *dst++ = key ? 0 : Pack565(r, g, blue);
    });
  } else {
    ForEachPixel(
        [&](uint8_t b, uint8_t g, uint8_t r, uint8_t) { *dst++ = PackBmpColor(r, g, b, ColorOffset); });
  }
  return out;
}

std::vector<uint8_t> TBmpReader::ToAlphaMap() const {
  if (!data_) return {};
  std::vector<uint8_t> out(size_t(width_) * height_ + 16, 0);
  size_t i = 0;
  const bool indexed = bitCount_ <= 8;
  ForEachPixel(
      [&](uint8_t, uint8_t, uint8_t r, uint8_t index) { out[i++] = (indexed ? palette_[index].r : r) >> 3; });
  return out;
}
