#include <immintrin.h>

#include <algorithm>
#include <cstring>

#include "render/PixelRoutines.h"
// After the routine table's declaration: the kernels build one.
#include "render/PixelKernels.h"
#include "render/PixelLanesAvx2.h"

namespace {

// Sixteen palette look-ups in two gathers. A gather reads four bytes, so each lane reads the entry
// before its own as well and keeps the high half; index 0 (transparent) is masked out, which keeps
// every read inside the palette without copying it.
void Avx2::GatherColours(uint16_t* colours, const uint8_t* ix, int n, const uint16_t* palette) {
  const auto* base = reinterpret_cast<const int*>(palette - 1);
  const __m256i zero = _mm256_setzero_si256();
  int k = 0;
  for (; k + 16 <= n; k += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(ix + k));
    const __m256i lo = _mm256_cvtepu8_epi32(bytes), hi = _mm256_cvtepu8_epi32(_mm_srli_si128(bytes, 8));
    const __m256i loMask = _mm256_xor_si256(_mm256_cmpeq_epi32(lo, zero), _mm256_set1_epi32(-1));
    const __m256i hiMask = _mm256_xor_si256(_mm256_cmpeq_epi32(hi, zero), _mm256_set1_epi32(-1));
    const __m256i first = _mm256_srli_epi32(_mm256_mask_i32gather_epi32(zero, base, lo, loMask, 2), 16);
    const __m256i second = _mm256_srli_epi32(_mm256_mask_i32gather_epi32(zero, base, hi, hiMask, 2), 16);
    // The pack works inside each 128-bit half; put the quarters back in pixel order.
    const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi32(first, second), 0xD8);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(colours + k), packed);
  }
  kernels::GatherColours(colours + k, ix + k, n - k, palette);
}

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
