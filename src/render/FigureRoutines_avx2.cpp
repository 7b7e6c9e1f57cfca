#include <immintrin.h>

#include "render/FigureKernels.h"
#include "render/FigureRoutines.h"
#include "render/PixelRoutines.h"
// The lanes' short keyed rows come from the pixel kernels.
#include "render/PixelKernels.h"
#include "render/PixelLanesAvx2.h"

namespace {

// The pixel rows' AVX2 lanes with the two the figure kernels add.
struct Avx2Lanes : Avx2 {
  static T Zero() { return _mm256_setzero_si256(); }
  static T Gather(const uint8_t* i, const uint16_t* p) {
    return _mm256_setr_epi16(short(p[i[0]]), short(p[i[1]]), short(p[i[2]]), short(p[i[3]]), short(p[i[4]]),
                             short(p[i[5]]), short(p[i[6]]), short(p[i[7]]), short(p[i[8]]), short(p[i[9]]),
                             short(p[i[10]]), short(p[i[11]]), short(p[i[12]]), short(p[i[13]]),
                             short(p[i[14]]), short(p[i[15]]));
  }
};

using K = FigureKernels<Avx2Lanes>;

}  // namespace

const FigureRoutines Avx2FigureRoutines = {"avx2",    K::KeyedRow, K::AlphaRow,
                                           K::AddRow, K::TintRow,  K::LookupRow};
