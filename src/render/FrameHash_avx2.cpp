/*
 * Computes the frame and tile fingerprints with AVX2, by giving the shared walk an accumulator
 * that holds the eight lanes in two registers. Each step must match the plain lanes exactly, as
 * the dispatcher may pick any form.
 */
#include <immintrin.h>

#include "render/FrameHash.h"
#include "render/FrameHashKernel.h"

namespace {

namespace fh = frame_hash;

// Four lanes per register, two registers per stripe.
struct Avx2Lanes {
  __m256i acc[2];

  // Unaligned load, since a tile row or frame may start at any pixel address.
  static __m256i At(const void* p) { return _mm256_loadu_si256(static_cast<const __m256i*>(p)); }
  void Load(const uint64_t* from) {
    for (int v = 0; v < 2; ++v) acc[v] = At(from + 4 * v);
  }
  void Store(uint64_t* to) const {
    for (int v = 0; v < 2; ++v) _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + 4 * v), acc[v]);
  }
  void Stripe(const uint8_t* data, const uint64_t* key) {
    for (int v = 0; v < 2; ++v) {
      const __m256i word = At(data + 32 * v);
      const __m256i keyed = _mm256_xor_si256(word, At(key + 4 * v));
      // The multiply reads just the low 32 bits of each 64-bit lane, so the shuffle first copies
      // the high half down.
      const __m256i product = _mm256_mul_epu32(keyed, _mm256_shuffle_epi32(keyed, _MM_SHUFFLE(3, 3, 1, 1)));
      // Swaps the 64-bit words within each 128-bit half, which sends lane i's data to lane i ^ 1.
      const __m256i swapped = _mm256_shuffle_epi32(word, _MM_SHUFFLE(1, 0, 3, 2));
      acc[v] = _mm256_add_epi64(acc[v], _mm256_add_epi64(product, swapped));
    }
  }
  void Scramble(const uint64_t* key) {
    const __m256i prime = _mm256_set1_epi32(static_cast<int>(fh::kPrime32));
    for (int v = 0; v < 2; ++v) {
      __m256i a = _mm256_xor_si256(acc[v], _mm256_srli_epi64(acc[v], 47));
      a = _mm256_xor_si256(a, At(key + 4 * v));
      const __m256i low = _mm256_mul_epu32(a, prime);
      const __m256i high = _mm256_mul_epu32(_mm256_srli_epi64(a, 32), prime);
      // Only the low 32 bits of the high product survive the shift, giving the 64-bit product
      // modulo 2^64.
      acc[v] = _mm256_add_epi64(low, _mm256_slli_epi64(high, 32));
    }
  }
};

}  // namespace

uint64_t FrameHashAvx2(const uint16_t* pixels, size_t count) {
  return fh::Hash<Avx2Lanes>(pixels, count);
}

void FrameTileHashesAvx2(const uint16_t* pixels, int32_t pitch, int32_t width, int32_t rows, uint64_t* out) {
  fh::TileHashes<Avx2Lanes>(pixels, pitch, width, rows, out);
}
