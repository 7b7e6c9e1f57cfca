/*
 * Provides the portable form of the frame and tile fingerprints and sends the public calls to the
 * widest form the processor supports. The choice is made once, when the two function pointers are
 * initialised, and the calls then go straight through them. PlainLanes defines the arithmetic one
 * lane at a time, and the vector forms must reproduce it bit for bit.
 */
#include "render/FrameHash.h"

#include "render/FrameHashKernel.h"

namespace {

namespace fh = frame_hash;

struct PlainLanes {
  uint64_t lane[fh::kLanes];

  void Load(const uint64_t* from) { std::memcpy(lane, from, sizeof lane); }
  void Store(uint64_t* to) const { std::memcpy(to, lane, sizeof lane); }
  void Stripe(const uint8_t* data, const uint64_t* key) {
    for (size_t i = 0; i < fh::kLanes; ++i) {
      uint64_t word;
      std::memcpy(&word, data + i * 8, 8);
      const uint64_t keyed = word ^ key[i];
      // i ^ 1 pairs lanes 0 and 1, 2 and 3 and so on; the raw word goes to the partner, the keyed
      // product to the lane itself.
      lane[i ^ 1] += word;
      lane[i] += (keyed & 0xFFFFFFFFu) * (keyed >> 32);
    }
  }
  void Scramble(const uint64_t* key) {
    for (size_t i = 0; i < fh::kLanes; ++i) {
      uint64_t a = lane[i];
      a ^= a >> 47;
      a ^= key[i];
      // The product wraps modulo 2^64, which the vector forms rebuild from 32-bit halves.
      lane[i] = a * fh::kPrime32;
    }
  }
};

using HashFn = uint64_t (*)(const uint16_t*, size_t);

HashFn Detect() {
  // Detection runs during static initialisation, so the processor data is set up explicitly before
  // it is queried.
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx2")) return FrameHashAvx2;
  if (__builtin_cpu_supports("sse2")) return FrameHashSse2;
  return FrameHashPlain;
}

const HashFn active = Detect();

using TileFn = void (*)(const uint16_t*, int32_t, int32_t, int32_t, uint64_t*);

TileFn DetectTiles() {
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx2")) return FrameTileHashesAvx2;
  if (__builtin_cpu_supports("sse2")) return FrameTileHashesSse2;
  return FrameTileHashesPlain;
}

const TileFn activeTiles = DetectTiles();

}  // namespace

uint64_t FrameHashPlain(const uint16_t* pixels, size_t count) {
  return fh::Hash<PlainLanes>(pixels, count);
}

uint64_t FrameHash(const uint16_t* pixels, size_t count) {
  return active(pixels, count);
}

void FrameTileHashesPlain(const uint16_t* pixels, int32_t pitch, int32_t width, int32_t rows, uint64_t* out) {
  fh::TileHashes<PlainLanes>(pixels, pitch, width, rows, out);
}

void FrameTileHashes(const uint16_t* pixels, int32_t pitch, int32_t width, int32_t rows, uint64_t* out) {
  activeTiles(pixels, pitch, width, rows, out);
}
