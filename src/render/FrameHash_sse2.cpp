/*
 * Computes the same fingerprints with SSE2, spreading the eight lanes over four registers and
 * leaving blocks, tail and tiles to the shared walk. The results have to equal those of the other
 * forms for the same pixels.
 */
#include <emmintrin.h>

#include "render/FrameHash.h"
#include "render/FrameHashKernel.h"

namespace {

namespace fh = frame_hash;

// Two lanes per register, four registers per stripe.
struct Sse2Lanes {
  __m128i acc[4];

  static __m128i At(const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); }
  void Load(const uint64_t* from) {
    for (int v = 0; v < 4; ++v) acc[v] = At(from + 2 * v);
  }
  void Store(uint64_t* to) const {
    for (int v = 0; v < 4; ++v) _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 2 * v), acc[v]);
  }
  void Stripe(const uint8_t* data, const uint64_t* key) {
    for (int v = 0; v < 4; ++v) {
      const __m128i word = At(data + 16 * v);
      const __m128i keyed = _mm_xor_si128(word, At(key + 2 * v));
      // Multiplies the low half of each keyed word by its high half, which the shuffle moves to
      // where the instruction reads it.
      const __m128i product = _mm_mul_epu32(keyed, _mm_shuffle_epi32(keyed, _MM_SHUFFLE(3, 3, 1, 1)));
      // A register holds one lane pair, so exchanging its two words delivers each to the
      // neighbouring lane.
      const __m128i swapped = _mm_shuffle_epi32(word, _MM_SHUFFLE(1, 0, 3, 2));
      acc[v] = _mm_add_epi64(acc[v], _mm_add_epi64(product, swapped));
    }
  }
  void Scramble(const uint64_t* key) {
    const __m128i prime = _mm_set1_epi32(static_cast<int>(fh::kPrime32));
    for (int v = 0; v < 4; ++v) {
      __m128i a = _mm_xor_si128(acc[v], _mm_srli_epi64(acc[v], 47));
      a = _mm_xor_si128(a, At(key + 2 * v));
      // SSE2 has no 64-bit multiply: a * prime is built as low * prime + ((high * prime) << 32),
      // dropping the overflow as the plain form does.
      const __m128i low = _mm_mul_epu32(a, prime);
      const __m128i high = _mm_mul_epu32(_mm_srli_epi64(a, 32), prime);
      acc[v] = _mm_add_epi64(low, _mm_slli_epi64(high, 32));
    }
  }
};

}  // namespace

uint64_t FrameHashSse2(const uint16_t* pixels, size_t count) {
  return fh::Hash<Sse2Lanes>(pixels, count);
}

void FrameTileHashesSse2(const uint16_t* pixels, int32_t pitch, int32_t width, int32_t rows, uint64_t* out) {
  fh::TileHashes<Sse2Lanes>(pixels, pitch, width, rows, out);
}
