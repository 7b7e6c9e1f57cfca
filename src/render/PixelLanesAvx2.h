#pragma once
// The AVX2 lanes of the wide row loops (PixelKernels.h), shared by the AVX2 file and the AVX-512
// file, which keeps these lanes and looks its palette colours up in registers. Include it only from
// a file built for AVX2 or more, after PixelKernels.h.
#include <immintrin.h>

#include <cstdint>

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
  // d where keep is all ones, v elsewhere (keep's lanes are all ones or all zeros).
  static T Select(T keep, T d, T v) { return _mm256_blendv_epi8(v, d, keep); }
  static T Add(T a, T b) { return _mm256_add_epi16(a, b); }
  static T Sub(T a, T b) { return _mm256_sub_epi16(a, b); }
  static T AddsU(T a, T b) { return _mm256_adds_epu16(a, b); }
  static T SubsU(T a, T b) { return _mm256_subs_epu16(a, b); }
  static T Mullo(T a, T b) { return _mm256_mullo_epi16(a, b); }
  static T MulhiU(T a, T b) { return _mm256_mulhi_epu16(a, b); }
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
  // Palette colours are looked up group by group in registers (see kernels::EightColours).
  static constexpr bool kColoursInLanes = true;
  static T Colours(const uint8_t* ix, const uint16_t* palette) {
    return _mm256_inserti128_si256(_mm256_castsi128_si256(kernels::EightColours(ix, palette)),
                                   kernels::EightColours(ix + 8, palette), 1);
  }
  static void TransposeBytes16(uint8_t* out, ptrdiff_t outPitch, const uint8_t* in, ptrdiff_t inStep,
                               int count, bool reversed);
};

// The sixteen-row byte transpose of the SSE2 form, in both halves at once: the unpacks work inside
// each 128-bit half, so rows i to i + 15 go through the low half and rows i + 16 to i + 31 through
// the high one, and each result is 32 bytes of one output row. A last odd block of sixteen uses the
// low half alone. Each round interleaves row r with row r + 8; the first one runs on the loads.
inline void Avx2::TransposeBytes16(uint8_t* out, ptrdiff_t outPitch, const uint8_t* in, ptrdiff_t inStep,
                                   int count, bool reversed) {
  const auto round = [](const __m256i* from, __m256i* to) __attribute__((always_inline)) {
#pragma GCC unroll 8
    for (int r = 0; r < 8; ++r) {
      to[2 * r] = _mm256_unpacklo_epi8(from[r], from[r + 8]);
      to[2 * r + 1] = _mm256_unpackhi_epi8(from[r], from[r + 8]);
    }
  };
  const auto load = [](const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
  for (int i = 0; i < count; i += 32, in += 32 * inStep) {
    const bool pair = i + 32 <= count;
    const uint8_t* high = pair ? in + 16 * inStep : in;
    __m256i a[16], b[16];
#pragma GCC unroll 8
    for (int r = 0; r < 8; ++r) {
      const __m256i x =
          _mm256_inserti128_si256(_mm256_castsi128_si256(load(in + r * inStep)), load(high + r * inStep), 1);
      const __m256i y = _mm256_inserti128_si256(_mm256_castsi128_si256(load(in + (r + 8) * inStep)),
                                                load(high + (r + 8) * inStep), 1);
      b[2 * r] = _mm256_unpacklo_epi8(x, y);
      b[2 * r + 1] = _mm256_unpackhi_epi8(x, y);
    }
    round(b, a);
    round(a, b);
    round(b, a);
    uint8_t* at = out + i + (reversed ? 15 * outPitch : 0);
    const ptrdiff_t next = reversed ? -outPitch : outPitch;
#pragma GCC unroll 16
    for (int j = 0; j < 16; ++j, at += next) {
      if (pair)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), a[j]);
      else
        _mm_storeu_si128(reinterpret_cast<__m128i*>(at), _mm256_castsi256_si128(a[j]));
    }
  }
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
