/*
 * Runs the plain pixel loops one pixel at a time and decides which table of row loops the program
 * draws with. The mixing loops take their formulas from pixel_math. One pointer, active, is set by
 * Detect during static initialisation, read through ActivePixelRoutines and moved by
 * SelectPixelRoutines or UsePixelRoutines. Code running before that initialisation must not ask
 * for the table, because the pointer is still null.
 */
#include "render/PixelRoutines.h"

#include <cstring>

#include "render/PixelMath.h"
#include "runtime/MemoLines.h"

namespace {

namespace pm = pixel_math;

void KeyedRowPlain(uint16_t* dst, const uint16_t* src, int count, uint16_t key) {
  for (int i = 0; i < count; ++i)
    if (src[i] != key) dst[i] = src[i];
}

void KeyedRectPlain(uint16_t* dst, ptrdiff_t dstStride, const uint16_t* src, ptrdiff_t srcStride, int count,
                    int rows, uint16_t key) {
  for (int y = 0; y < rows; ++y, dst += dstStride, src += srcStride) KeyedRowPlain(dst, src, count, key);
}

void BlendRowPlain(uint16_t* dst, const uint16_t* src, int count, uint16_t key, int level) {
  for (int i = 0; i < count; ++i)
    if (src[i] != key) dst[i] = pm::Blend(dst[i], src[i], level);
}

void AddRowPlain(uint16_t* dst, const uint16_t* src, int count, uint16_t key, int level) {
  for (int i = 0; i < count; ++i)
    if (src[i] != key) dst[i] = pm::Add(dst[i], src[i], level);
}

// The key is tested before the shadow colour, so a pixel matching both stays as it was. Other
// colours are mixed at 256, where the formula yields the source exactly.
void ShadowRowPlain(uint16_t* dst, const uint16_t* src, int count, uint16_t key, uint16_t shadow, int level) {
  for (int i = 0; i < count; ++i) dst[i] = pm::Shadow(dst[i], src[i], key, shadow, level);
}

void ColorBlendRowPlain(uint16_t* dst, int count, uint16_t color, int level, bool keepKey, uint16_t key) {
  for (int i = 0; i < count; ++i)
    if (!keepKey || dst[i] != key) dst[i] = pm::Blend(dst[i], color, level);
}

void Present32RowPlain(uint8_t* dst, const uint16_t* src, int count) {
  for (int i = 0; i < count; ++i) {
    const uint32_t v = pm::ToBgr0(src[i]);
    // Copied as bytes because dst need not be aligned for a 32-bit store. White, 0xFFFF, lands as
    // F8 FC F8 00.
    std::memcpy(dst + i * 4, &v, 4);
  }
}

void IndexedCopyRowPlain(uint16_t* dst, const uint8_t* idx, ptrdiff_t step, int count,
                         const uint16_t* palette) {
  for (int i = 0; i < count; ++i, idx += step)
    if (*idx != 0) dst[i] = palette[*idx];
}

void IndexedHalfRowPlain(uint16_t* dst, const uint8_t* idx, ptrdiff_t step, int count,
                         const uint16_t* palette, const pm::IndexedMasks& masks) {
  for (int i = 0; i < count; ++i, idx += step)
    if (*idx != 0) dst[i] = pm::IndexedHalf(palette[*idx], dst[i], masks);
}

void IndexedAddRowPlain(uint16_t* dst, const uint8_t* idx, ptrdiff_t step, int count, const uint16_t* palette,
                        const pm::IndexedMasks& masks) {
  for (int i = 0; i < count; ++i, idx += step)
    if (*idx != 0) dst[i] = pm::IndexedAdd(palette[*idx], dst[i], masks);
}

void TransposeBytes16Plain(uint8_t* out, ptrdiff_t outPitch, const uint8_t* in, ptrdiff_t inStep, int count,
                           bool reversed) {
  // Each input row becomes one output column. When reversed, output row 0 takes byte 15 of each
  // input row.
  for (int i = 0; i < count; ++i, in += inStep)
    for (int b = 0; b < 16; ++b) out[b * outPitch + i] = in[reversed ? 15 - b : b];
}

// The AVX2 file is also built for the bit-field instructions, which every such processor has.
bool Avx2Runs() {
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi2");
}

// The AVX-512 form keeps the AVX2 lanes and adds word permutes and masked loads.
bool Avx512Runs() {
  return Avx2Runs() && __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl");
}

// Tests run from the widest form down, since a processor with AVX-512 passes the narrower tests
// too.
const PixelRoutines* Detect() {
  __builtin_cpu_init();
  if (Avx512Runs()) return &Avx512PixelRoutines;
  if (Avx2Runs()) return &Avx2PixelRoutines;
  if (__builtin_cpu_supports("sse2")) return &Sse2PixelRoutines;
  return &PlainPixelRoutines;
}

const PixelRoutines* active = Detect();

}  // namespace

