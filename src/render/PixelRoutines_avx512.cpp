#include <immintrin.h>

#include <cstring>

#include "render/PixelRoutines.h"
// After the routine table's declaration: the kernels build one.
#include "render/PixelKernels.h"
#include "render/PixelLanesAvx2.h"

namespace {

// The AVX2 lanes with the palette held in eight registers: a colour is a word permute across them
// instead of a gather, which this kind of processor runs several times slower than its permutes.
struct Avx512 : Avx2 {
  static constexpr bool kColoursInLanes = false;
  static void GatherColours(uint16_t* colours, const uint8_t* ix, int n, const uint16_t* palette);
};

// Each two-register permute picks among 64 entries by the index's low six bits; bits 6 and 7
// choose among the four results. The last group masks its loads and stores to the row's end.
void Avx512::GatherColours(uint16_t* colours, const uint8_t* ix, int n, const uint16_t* palette) {
  __m512i p[8];
  for (int i = 0; i < 8; ++i) p[i] = _mm512_loadu_si512(palette + 32 * i);
  const __m512i bit6 = _mm512_set1_epi16(64), bit7 = _mm512_set1_epi16(128);
  const auto look = [&](__m512i idx) {
    const __m512i a = _mm512_permutex2var_epi16(p[0], idx, p[1]),
                  b = _mm512_permutex2var_epi16(p[2], idx, p[3]);
    const __m512i c = _mm512_permutex2var_epi16(p[4], idx, p[5]),
                  d = _mm512_permutex2var_epi16(p[6], idx, p[7]);
    const __mmask32 high = _mm512_test_epi16_mask(idx, bit6);
    return _mm512_mask_blend_epi16(_mm512_test_epi16_mask(idx, bit7), _mm512_mask_blend_epi16(high, a, b),
                                   _mm512_mask_blend_epi16(high, c, d));
  };
  int k = 0;
  for (; k + 32 <= n; k += 32) {
    const __m512i idx = _mm512_cvtepu8_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(ix + k)));
    _mm512_storeu_si512(colours + k, look(idx));
  }
  if (k < n) {
    const __mmask32 left = _bzhi_u32(~0u, unsigned(n - k));
    const __m512i idx = _mm512_cvtepu8_epi16(_mm256_maskz_loadu_epi8(left, ix + k));
    _mm512_mask_storeu_epi16(colours + k, left, look(idx));
  }
}

// Rects up to 32 pixels wide (glyph cells): a row is one masked load of the picture and one store
// masked to the pixels that are not the key, so the target is never read.
void KeyedRectNarrow(uint16_t* dst, ptrdiff_t dstStride, const uint16_t* src, ptrdiff_t srcStride, int count,
                     int rows, uint16_t key) {
  if (count <= 0 || count > 32)
    return kernels::KeyedRect<Avx512>(dst, dstStride, src, srcStride, count, rows, key);
  const __mmask32 row = _bzhi_u32(~0u, unsigned(count));
  if (count <= 16) {
    const __m256i k = _mm256_set1_epi16(static_cast<short>(key));
    for (int y = 0; y < rows; ++y, dst += dstStride, src += srcStride) {
      const __m256i s = _mm256_maskz_loadu_epi16(__mmask16(row), src);
      _mm256_mask_storeu_epi16(dst, _mm256_mask_cmpneq_epi16_mask(__mmask16(row), s, k), s);
    }
    return;
  }
  const __m512i k = _mm512_set1_epi16(static_cast<short>(key));
  for (int y = 0; y < rows; ++y, dst += dstStride, src += srcStride) {
    const __m512i s = _mm512_maskz_loadu_epi16(row, src);
    _mm512_mask_storeu_epi16(dst, _mm512_mask_cmpneq_epi16_mask(row, s, k), s);
  }
}

constexpr PixelRoutines WithNarrowRects(PixelRoutines routines) {
  routines.KeyedRect = KeyedRectNarrow;
  return routines;
}

}  // namespace

constinit const PixelRoutines Avx512PixelRoutines = WithNarrowRects(kernels::Table<Avx512>("avx512"));
