#pragma once
// Bitmap files in the less common forms: 16-bit, 32-bit with masks in any order, run-length and
// the 12-byte core header. Pixels and indices are given row 0 at the top.
#include <cstdint>
#include <vector>

#include "support/PictureFixtures.h"

namespace pictures_test {

inline Bytes BmpHeaders(int w, int h, int bits, uint32_t compression, size_t extra, size_t data) {
  Bytes b(54 + extra + data, 0);
  b[0] = 'B';
  b[1] = 'M';
  PutU32(b, 2, uint32_t(b.size()));
  PutU32(b, 10, uint32_t(54 + extra));
  PutU32(b, 14, 40);
  PutU32(b, 18, uint32_t(w));
  PutU32(b, 22, uint32_t(h));
  PutU16(b, 26, 1);
  PutU16(b, 28, uint32_t(bits));
  PutU32(b, 30, compression);
  return b;
}

enum class Bmp16 { kPlain555, kMasks565, kMasks555 };

// Channels keep their top 5 (or 6) bits.
inline Bytes MakeBmp16(int w, int h, const std::vector<Rgb>& px, Bmp16 form) {
  const size_t row = (size_t(w) * 2 + 3) & ~size_t(3);
  const bool masks = form != Bmp16::kPlain555;
  Bytes b = BmpHeaders(w, h, 16, masks ? 3 : 0, masks ? 12 : 0, row * h);
  const bool g6 = form == Bmp16::kMasks565;
  if (masks) {
    PutU32(b, 54, g6 ? 0xF800 : 0x7C00);
    PutU32(b, 58, g6 ? 0x07E0 : 0x03E0);
    PutU32(b, 62, 0x001F);
  }
  const size_t at = masks ? 66 : 54;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Rgb& p = px[size_t(y) * w + x];
      const uint32_t v =
          g6 ? (p.r >> 3) << 11 | (p.g >> 2) << 5 | p.b >> 3 : (p.r >> 3) << 10 | (p.g >> 3) << 5 | p.b >> 3;
      PutU16(b, at + size_t(h - 1 - y) * row + size_t(x) * 2, v);
    }
  return b;
}

// 32-bit with masks; redByte, greenByte and blueByte are the byte positions of the channels.
inline Bytes MakeBmp32Masked(int w, int h, const std::vector<Rgb>& px, int redByte, int greenByte,
                             int blueByte) {
  Bytes b = BmpHeaders(w, h, 32, 3, 12, size_t(w) * h * 4);
  PutU32(b, 54, 0xFFu << (8 * redByte));
  PutU32(b, 58, 0xFFu << (8 * greenByte));
  PutU32(b, 62, 0xFFu << (8 * blueByte));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Rgb& p = px[size_t(y) * w + x];
      uint8_t* d = &b[66 + (size_t(h - 1 - y) * w + x) * 4];
      d[redByte] = p.r;
      d[greenByte] = p.g;
      d[blueByte] = p.b;
    }
  return b;
}

// A run-length picture (bits 8 or 4) with the given palette and encoded stream.
inline Bytes MakeBmpRle(int w, int h, int bits, const std::vector<Rgb>& palette, const Bytes& stream) {
  Bytes b = BmpHeaders(w, h, bits, bits == 8 ? 1 : 2, palette.size() * 4, stream.size());
  PutU32(b, 46, uint32_t(palette.size()));
  for (size_t i = 0; i < palette.size(); ++i) {
    b[54 + i * 4] = palette[i].b;
    b[55 + i * 4] = palette[i].g;
    b[56 + i * 4] = palette[i].r;
  }
  std::copy(stream.begin(), stream.end(), b.begin() + 54 + palette.size() * 4);
  return b;
}

// Encodes indices as an encoder would: repeats as runs, three or more differing indices in
// absolute mode (padded to a word), each row closed, the last by the end mark.
inline Bytes EncodeRle(int w, int h, int bits, const std::vector<uint8_t>& indices) {
  Bytes out;
  const bool four = bits == 4;
  for (int fy = 0; fy < h; ++fy) {
    const uint8_t* row = &indices[size_t(h - 1 - fy) * w];
    int x = 0;
    while (x < w) {
      int run = 1;
      while (x + run < w && run < 255 && row[x + run] == row[x]) ++run;
      int literal = 0;
      while (x + literal < w && literal < 255 &&
             (x + literal + 1 >= w || row[x + literal + 1] != row[x + literal]))
        ++literal;
      if (run == 1 && literal >= 3) {
        out.push_back(0);
        out.push_back(uint8_t(literal));
        const size_t start = out.size();
        for (int k = 0; k < literal; ++k) {
          if (!four) {
            out.push_back(row[x + k]);
          } else if (k % 2 == 0) {
            out.push_back(uint8_t(row[x + k] << 4));
          } else {
            out.back() |= row[x + k];
          }
        }
        if ((out.size() - start) % 2) out.push_back(0);
        x += literal;
      } else {
        out.push_back(uint8_t(run));
        out.push_back(four ? uint8_t(row[x] << 4 | row[x]) : row[x]);
        x += run;
      }
    }
    out.push_back(0);
    out.push_back(fy + 1 == h ? 1 : 0);
  }
  return out;
}

// The 12-byte core header with 3-byte palette entries (bits 1, 4 or 8) or 24-bit pixels.
inline Bytes MakeCoreBmp(int w, int h, int bits, const std::vector<Rgb>& palette,
                         const std::vector<uint8_t>& indices, const std::vector<Rgb>& px = {}) {
  const size_t row = ((size_t(w) * bits + 31) / 32) * 4;
  const size_t pal = bits <= 8 ? (size_t(1) << bits) * 3 : 0;
  Bytes b(26 + pal + row * h, 0);
  b[0] = 'B';
  b[1] = 'M';
  PutU32(b, 2, uint32_t(b.size()));
  PutU32(b, 10, uint32_t(26 + pal));
  PutU32(b, 14, 12);
  PutU16(b, 18, uint32_t(w));
  PutU16(b, 20, uint32_t(h));
  PutU16(b, 22, 1);
  PutU16(b, 24, uint32_t(bits));
  for (size_t i = 0; i < palette.size() && bits <= 8; ++i) {
    b[26 + i * 3] = palette[i].b;
    b[27 + i * 3] = palette[i].g;
    b[28 + i * 3] = palette[i].r;
  }
  for (int y = 0; y < h; ++y) {
    uint8_t* d = &b[26 + pal + size_t(h - 1 - y) * row];
    for (int x = 0; x < w; ++x) {
      if (bits == 24) {
        const Rgb& p = px[size_t(y) * w + x];
        d[x * 3] = p.b;
        d[x * 3 + 1] = p.g;
        d[x * 3 + 2] = p.r;
      } else if (bits == 8) {
        d[x] = indices[size_t(y) * w + x];
      } else if (bits == 4) {
        d[x / 2] |= uint8_t(indices[size_t(y) * w + x] << ((x & 1) ? 0 : 4));
      } else {
        d[x / 8] |= uint8_t((indices[size_t(y) * w + x] & 1) << (7 - (x & 7)));
      }
    }
  }
  return b;
}

}  // namespace pictures_test
