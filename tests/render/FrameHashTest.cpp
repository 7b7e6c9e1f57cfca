/*
 * Checks that the wide forms of a frame hash give the same number as the plain form, for whole
 * buffers and for 64-pixel-wide tiles, and that small changes to the pixels or the size change the
 * hash. The plain form is the reference in the first two tests; the last one uses the selected
 * form alone. Pixels come from a seeded generator, so runs repeat.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>
#include <vector>

#include "render/FrameHash.h"

namespace {

std::vector<uint16_t> Noise(size_t count, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<uint16_t> pixels(count);
  for (auto& p : pixels) p = static_cast<uint16_t>(rng());
  return pixels;
}

TEST(FrameHash, WideAndPlainFormsAgreeOnEverySize) {
  // Around a stripe (32 pixels), a block (512 pixels) and odd tails.
  for (size_t count : {0, 1, 3, 31, 32, 33, 511, 512, 513, 1000, 1024 * 3 + 17, 1024 * 768}) {
    // A count of 0 gives an empty vector whose pointer may be null, so each form must cope without
    // reading.
    const auto pixels = Noise(count, static_cast<unsigned>(count));
    const uint64_t plain = FrameHashPlain(pixels.data(), count);
    EXPECT_EQ(FrameHash(pixels.data(), count), plain) << count;
    EXPECT_EQ(FrameHashSse2(pixels.data(), count), plain) << count;
    // Running AVX2 instructions on a CPU without them would stop the whole test program.
    if (__builtin_cpu_supports("avx2")) {
      EXPECT_EQ(FrameHashAvx2(pixels.data(), count), plain) << count;
    }
  }
}

// A whole tile's fingerprint is the fingerprint of its rows laid end to end; a narrower last tile
// and every form agree.
TEST(FrameHash, TileFingerprintsAreTheirRowsHashedAsOne) {
  // A row is 212 pixels, three tiles of 64 and one of 20, in a pitch of 432 bytes, leaving 4
  // pixels of padding.
  constexpr int kWidth = 64 * 3 + 20, kPitch = kWidth * 2 + 8;
  const auto pixels = Noise(size_t(kPitch / 2) * 16, 5);
  for (int rows : {16, 9, 1}) {
    SCOPED_TRACE(rows);
    uint64_t plain[4], sse2[4], avx2[4], active[4];
    FrameTileHashesPlain(pixels.data(), kPitch, kWidth, rows, plain);
    FrameTileHashesSse2(pixels.data(), kPitch, kWidth, rows, sse2);
    FrameTileHashes(pixels.data(), kPitch, kWidth, rows, active);
    for (int t = 0; t < 3; ++t) {
      std::vector<uint16_t> laid;
      for (int r = 0; r < rows; ++r) {
        // Tile 2 in row 1 starts at pixel 216 + 128 = 344.
        const uint16_t* row = pixels.data() + size_t(r) * (kPitch / 2) + t * 64;
        laid.insert(laid.end(), row, row + 64);
      }
      EXPECT_EQ(plain[t], FrameHashPlain(laid.data(), laid.size())) << t;
    }
    std::set<uint64_t> distinct(plain, plain + 4);
    EXPECT_EQ(distinct.size(), 4u);
    for (int t = 0; t < 4; ++t) {
      EXPECT_EQ(sse2[t], plain[t]) << t;
      EXPECT_EQ(active[t], plain[t]) << t;
    }
    if (__builtin_cpu_supports("avx2")) {
      FrameTileHashesAvx2(pixels.data(), kPitch, kWidth, rows, avx2);
      for (int t = 0; t < 4; ++t) EXPECT_EQ(avx2[t], plain[t]) << t;
    }
  }
}

TEST(FrameHash, EveryBitAndEveryPlaceCounts) {
  constexpr size_t kCount = 1100;  // two blocks and a tail
  const auto frame = Noise(kCount, 1);
  // The set keeps distinct values only, so a single collision leaves it smaller than variants.
  std::set<uint64_t> seen = {FrameHash(frame.data(), kCount)};
  size_t variants = 1;
  for (size_t i = 0; i < kCount; ++i) {
    for (int bit = 0; bit < 16; ++bit) {
      auto changed = frame;
      changed[i] ^= static_cast<uint16_t>(1u << bit);
      seen.insert(FrameHash(changed.data(), kCount));
      ++variants;
    }
  }
  // The same top bit flipped in two places of one lane, and two pixels swapped.
  const std::vector<std::pair<size_t, size_t>> pairs = {{3, 35}, {3, 3 + 512}, {0, 32}, {100, 612}};
  for (const auto& [a, b] : pairs) {
    auto twice = frame;
    twice[a] ^= 0x8000;
    twice[b] ^= 0x8000;
    seen.insert(FrameHash(twice.data(), kCount));
    auto swapped = frame;
    std::swap(swapped[a], swapped[b]);
    // Swapping two equal pixels gives the original frame back, whose hash is already in the set,
    // so it must not count as a variant.
    if (swapped[a] != frame[a]) seen.insert(FrameHash(swapped.data(), kCount));
    variants += swapped[a] != frame[a] ? 2 : 1;
  }
  EXPECT_EQ(seen.size(), variants);
  const std::vector<uint16_t> zeros(kCount, 0);
  EXPECT_NE(FrameHash(zeros.data(), kCount), FrameHash(zeros.data(), kCount - 1)) << "the size counts";
}

}  // namespace
