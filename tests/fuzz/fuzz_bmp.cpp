// BMP pictures from arbitrary bytes: the reader refuses or converts, reading only inside the data.
// Each input is tried as it is and as a list of byte edits to a valid picture, so random inputs
// also reach the conversion paths.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "driver/FuzzSupport.h"
#include "render/BmpReader.h"

namespace {

enum Form { kRgb24, kIndexed8, kRunLength8, kMasks16, kCore8, kForms };

std::vector<uint8_t> Template(int form) {
  const int w = 5, h = 3;
  const int bits = form == kRgb24 ? 24 : form == kMasks16 ? 16 : 8;
  const bool core = form == kCore8;
  const size_t header = core ? 26 : form == kMasks16 ? 66 : 54;
  const size_t pal = bits == 8 ? (core ? 3 : 4) * 4 : 0;
  const size_t row = ((size_t(w) * bits + 31) / 32) * 4;
  const size_t data = form == kRunLength8 ? size_t(6) * h : row * h;
  std::vector<uint8_t> b(header + pal + data, 0x55);
  auto put = [&](size_t at, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b[at + i] = uint8_t(v >> (8 * i));
  };
  b[0] = 'B';
  b[1] = 'M';
  put(2, uint32_t(b.size()), 4);
  put(10, uint32_t(header + pal), 4);
  if (core) {
    put(14, 12, 4);
    put(18, w, 2);
    put(20, h, 2);
    put(22, 1, 2);
    put(24, bits, 2);
    return b;
  }
  put(14, 40, 4);
  put(18, w, 4);
  put(22, h, 4);
  put(26, 1, 2);
  put(28, bits, 2);
  put(30, form == kRunLength8 ? 1 : form == kMasks16 ? 3 : 0, 4);
  put(46, bits == 8 ? 4 : 0, 4);
  if (form == kMasks16) {
    put(54, 0xF800, 4);
    put(58, 0x07E0, 4);
    put(62, 0x001F, 4);
  }
  if (form == kRunLength8) {
    // Each row: a run of 3, a run of 2, the row's end; the last row ends the picture.
    size_t at = header + pal;
    for (int y = 0; y < h; ++y, at += 6) {
      put(at, 0x0103, 2);
      put(at + 2, 0x0202, 2);
      put(at + 4, y + 1 == h ? 0x0100 : 0x0000, 2);
    }
  }
  return b;
}

void Check(const std::vector<uint8_t>& bytes) {
  TBmpReader reader;
  if (!reader.Open(bytes.data(), bytes.size())) return;
  const auto pixels = reader.ToPixels16(0x0A0A0A);
  const auto map = reader.ToAlphaMap();
  if (pixels.size() != size_t(reader.Width()) * reader.Height() + 8) __builtin_trap();
  if (map.size() != size_t(reader.Width()) * reader.Height() + 16) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A copy of exactly `size` bytes, so a read past the end is caught by the sanitizer.
  Check(std::vector<uint8_t>(data, data + size));
  if (size == 0) return 0;
  std::vector<uint8_t> edited = Template(data[0] % kForms);
  fuzz::ApplyByteEdits(edited, data, size);
  if ((data[0] / kForms) & 1) edited.erase(edited.end() - std::min<ptrdiff_t>(std::ssize(edited), (data[0] / (2 * kForms)) % 16), edited.end());
  Check(edited);
  return 0;
}
