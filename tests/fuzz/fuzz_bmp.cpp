// BMP pictures from arbitrary bytes: the reader refuses or converts, reading only inside the data.
// Each input is tried as it is and as a list of byte edits to a valid picture, so random inputs
// also reach the conversion paths.
#include <cstdint>
#include <vector>

#include "render/BmpReader.h"

namespace {

std::vector<uint8_t> Template(bool palette) {
  const int w = 5, h = 3, bits = palette ? 8 : 24;
  const size_t row = ((size_t(w) * bits + 31) / 32) * 4;
  const size_t pal = palette ? 4 * 4 : 0;
  std::vector<uint8_t> b(54 + pal + row * h, 0x55);
  auto put = [&](size_t at, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b[at + i] = uint8_t(v >> (8 * i));
  };
  b[0] = 'B';
  b[1] = 'M';
  put(2, uint32_t(b.size()), 4);
  put(10, uint32_t(54 + pal), 4);
  put(14, 40, 4);
  put(18, w, 4);
  put(22, h, 4);
  put(26, 1, 2);
  put(28, bits, 2);
  put(30, 0, 4);
  put(46, palette ? 4 : 0, 4);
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
  std::vector<uint8_t> edited = Template(data[0] & 1);
  for (size_t i = 1; i + 1 < size; i += 2) edited[data[i] % edited.size()] = data[i + 1];
  if (data[0] & 2) edited.resize(edited.size() - (data[0] >> 2) % 16);
  Check(edited);
  return 0;
}
