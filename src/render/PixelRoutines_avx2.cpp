#include <immintrin.h>

#include <cstring>

#include "render/PixelRoutines.h"
// After the routine table's declaration: the kernels build one.
#include "render/PixelKernels.h"

namespace {

// Sixteen 16-bit lanes.
struct Avx2 {
  using T = __m256i;
  static constexpr int N = 16;
  // The keyed copy skips wholly transparent groups of sixteen.
  static constexpr bool kSkipKeyedGroups = true;
  static T Load(const uint16_t* p) { return _mm256_loadu_si256(reinterpret_cast<const T*>(p)); }
  static void Store(uint16_t* p, T v) { _mm256_storeu_si256(reinterpret_cast<T*>(p), v); }
  static T LoadBytes(const uint8_t* p) {
    return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
  }
  // The unpacks work inside each 128-bit half; put the halves back in pixel order.
  static void StoreInterleaved(uint8_t* p, T lo16, T hi16) {
    const T a = _mm256_unpacklo_epi16(lo16, hi16), b = _mm256_unpackhi_epi16(lo16, hi16);
    _mm256_storeu_si256(reinterpret_cast<T*>(p), _mm256_permute2x128_si256(a, b, 0x20));
    _mm256_storeu_si256(reinterpret_cast<T*>(p + 32), _mm256_permute2x128_si256(a, b, 0x31));
  }
  static T Set1(uint16_t v) { return _mm256_set1_epi16(static_cast<short>(v)); }
  static T And(T a, T b) { return _mm256_and_si256(a, b); }
  static T Or(T a, T b) { return _mm256_or_si256(a, b); }
  static T AndNot(T a, T b) { return _mm256_andnot_si256(a, b); }
  static T Add(T a, T b) { return _mm256_add_epi16(a, b); }
  static T Sub(T a, T b) { return _mm256_sub_epi16(a, b); }
  static T AddsU(T a, T b) { return _mm256_adds_epu16(a, b); }
  static T SubsU(T a, T b) { return _mm256_subs_epu16(a, b); }
  static T Mullo(T a, T b) { return _mm256_mullo_epi16(a, b); }
  static T Min(T a, T b) { return _mm256_min_epi16(a, b); }
  static T CmpEq(T a, T b) { return _mm256_cmpeq_epi16(a, b); }
  static bool AllSet(T m) { return _mm256_movemask_epi8(m) == -1; }
  static bool NoneSet(T m) { return _mm256_testz_si256(m, m) != 0; }
  template <int n>
  static T Srli(T v) {
    return _mm256_srli_epi16(v, n);
  }
  template <int n>
  static T Slli(T v) {
    return _mm256_slli_epi16(v, n);
  }
  template <int n>
  static T Srai(T v) {
    return _mm256_srai_epi16(v, n);
  }
  static T AddsS(T a, T b) { return _mm256_adds_epi16(a, b); }
  static void KeyedShort(uint16_t* dst, const uint16_t* src, int count, uint16_t key);
  static void GatherColours(uint16_t* colours, const uint8_t* ix, int n, const uint16_t* palette);
};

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

// Rows of 8 to 15 pixels (most glyph rows): two groups of eight, the second ending at the row's
// end over pixels of the first; both are read before either is stored (see KeyedRow).
inline void Avx2::KeyedShort(uint16_t* dst, const uint16_t* src, int count, uint16_t key) {
  if (count < 8) return kernels::KeyedShortRow(dst, src, count, key);
  const __m128i k = _mm_set1_epi16(static_cast<short>(key));
  auto group = [&](int at) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + at));
    const __m128i keyed = _mm_cmpeq_epi16(s, k);
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + at));
    return _mm_or_si128(_mm_and_si128(keyed, d), _mm_andnot_si128(keyed, s));
  };
  const __m128i first = group(0), second = group(count - 8);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), first);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + count - 8), second);
}

}  // namespace

constinit const PixelRoutines Avx2PixelRoutines = kernels::Table<Avx2>("avx2");