// With the 5-6-5 spread, white over black at a = 16 halves 0x07E0F81F to 0x03F07C0F; the mask
// clears the bits that slid between channels, and folding the halves gives 0x7BEF.
void PlainIndexedLevelRow(uint16_t* dst, const uint8_t* idx, ptrdiff_t step, int count,
                          const uint16_t* palette, const pm::IndexedMasks& masks, int a) {
  for (int i = 0; i < count; ++i, idx += step)
    if (*idx != 0) dst[i] = pm::IndexedLevel(palette[*idx], dst[i], a, masks.spread);
}

// No pixel is skipped here: even alpha 0 rewrites the target, and because green loses its lowest
// bit, a green of 1 comes out as 0.
void PlainAlphaMapRow(uint16_t* dst, const uint16_t* src, const uint8_t* alpha, int count) {
  for (int i = 0; i < count; ++i) dst[i] = pm::AlphaMap(dst[i], src[i], alpha[i]);
}

void PlainPresent15Row(uint16_t* dst, const uint16_t* src, int count) {
  for (int i = 0; i < count; ++i) dst[i] = pm::To555(src[i]);
}

// Entries are matched to the fields by position. BlendRow and AddRow share a signature, as do
// IndexedHalfRow and IndexedAddRow, so swapping them would still compile.
constinit const PixelRoutines PlainPixelRoutines = {
    "plain",
    KeyedRowPlain,
    KeyedRectPlain,
    BlendRowPlain,
    AddRowPlain,
    ShadowRowPlain,
    PlainAlphaMapRow,
    ColorBlendRowPlain,
    PlainPresent15Row,
    Present32RowPlain,
    IndexedCopyRowPlain,
    IndexedHalfRowPlain,
    PlainIndexedLevelRow,
    IndexedAddRowPlain,
    TransposeBytes16Plain,
};

const PixelRoutines& ActivePixelRoutines() {
  return *active;
}

void SelectPixelRoutines(bool forcePlain) {
  active = forcePlain ? &PlainPixelRoutines : Detect();
}

// Only the address is kept, so the table must outlive its use, and the processor must be able to
// run it.
void UsePixelRoutines(const PixelRoutines& routines) {
  active = &routines;
}

// Fills out from the front and returns how many entries were set; the slots after that are left
// untouched.
int AvailablePixelRoutines(const PixelRoutines* out[kMaxPixelRoutines]) {
  __builtin_cpu_init();
  int n = 0;
  out[n++] = &PlainPixelRoutines;
  if (__builtin_cpu_supports("sse2")) out[n++] = &Sse2PixelRoutines;
  if (Avx2Runs()) out[n++] = &Avx2PixelRoutines;
  if (Avx512Runs()) out[n++] = &Avx512PixelRoutines;
  return n;
}

void LogPixelRoutinesChoice() {
  static bool logged = false;
  if (logged) return;
  logged = true;
  Memo1.Add(std::string("pixel routines: ") + active->Name);
}
