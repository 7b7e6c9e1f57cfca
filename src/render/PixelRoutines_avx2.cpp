#include <immintrin.h>

#include <algorithm>
#include <cstring>

#include "render/PixelRoutines.h"
// After the routine table's declaration: the kernels build one.
#include "render/PixelKernels.h"
#include "render/PixelLanesAvx2.h"

namespace {

// Rects 8 pixels wide (the ink boxes of most single-byte glyphs): one group a row, and every row
// read before any is stored. Row by row, a read of the target waits behind the store two rows up,
// which lies 4 KiB away on a 1024-pixel target; and a name's target rows mostly come from far
// caches, so reading them together overlaps their fetches. Wider rects gained nothing this way.
void KeyedRectEight(uint16_t* dst, ptrdiff_t dstStride, const uint16_t* src, ptrdiff_t srcStride, int count,
                    int rows, uint16_t key) {
  if (count != 8) return kernels::KeyedRect<Avx2>(dst, dstStride, src, srcStride, count, rows, key);
  constexpr int kBand = 18;  // a 16-pixel glyph's cell
  const __m128i k = _mm_set1_epi16(static_cast<short>(key));
  for (int top = 0; top < rows; top += kBand) {
    const int n = std::min(kBand, rows - top);
    __m128i out[kBand];
    for (int y = 0; y < n; ++y) {
      const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + (top + y) * srcStride));
      const __m128i keyed = _mm_cmpeq_epi16(s, k);
      const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + (top + y) * dstStride));
      out[y] = _mm_or_si128(_mm_and_si128(keyed, d), _mm_andnot_si128(keyed, s));
    }
    for (int y = 0; y < n; ++y)
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + (top + y) * dstStride), out[y]);
  }
}

constexpr PixelRoutines WithEightWideRects(PixelRoutines routines) {
  routines.KeyedRect = KeyedRectEight;
  return routines;
}

}  // namespace

constinit const PixelRoutines Avx2PixelRoutines = WithEightWideRects(kernels::Table<Avx2>("avx2"));
