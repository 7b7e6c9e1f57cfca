// One 100 x 120 dyed figure frame drawn into a 1024 x 768 back buffer through the figure drawer,
// at full size and scaled (a map of kind 0 halves it; kind 22 figures grow 1.4 times), against the
// keyed copy of a 100 x 120 picture and memcpy of its bytes. Arg 0 of the form runs the
// processor's best form, 1 the plain form, 2 the SSE2 form. BM_DrawFigure puts every pixel through
// the palette (the frame cache off); BM_DrawFigureCached draws a frame kept converted (a standing
// crowd) and BM_DrawFigureConvert one seen once before (the draw that converts, keeps and copies it;
// a frame's first draw only marks it and goes through the palette).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/Paths.h"
#include "render/Blend16.h"
#include "render/FigureFrameCache.h"
#include "render/FigureRoutines.h"
#include "render/FigureServices.h"
#include "render/Pixel16.h"
#include "render/PixelRoutines.h"
#include "render/role_show.h"
#include "support/FigureArchiveWriter.h"

namespace fa = figure_archive;

namespace {

constexpr int kW = 1024, kH = 768;
constexpr int kFigW = 100, kFigH = 120;
constexpr int64_t kFigureBytes = int64_t{kFigW} * kFigH * 2;

// A figure with the look of a sprite: a third transparent in runs of 13 that move along each row,
// the rest spread over the dyed palette ranges.
fa::Figure MakeFigure() {
  fa::Figure f;
  f.Id = 1000;
  fa::Frame frame = fa::SolidFrame(kFigW, kFigH, 0);
  frame.CanvasWidth = 256;
  frame.CanvasHeight = 256;
  frame.OffsetX = 78;
  frame.OffsetY = 256 - 64 - kFigH;
  uint32_t seed = 12345;
  for (int y = 0; y < kFigH; ++y)
    for (int x = 0; x < kFigW; ++x) {
      seed = seed * 1103515245 + 12345;
      frame.Indices[size_t(y) * kFigW + x] =
          ((x + 7 * y) / 13 % 3 == 0) ? 0 : uint8_t(1 + (seed >> 16) % 239);
    }
  f.Actions = {{frame}};
  for (int i = 0; i < 256; ++i) fa::SetColour(f.Colours, i, uint8_t(i), uint8_t(i * 7), uint8_t(255 - i));
  return f;
}

struct Scene {
  std::string folder;
  static constexpr int kLargeSet = 3000;
  std::unique_ptr<Trole_show> set;
  std::unique_ptr<Trole_show> large;
  std::vector<uint16_t> pixels = std::vector<uint16_t>(size_t(kW) * kH, 0x4208);
  rSurface16 surface{kW, kH, kW* kH * 2, kW * 2, nullptr, kW* kH};
  std::vector<uint16_t> picture = std::vector<uint16_t>(size_t(kFigW) * kFigH);

