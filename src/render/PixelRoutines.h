#pragma once
#include <cstddef>
#include <cstdint>

#include "render/PixelMath.h"

// The row loops under the clipped primitives. One table, filled once from the processor's features
// (AVX-512, AVX2, SSE2 or plain); every caller goes through it, so the choice is never made per call.
// All routines treat `count` pixels of one row and touch nothing past them.
struct PixelRoutines {
  const char* Name;
  // dst := src where src != key.
  void (*KeyedRow)(uint16_t* dst, const uint16_t* src, int count, uint16_t key);
  // KeyedRow over `rows` rows; strides in pixels (small pictures such as glyph cells in one call).
  void (*KeyedRect)(uint16_t* dst, ptrdiff_t dstStride, const uint16_t* src, ptrdiff_t srcStride, int count,
                    int rows, uint16_t key);
  // Alpha blend at level 0..256 where src != key.
  void (*BlendRow)(uint16_t* dst, const uint16_t* src, int count, uint16_t key, int level);
  // Saturating add of src * level / 32 where src != key.
  void (*AddRow)(uint16_t* dst, const uint16_t* src, int count, uint16_t key, int level);
  // Copy where src != key; src == shadow is blended at level instead.
  void (*ShadowRow)(uint16_t* dst, const uint16_t* src, int count, uint16_t key, uint16_t shadow, int level);
  // Blend through one alpha byte (0..31) per source pixel.
  void (*AlphaMapRow)(uint16_t* dst, const uint16_t* src, const uint8_t* alpha, int count);
  // Blend one colour at level 0..255; with keepKey, dst pixels equal to key stay.
  void (*ColorBlendRow)(uint16_t* dst, int count, uint16_t color, int level, bool keepKey, uint16_t key);
  // 5-6-5 to 5-5-5.
  void (*Present15Row)(uint16_t* dst, const uint16_t* src, int count);
  // 5-6-5 to B, G, R, 0 bytes.
  void (*Present32Row)(uint8_t* dst, const uint16_t* src, int count);
  // Indexed picture rows: destination pixel i takes index idx[i * step] through the palette, which
  // holds all 256 entries (the AVX-512 form loads it whole); index 0 leaves the pixel (a palette
  // colour 0 under another index is still drawn).
  void (*IndexedCopyRow)(uint16_t* dst, const uint8_t* idx, ptrdiff_t step, int count,
                         const uint16_t* palette);
  void (*IndexedHalfRow)(uint16_t* dst, const uint8_t* idx, ptrdiff_t step, int count,
                         const uint16_t* palette, const pixel_math::IndexedMasks& masks);
  // Level in 32 steps, a = 0..31.
  void (*IndexedLevelRow)(uint16_t* dst, const uint8_t* idx, ptrdiff_t step, int count,
                          const uint16_t* palette, const pixel_math::IndexedMasks& masks, int a);
  void (*IndexedAddRow)(uint16_t* dst, const uint8_t* idx, ptrdiff_t step, int count, const uint16_t* palette,
                        const pixel_math::IndexedMasks& masks);
  // Turns `count` rows (a multiple of 16) of 16 index bytes, starting at in and inStep apart, into
  // 16 rows of count bytes: out[b * outPitch + i] = in[i * inStep + b], or in[i * inStep + 15 - b]
  // when reversed (the turned orientations read pictures down their columns this way).
  void (*TransposeBytes16)(uint8_t* out, ptrdiff_t outPitch, const uint8_t* in, ptrdiff_t inStep, int count,
                           bool reversed);
};

extern const PixelRoutines PlainPixelRoutines;
// Plain rows that a wide table keeps where its own lanes do not win.
void PlainAlphaMapRow(uint16_t* dst, const uint16_t* src, const uint8_t* alpha, int count);
void PlainPresent15Row(uint16_t* dst, const uint16_t* src, int count);
void PlainIndexedLevelRow(uint16_t* dst, const uint8_t* idx, ptrdiff_t step, int count,
                          const uint16_t* palette, const pixel_math::IndexedMasks& masks, int a);
extern const PixelRoutines Sse2PixelRoutines;
extern const PixelRoutines Avx2PixelRoutines;
extern const PixelRoutines Avx512PixelRoutines;

// The table in use. Starts as the best form the processor runs.
const PixelRoutines& ActivePixelRoutines();

// Picks the table again: the plain form when forcePlain, else the best the processor runs.
void SelectPixelRoutines(bool forcePlain);

// Puts one given table in use (tests and benchmarks run every form this way).
void UsePixelRoutines(const PixelRoutines& routines);

// The tables this processor can run: plain first, the best last.
constexpr int kMaxPixelRoutines = 4;
int AvailablePixelRoutines(const PixelRoutines* out[kMaxPixelRoutines]);

// Writes the current choice to the developer memo, once per process.
void LogPixelRoutinesChoice();
