#include <immintrin.h>

#include "render/FigureKernels.h"
#include "render/FigureRoutines.h"

namespace {

struct Avx2Lanes {
  using T = __m256i;
  static constexpr int N = 16;
  static T Load(const uint16_t* p) { return _mm256_loadu_si256(reinterpret_cast<const T*>(p)); }
  static void Store(uint16_t* p, T v) { _mm256_storeu_si256(reinterpret_cast<T*>(p), v); }
  static T Set1(uint16_t v) { return _mm256_set1_epi16(static_cast<short>(v)); }
  static T Zero() { return _mm256_setzero_si256(); }
  static T Gather(const uint8_t* i, const uint16_t* p) {
    return _mm256_setr_epi16(short(p[i[0]]), short(p[i[1]]), short(p[i[2]]), short(p[i[3]]), short(p[i[4]]),
                             short(p[i[5]]), short(p[i[6]]), short(p[i[7]]), short(p[i[8]]), short(p[i[9]]),
                             short(p[i[10]]), short(p[i[11]]), short(p[i[12]]), short(p[i[13]]),
                             short(p[i[14]]), short(p[i[15]]));
  }
  static T And(T a, T b) { return _mm256_and_si256(a, b); }
  static T Or(T a, T b) { return _mm256_or_si256(a, b); }
  static T AndNot(T a, T b) { return _mm256_andnot_si256(a, b); }
  static T Add(T a, T b) { return _mm256_add_epi16(a, b); }
  static T Mullo(T a, T b) { return _mm256_mullo_epi16(a, b); }
  static T Min(T a, T b) { return _mm256_min_epi16(a, b); }
  static T CmpEq(T a, T b) { return _mm256_cmpeq_epi16(a, b); }
  template <int n>
  static T Srli(T v) {
    return _mm256_srli_epi16(v, n);
  }
  template <int n>
  static T Slli(T v) {
    return _mm256_slli_epi16(v, n);
  }
};

using K = FigureKernels<Avx2Lanes>;

}  // namespace

const FigureRoutines Avx2FigureRoutines = {"avx2", K::KeyedRow, K::AlphaRow, K::AddRow, K::TintRow};