  Scene() {
    char pattern[] = "/tmp/kv9benchjmaXXXXXX";
    folder = std::string(mkdtemp(pattern)) + "/";
    fa::WriteArchive(folder, "002", std::vector<fa::Figure>{MakeFigure()});
    set = std::make_unique<Trole_show>(folder, "002", 21);
    // A set as large as the game's: the drawn figure is the last of kLargeSet.
    std::vector<fa::Figure> many(kLargeSet, fa::Figure{});
    for (int i = 0; i < kLargeSet; ++i) {
      many[size_t(i)].Id = 1000 + i;
      many[size_t(i)].Actions = {{fa::SolidFrame(2, 2, 1)}};
    }
    many.back() = MakeFigure();
    many.back().Id = 1000 + kLargeSet - 1;
    fa::WriteArchive(folder, "003", many);
    large = std::make_unique<Trole_show>(folder, "003", 21);
    surface.Pixels = pixels.data();
    figure_services::BackBuffer = &surface;
    for (size_t i = 0; i < picture.size(); ++i)
      picture[i] = (i / 13) % 3 == 0 ? 0 : uint16_t(i * 2654435761u >> 16);
  }
  ~Scene() {
    figure_services::BackBuffer = nullptr;
    set.reset();
    large.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
};

Scene& TheScene() {
  static Scene s;
  return s;
}

void UseForm(benchmark::State& state) {
  const PixelRoutines* forms[] = {&ActivePixelRoutines(), &PlainPixelRoutines, &Sse2PixelRoutines};
  UsePixelRoutines(*forms[state.range(0)]);
  state.SetLabel(ActiveFigureRoutines().Name);
}

// Arg 1: 0 full size, 1 halved (map kind 0), 2 grown (a kind 22 figure). Cache: 0 off, 1 kept
// between draws, 2 emptied and the frame marked (untimed) before each draw.
void DrawFigureWith(benchmark::State& state, int cache, bool large = false) {
  Scene& s = TheScene();
  UseForm(state);
  const int scale = int(state.range(1));
  figure_services::ReadWorld = [scale](figure_services::WorldState& w) {
    w.LocalMapKind = scale == 1 ? 0 : 1;
  };
  TSpriteFigure figure;
  figure.ScreenX = 500;
  figure.ScreenY = 400;
  figure.Kind = scale == 2 ? 22 : 0;
  for (int i = 0; i < 45; ++i) figure.DyeDigits[i] = uint8_t(i % 10);
  TFigureFrameCache::Enabled = cache != 0;
  TFigureFrameCache::Shared().Clear();
  for (auto _ : state) {
    uint8_t count = 0, frame = 0;
    if (cache == 2) {
      state.PauseTiming();
      TFigureFrameCache::Shared().Clear();
      s.set->DrawFigure(1000, 0, count, frame, figure, 255, 1, 255, 0, 0);
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(
        large ? s.large->DrawFigure(1000 + Scene::kLargeSet - 1, 0, count, frame, figure, 255, 1, 255, 0, 0)
              : s.set->DrawFigure(1000, 0, count, frame, figure, 255, 1, 255, 0, 0));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kFigureBytes);
  TFigureFrameCache::Enabled = true;
  TFigureFrameCache::Shared().Clear();
  figure_services::ReadWorld = nullptr;
  SelectPixelRoutines(false);
}

void BM_DrawFigure(benchmark::State& state) {
  DrawFigureWith(state, 0);
}
void BM_DrawFigureCached(benchmark::State& state) {
  DrawFigureWith(state, 1);
}
void BM_DrawFigureConvert(benchmark::State& state) {
  DrawFigureWith(state, 2);
}
// The kept frame of the last figure in a set of 3000 (finding the figure is part of every draw).
void BM_DrawFigureCachedLargeSet(benchmark::State& state) {
  DrawFigureWith(state, 1, true);
}
BENCHMARK(BM_DrawFigure)->ArgsProduct({{0, 1, 2}, {0, 1, 2}});
BENCHMARK(BM_DrawFigureCached)->ArgsProduct({{0, 1, 2}, {0, 1, 2}});
BENCHMARK(BM_DrawFigureCachedLargeSet)->Args({0, 0});
BENCHMARK(BM_DrawFigureConvert)->ArgsProduct({{0, 2}, {0, 1}});

// The rows alone: the frame's pixels through the palette, keyed, in each form.
void BM_DrawFigureRows(benchmark::State& state) {
  Scene& s = TheScene();
  UseForm(state);
  std::vector<uint8_t> data(size_t(kFigW) * kFigH);
  for (size_t i = 0; i < data.size(); ++i) data[i] = (i / 13) % 3 == 0 ? 0 : uint8_t(1 + i % 239);
  std::vector<uint16_t> palette(256);
  for (int i = 1; i < 256; ++i) palette[size_t(i)] = uint16_t(i * 257);
  const int mode = int(state.range(1));
  for (auto _ : state) {
    TRect dst{300, 300, 300 + kFigW, 300 + kFigH}, src{0, 0, kFigW, kFigH};
    DrawFigureScaled(kW, kH, s.pixels.data(), data.data(), palette.data(), kW * 2, kFigW, dst, src, mode,
                     0x80FFFFFF);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kFigureBytes);
  SelectPixelRoutines(false);
}
BENCHMARK(BM_DrawFigureRows)->ArgsProduct({{0, 1, 2}, {1, 2, 3}});

void BM_CopyRectKeyed16(benchmark::State& state) {
  Scene& s = TheScene();
  UseForm(state);
  const TRect whole{0, 0, kFigW, kFigH};
  for (auto _ : state) {
    CopyRectKeyed16(kW, kH, s.pixels.data(), s.picture.data(), kW * 2, kFigW * 2, 300, 300, whole);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kFigureBytes);
  SelectPixelRoutines(false);
}
BENCHMARK(BM_CopyRectKeyed16)->Arg(0)->Arg(1)->Arg(2);

// The least an indexed figure must do: each pixel's colour read from the palette and written where
// it is not 0, one pixel at a time (the palette has no wide form), onto the same place.
void BM_PaletteLookupKeyed(benchmark::State& state) {
  Scene& s = TheScene();
  std::vector<uint8_t> data(size_t(kFigW) * kFigH);
  for (size_t i = 0; i < data.size(); ++i) data[i] = (i / 13) % 3 == 0 ? 0 : uint8_t(1 + i % 239);
  std::vector<uint16_t> palette(256);
  for (int i = 1; i < 256; ++i) palette[size_t(i)] = uint16_t(i * 257);
  for (auto _ : state) {
    for (int y = 0; y < kFigH; ++y) {
      uint16_t* d = s.pixels.data() + size_t(300 + y) * kW + 300;
      const uint8_t* idx = data.data() + size_t(y) * kFigW;
      for (int x = 0; x < kFigW; ++x) {
        const uint16_t p = palette[idx[x]];
        if (p != 0) d[x] = p;
      }
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kFigureBytes);
}
BENCHMARK(BM_PaletteLookupKeyed);

void BM_Memcpy(benchmark::State& state) {
  Scene& s = TheScene();
  for (auto _ : state) {
    for (int y = 0; y < kFigH; ++y)
      std::memcpy(s.pixels.data() + size_t(300 + y) * kW + 300, s.picture.data() + size_t(y) * kFigW,
                  kFigW * 2);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kFigureBytes);
}
BENCHMARK(BM_Memcpy);

}  // namespace
