// JPEG pictures from arbitrary bytes: opening and decoding a corner tile must fail cleanly or
// deliver pixels, never crash. Each input is tried as it is and as byte edits of a valid picture.
// clang-format off
// ctest runs: 5000
#include <cstddef>
#include <cstdio>
#include <jpeglib.h>
// clang-format on

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "render/IJL_JpgToBmp.h"
#include "runtime/MemoLines.h"
#include "support/JpegFixtures.h"

namespace {

std::vector<uint8_t> Template() {
  return pictures_test::MakeJpeg(
      72, 70, 3, [](int x, int y, int k) { return uint8_t((x * 3 + k) * 7 + y * 3); }, 75);
}

void Check(const std::vector<uint8_t>& bytes) {
  TIJL_JpgToBmp jpg;
  if (!jpg.OpenStream(bytes)) return;
  if (int64_t(jpg.Width()) * jpg.Height() > (int64_t(1) << 24)) return;  // keep each run short
  const int32_t w = std::min(jpg.Width(), 64);
  const int32_t h = std::min(jpg.Height(), 64);
  std::vector<uint16_t> pixels(size_t(w) * h);
  jpg.DecodeRect(pixels.data(), {jpg.Width() - w, jpg.Height() - h, jpg.Width(), jpg.Height()}, nullptr,
                 0x101010);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<uint8_t> base = Template();
  Check(std::vector<uint8_t>(data, data + size));
  if (size > 0) {
    std::vector<uint8_t> edited = base;
    for (size_t i = 1; i + 2 < size; i += 3)
      edited[(data[i] << 8 | data[i + 1]) % edited.size()] = data[i + 2];
    if (data[0] & 1) edited.resize(edited.size() * (data[0] >> 1) / 128 + 1);
    Check(edited);
  }
  Memo1.Clear();
  return 0;
}
