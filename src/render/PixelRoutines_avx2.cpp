#include <immintrin.h>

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

}  // namespace

constinit const PixelRoutines Avx2PixelRoutines = kernels::Table<Avx2>("avx2");
