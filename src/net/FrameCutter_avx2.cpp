/*
 * The 32-byte-wide form of the in-place XOR; it makes no processor check itself, so a caller must
 * know that AVX2 is there, as XorInPlace does through Detect.
 */
#include <immintrin.h>

#include "net/FrameCutter.h"

void TFrameCutter::XorInPlaceAvx2(char* data, size_t size, uint8_t key) {
  const __m256i k = _mm256_set1_epi8(static_cast<char>(key));
  size_t i = 0;
  // A size of 200 takes one 128-byte pass, two 32-byte passes up to 192, then eight single bytes.
  for (; i + 128 <= size; i += 128) {
    auto* at = reinterpret_cast<__m256i*>(data + i);
    const __m256i a = _mm256_loadu_si256(at), b = _mm256_loadu_si256(at + 1), c = _mm256_loadu_si256(at + 2),
                  d = _mm256_loadu_si256(at + 3);
    _mm256_storeu_si256(at, _mm256_xor_si256(a, k));
    _mm256_storeu_si256(at + 1, _mm256_xor_si256(b, k));
    _mm256_storeu_si256(at + 2, _mm256_xor_si256(c, k));
    _mm256_storeu_si256(at + 3, _mm256_xor_si256(d, k));
  }
  for (; i + 32 <= size; i += 32) {
    auto* at = reinterpret_cast<__m256i*>(data + i);
    _mm256_storeu_si256(at, _mm256_xor_si256(_mm256_loadu_si256(at), k));
  }
  for (; i < size; ++i) data[i] = static_cast<char>(static_cast<uint8_t>(data[i]) ^ key);
}
