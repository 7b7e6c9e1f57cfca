// Text drawing against the physical limit: a 40-character line of mixed Big5 and ASCII with its
// glyph cells cached, next to memcpy of the same number of cell pixel bytes; and the chat log's
// traffic: mixed lines stored, wrapped and cut, with the visible list painted every tenth line.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "BenchFixtures.h"
#include "render/Surface16.h"
#include "social/Se_CharMsg.h"
#include "text/DrawFont.h"
#include "text/GlyphCache.h"
#include "widgets/WidgetHooks.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768;
constexpr int kAsciiChars = 20, kBig5Chars = 20;
// Cell pixels copied per line: 10 x 18 per single-byte glyph, 18 x 18 per double-byte glyph.
constexpr size_t kCellBytes = (kAsciiChars * 10 * 18 + kBig5Chars * 18 * 18) * 2;

using bench_fixtures::RandomBytes;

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

// A crowd's name plates: 200 short outlined names ("P2001".."P2200", as the crowd program's players
// are called) scattered over the screen, drawn as the overlay pass draws them. The glyphs leave
// their edges empty, as the rasterised fonts' digits do (rows 1 to 12, columns 1 to 6 of 8 x 16).
void BM_NamePlates(benchmark::State& state) {
  TDrawFont font("/nonexistent-font-folder");
  std::vector<uint8_t> half = RandomBytes(96 * 16, 1);
  for (size_t g = 0; g < 96; ++g) {
    for (int row = 0; row < 16; ++row) {
      uint8_t& bits = half[g * 16 + row];
      bits = row >= 1 && row <= 12 ? bits & 0x7E : 0;
    }
  }
  font.SetFontData(TDrawFont::Font16Half, half);
  std::vector<uint16_t> target(kWidth * kHeight);
  font.SetMainTarget(kWidth, kHeight, target.data());
  font.WholeCells = state.range(0) != 0;
  std::mt19937 rng(7);
  struct Plate {
    int x, y;
    std::string name;
    uint32_t colour;
  };
  std::vector<Plate> plates;
  for (int i = 0; i < 200; ++i) {
    const std::string name = "P" + std::to_string(2001 + i);
    plates.push_back(
        {int(rng() % (kWidth - 40)), int(rng() % (kHeight - 20)), name, i % 8 ? 0xFFFFu : 0xFFE0u});
  }
  for (auto _ : state) {
    for (const Plate& p : plates) font.TextOut16(p.x, p.y, p.name, p.colour, 0, 2, false);
    benchmark::DoNotOptimize(target.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * plates.size()));
  FreeGlyphCaches();
}
BENCHMARK(BM_NamePlates)->ArgName("whole_cells")->Arg(0)->Arg(1);

// 300 lines (short, and long enough to wrap once or twice) through a 300 x 150 list, which cuts
// its store from 100 to 50 messages on the way; a paint after every tenth line.
void BM_ChatLogTraffic(benchmark::State& state) {
  DrawFont = std::make_unique<TDrawFont>("/nonexistent-font-folder");
  DrawFont->SetFontData(TDrawFont::Font16Half, RandomBytes(96 * 16, 1));
  DrawFont->SetFontData(TDrawFont::Font16Full, RandomBytes(14758 * 32, 2));
  std::vector<uint16_t> pixels(kWidth * kHeight);
  rSurface16 surface{kWidth, kHeight, kWidth * kHeight * 2, kWidth * 2, pixels.data(), kWidth * kHeight};
  DrawFont->SetMainTarget(kWidth, kHeight, pixels.data());
  UITargets.Main = &surface;
  TSe_CharMsg::ServerNow = [] { return 46000.5; };
  const std::string lines[3] = {"short line", MixedLine() + MixedLine(), "a word to the camp " + MixedLine()};
  for (auto _ : state) {
    TSe_CharMsg list;
    list.SetBounds(10, 400, 300, 150);
    for (int i = 0; i < 300; ++i) {
      list.AddMessage(lines[i % 3], uint8_t(2 + i % 5), true, 1000 + i % 7, "P", 46000.5);
      if (i % 10 == 9) list.Paint();
    }
    benchmark::DoNotOptimize(pixels.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * 300));
  TSe_CharMsg::ServerNow = nullptr;
  UITargets.Main = nullptr;
  DrawFont.reset();
  FreeGlyphCaches();
}
BENCHMARK(BM_ChatLogTraffic);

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
