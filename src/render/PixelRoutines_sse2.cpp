#include <emmintrin.h>

#include "render/PixelRoutines.h"
// After the routine table's declaration: the kernels build one.
#include "render/PixelKernels.h"

namespace {

// Eight 16-bit lanes.
struct Sse2 {
  using T = __m128i;
  static constexpr int N = 8;
  // The keyed copy writes every group back: on sprite edges the test for a wholly transparent
  // group of eight mispredicts often enough to cost more than the stores it saves.
  static constexpr bool kSkipKeyedGroups = false;
  static T Load(const uint16_t* p) { return _mm_loadu_si128(reinterpret_cast<const T*>(p)); }
  static void Store(uint16_t* p, T v) { _mm_storeu_si128(reinterpret_cast<T*>(p), v); }
  static T LoadBytes(const uint8_t* p) {
    return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const T*>(p)), _mm_setzero_si128());
  }
  static void StoreInterleaved(uint8_t* p, T lo16, T hi16) {
    _mm_storeu_si128(reinterpret_cast<T*>(p), _mm_unpacklo_epi16(lo16, hi16));
    _mm_storeu_si128(reinterpret_cast<T*>(p + 16), _mm_unpackhi_epi16(lo16, hi16));
  }
  static T Set1(uint16_t v) { return _mm_set1_epi16(static_cast<short>(v)); }
  static T And(T a, T b) { return _mm_and_si128(a, b); }
  static T Or(T a, T b) { return _mm_or_si128(a, b); }
  static T AndNot(T a, T b) { return _mm_andnot_si128(a, b); }
  static T Select(T keep, T d, T v) {
    return _mm_or_si128(_mm_and_si128(keep, d), _mm_andnot_si128(keep, v));
  }
  static T Add(T a, T b) { return _mm_add_epi16(a, b); }
  static T Sub(T a, T b) { return _mm_sub_epi16(a, b); }
  static T AddsU(T a, T b) { return _mm_adds_epu16(a, b); }
  static T SubsU(T a, T b) { return _mm_subs_epu16(a, b); }
  static T Mullo(T a, T b) { return _mm_mullo_epi16(a, b); }
  static T MulhiU(T a, T b) { return _mm_mulhi_epu16(a, b); }
  static T Min(T a, T b) { return _mm_min_epi16(a, b); }
  static T CmpEq(T a, T b) { return _mm_cmpeq_epi16(a, b); }
  static bool AllSet(T m) { return _mm_movemask_epi8(m) == 0xFFFF; }
  static bool NoneSet(T m) { return _mm_movemask_epi8(m) == 0; }
  template <int n>
  static T Srli(T v) {
    return _mm_srli_epi16(v, n);
  }
  template <int n>
  static T Slli(T v) {
    return _mm_slli_epi16(v, n);
  }
  template <int n>
  static T Srai(T v) {
    return _mm_srai_epi16(v, n);
  }
  static T AddsS(T a, T b) { return _mm_adds_epi16(a, b); }
  static void KeyedShort(uint16_t* dst, const uint16_t* src, int count, uint16_t key);
  static constexpr bool kColoursInLanes = true;
  static T Colours(const uint8_t* ix, const uint16_t* palette) { return kernels::EightColours(ix, palette); }
};

// Sixteen rows of sixteen bytes turned into sixteen columns: each round interleaves row i with row
// i + 8, which rotates the eight bits of (row, column) left by one; four rounds swap the halves.
void TransposeBytes16(uint8_t* out, ptrdiff_t outPitch, const uint8_t* in, ptrdiff_t inStep, int count,
                      bool reversed) {
  for (int i = 0; i < count; i += 16) {
    __m128i a[16], b[16];
    for (int r = 0; r < 16; ++r)
      a[r] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + (i + r) * inStep));
    for (int round = 0; round < 4; ++round) {
      __m128i* from = round % 2 == 0 ? a : b;
      __m128i* to = round % 2 == 0 ? b : a;
      for (int r = 0; r < 8; ++r) {
        to[2 * r] = _mm_unpacklo_epi8(from[r], from[r + 8]);
        to[2 * r + 1] = _mm_unpackhi_epi8(from[r], from[r + 8]);
      }
    }
    for (int j = 0; j < 16; ++j)
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + (reversed ? 15 - j : j) * outPitch + i), a[j]);
  }
}

inline void Sse2::KeyedShort(uint16_t* dst, const uint16_t* src, int count, uint16_t key) {
  kernels::KeyedShortRow(dst, src, count, key);
}

}  // namespace

// The alpha-map and 15-bit rows stay plain: the compiler vectorises those loops as well.
constinit const PixelRoutines Sse2PixelRoutines = {"sse2",
                                                   kernels::KeyedRow<Sse2>,
                                                   kernels::KeyedRect<Sse2>,
                                                   kernels::BlendRow<Sse2>,
                                                   kernels::AddRow<Sse2>,
                                                   kernels::ShadowRow<Sse2>,
                                                   PlainAlphaMapRow,
                                                   kernels::ColorBlendRow<Sse2>,
                                                   PlainPresent15Row,
                                                   kernels::Present32Row<Sse2>,
                                                   kernels::IndexedCopyRow<Sse2>,
                                                   kernels::IndexedHalfRow<Sse2>,
                                                   kernels::IndexedLevelRow<Sse2>,
                                                   kernels::IndexedAddRow<Sse2>,
                                                   TransposeBytes16};
