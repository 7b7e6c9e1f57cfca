// Fixtures several bench programs share: a random font, a gradient picture, the plain frame copy
// and the plain inflate their ratios are taken against.
#pragma once

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "support/PictureFixtures.h"

namespace bench_fixtures {

// Sparse random bytes (each an AND of two draws), like glyph bitmaps.
inline std::vector<uint8_t> RandomBytes(size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<uint8_t> v(n);
  for (auto& b : v) b = static_cast<uint8_t>(rng() & rng());
  return v;
}

// A w x h 24-bit BMP with a gradient at path (a skin picture's place below the folder).
inline void WriteGradientPicture(const pictures_test::TempFolder& folder, const std::string& path, int w,
                                 int h) {
  std::vector<pictures_test::Rgb> rgb;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) rgb.push_back({uint8_t(40 + x * 3), uint8_t(60 + y * 2), 90});
  folder.Write(path, pictures_test::MakeBmp24(w, h, rgb));
}

// One whole w x h 5-6-5 frame copied: the least a frame's drawing can cost.
inline void CopyFrame(benchmark::State& state, int w, int h) {
  std::vector<uint16_t> src(size_t(w) * h, 0x1234), dst(size_t(w) * h);
  for (auto _ : state) {
    std::copy(src.begin(), src.end(), dst.begin());
    benchmark::DoNotOptimize(dst.data());
  }
  state.SetItemsProcessed(state.iterations());
}

// One zlib inflate of stream into a buffer of its known size: the least a table load can cost.
inline void InflateOnce(benchmark::State& state, const std::string& stream, size_t inflatedSize) {
  std::vector<uint8_t> out(inflatedSize);
  for (auto _ : state) {
    uLongf size = static_cast<uLongf>(out.size());
    uncompress(out.data(), &size, reinterpret_cast<const Bytef*>(stream.data()),
               static_cast<uLong>(stream.size()));
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * inflatedSize));
}

}  // namespace bench_fixtures
