// Text drawing against the physical limit: a 40-character line of mixed Big5 and ASCII with its
// glyph cells cached, next to memcpy of the same number of cell pixel bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "text/DrawFont.h"
#include "text/GlyphCache.h"


namespace {

constexpr int kWidth = 1024, kHeight = 768;
constexpr int kAsciiChars = 20, kBig5Chars = 20;
// Cell pixels copied per line: 10 x 18 per single-byte glyph, 18 x 18 per double-byte glyph.
constexpr size_t kCellBytes = (kAsciiChars * 10 * 18 + kBig5Chars * 18 * 18) * 2;

std::vector<uint8_t> RandomBytes(size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<uint8_t> v(n);
  for (auto& b : v) b = static_cast<uint8_t>(rng() & rng());  // about a quarter of the bits set
  return v;
}

std::string MixedLine() {
  std::string line;
  for (int i = 0; i < kAsciiChars; ++i) {
    line += static_cast<char>('A' + i);
    line += static_cast<char>(0xA4 + i % 8);
    line += static_cast<char>(0x40 + i);
  }
  return line;
}

void BM_DrawText16(benchmark::State& state) {
  TDrawFont font("/nonexistent-font-folder");
  font.SetFontData(TDrawFont::Font16Half, RandomBytes(96 * 16, 1));
  font.SetFontData(TDrawFont::Font16Full, RandomBytes(14758 * 32, 2));
  std::vector<uint16_t> target(kWidth * kHeight);
  font.SetMainTarget(kWidth, kHeight, target.data());
  const std::string line = MixedLine();
  font.TextOut16(100, 300, line, 0xFFFFFF, 0, 2, false);  // fills the caches
  for (auto _ : state) {
    font.TextOut16(100, 300, line, 0xFFFFFF, 0, 2, false);
    benchmark::DoNotOptimize(target.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kCellBytes));
  FreeGlyphCaches();
}
BENCHMARK(BM_DrawText16);

void BM_Memcpy(benchmark::State& state) {
  std::vector<uint8_t> src(kCellBytes, 1), dst(kCellBytes);
  for (auto _ : state) {
    std::memcpy(dst.data(), src.data(), kCellBytes);
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kCellBytes));
}
BENCHMARK(BM_Memcpy);

}  // namespace
