/*
 * Instantiates the shared row kernels with eight-pixel SSE2 lanes and publishes the resulting
 * loops as one table of function pointers. The lane struct supplies the vector type, its width and
 * the 16-bit operations, so the row logic itself stays in the kernel template.
 */
#include <emmintrin.h>

#include "render/FigureKernels.h"
#include "render/FigureRoutines.h"

namespace {

struct Sse2Lanes {
  using T = __m128i;
  static constexpr int N = 8;
  static T Load(const uint16_t* p) { return _mm_loadu_si128(reinterpret_cast<const T*>(p)); }
  static void Store(uint16_t* p, T v) { _mm_storeu_si128(reinterpret_cast<T*>(p), v); }
  static T Set1(uint16_t v) { return _mm_set1_epi16(static_cast<short>(v)); }
  static T Zero() { return _mm_setzero_si128(); }
  // SSE2 has no gather instruction, so the eight palette entries are fetched one by one; eight
  // indices must be readable at i.
  static T Gather(const uint8_t* i, const uint16_t* p) {
    return _mm_setr_epi16(short(p[i[0]]), short(p[i[1]]), short(p[i[2]]), short(p[i[3]]), short(p[i[4]]),
                          short(p[i[5]]), short(p[i[6]]), short(p[i[7]]));
  }
  static T And(T a, T b) { return _mm_and_si128(a, b); }
  static T Or(T a, T b) { return _mm_or_si128(a, b); }
  // Inverts the first operand: the result is ~a & b.
  static T AndNot(T a, T b) { return _mm_andnot_si128(a, b); }
  static T Add(T a, T b) { return _mm_add_epi16(a, b); }
  static T Mullo(T a, T b) { return _mm_mullo_epi16(a, b); }
  // The comparison is signed, so 0x8000 and above rank below 0.
  static T Min(T a, T b) { return _mm_min_epi16(a, b); }
  static T CmpEq(T a, T b) { return _mm_cmpeq_epi16(a, b); }
  template <int n>
  static T Srli(T v) {
    return _mm_srli_epi16(v, n);
  }
  template <int n>
  static T Slli(T v) {
    return _mm_slli_epi16(v, n);
  }
};

using K = FigureKernels<Sse2Lanes>;

}  // namespace

const FigureRoutines Sse2FigureRoutines = {"sse2",    K::KeyedRow, K::AlphaRow,
                                           K::AddRow, K::TintRow,  K::LookupRow};
