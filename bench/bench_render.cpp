// The 5-6-5 primitives over a full 1024 x 768 frame, against memcpy of the same bytes (the
// physical limit) and against SDL's blitter doing the same job on RGB565 surfaces.
// Arg 0 runs the processor's best form, arg 1 the plain form, arg 2 the SSE2 form.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "army/Ensign.h"
#include "map/CombineBitmapManage.h"
#include "map/FT_EffectManage.h"
#include "map/PictureS.h"
#include "minigames/RE_BiDaXiao.h"
#include "minigames/RE_ZMChessBoard.h"
#include "minigames/RE_ZMChessMain.h"
#include "platform/NullPlatform.h"
#include "render/Blend16.h"
#include "render/BlendEngine.h"
#include "render/FigureServices.h"
#include "render/IndexedBlit.h"
#include "render/Pixel16.h"
#include "render/PixelRoutines.h"
#include "render/Se_CachePicDB.h"
#include "render/Surface16.h"
#include "runtime/ClientGlobals.h"
#include "shell/Form1.h"
#include "support/JpegFixtures.h"
#include "support/LightPackWriter.h"
#include "support/PictureFixtures.h"

namespace {

constexpr int kW = 1024, kH = 768, kPitch = kW * 2;
constexpr int64_t kFrameBytes = int64_t{kW} * kH * 2;

// A picture with the look of sprites: a third of it transparent, in runs of 13 pixels that start
// at a different column on every row, so the wide forms meet groups that are partly transparent.
std::vector<uint16_t> MakePicture() {
  std::vector<uint16_t> p(size_t(kW) * kH);
  uint32_t seed = 12345;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      seed = seed * 1103515245 + 12345;
      uint16_t v = uint16_t(seed >> 16);
      if (v == 0) v = 1;
      p[size_t(y) * kW + x] = ((x + 7 * y) / 13 % 3 == 0) ? 0 : v;
    }
  return p;
}

struct Frame {
  std::vector<uint16_t> src = MakePicture();
  std::vector<uint16_t> dst = std::vector<uint16_t>(size_t(kW) * kH, 0x4208);
  std::vector<uint8_t> alpha = std::vector<uint8_t>(size_t(kW) * kH, 20);
};

Frame& TheFrame() {
  static Frame f;
  return f;
}

const TRect kWhole{0, 0, kW, kH};

void UseForm(benchmark::State& state) {
  const PixelRoutines* forms[] = {&ActivePixelRoutines(), &PlainPixelRoutines, &Sse2PixelRoutines};
  UsePixelRoutines(*forms[state.range(0)]);
  state.SetLabel(ActivePixelRoutines().Name);
}

void Finish(benchmark::State& state) {
  state.SetBytesProcessed(state.iterations() * kFrameBytes);
  SelectPixelRoutines(false);
}

void BM_Memcpy(benchmark::State& state) {
  Frame& f = TheFrame();
  for (auto _ : state) {
    std::memcpy(f.dst.data(), f.src.data(), size_t(kFrameBytes));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kFrameBytes);
}
BENCHMARK(BM_Memcpy);

// The memory traffic of a keyed copy without its choice: both frames read, the target written
// (dst |= src, which the compiler turns into wide lanes). memcpy reads one frame only.
void BM_ReadModifyWrite(benchmark::State& state) {
  Frame& f = TheFrame();
  for (auto _ : state) {
    uint16_t* d = f.dst.data();
    const uint16_t* s = f.src.data();
    for (size_t i = 0; i < f.dst.size(); ++i) d[i] |= s[i];
    benchmark::ClobberMemory();
  }
  std::fill(f.dst.begin(), f.dst.end(), 0x4208);
  state.SetBytesProcessed(state.iterations() * kFrameBytes);
}
BENCHMARK(BM_ReadModifyWrite);

void BM_CopyRectClipped16(benchmark::State& state) {
  Frame& f = TheFrame();
  for (auto _ : state) {
    CopyRectClipped16(kW, kH, f.dst.data(), f.src.data(), kPitch, kPitch, 0, 0, kWhole);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kFrameBytes);
}
BENCHMARK(BM_CopyRectClipped16);

void BM_CopyRectKeyed16(benchmark::State& state) {
  Frame& f = TheFrame();
  UseForm(state);
  for (auto _ : state) {
    CopyRectKeyed16(kW, kH, f.dst.data(), f.src.data(), kPitch, kPitch, 0, 0, kWhole);
    benchmark::ClobberMemory();
  }
  Finish(state);
}
BENCHMARK(BM_CopyRectKeyed16)->Arg(0)->Arg(2)->Arg(1);

// The dice game's frame at 1024 x 768, as the table game draws it every frame while a bet is under
// way: the JPEG table, three tumbling dice, the cup and five chips. The pictures come from a
// temporary program folder; the table is one JPEG decoded once.
struct DiceTable {
  std::filesystem::path folder;
  std::vector<uint16_t> pixels = std::vector<uint16_t>(size_t(kW) * kH, 0);
  rSurface16 surface{kW, kH, int32_t(kFrameBytes), kPitch, nullptr, kW* kH};

  static void Write(const std::filesystem::path& Path, const std::vector<uint8_t>& Bytes) {
    std::ofstream(Path, std::ios::binary)
        .write(reinterpret_cast<const char*>(Bytes.data()), std::streamsize(Bytes.size()));
  }
  static std::vector<pictures_test::Rgb> Solid(int W, int H, pictures_test::Rgb Colour) {
    std::vector<pictures_test::Rgb> px(size_t(W) * H, Colour);
    for (int y = 0; y < H; ++y) px[size_t(y) * W] = px[size_t(y) * W + W - 1] = {0, 255, 0};  // keyed edges
    return px;
  }
  DiceTable() {
    char pattern[] = "/tmp/kv9benchdiceXXXXXX";
    folder = mkdtemp(pattern);
    const auto skin = folder / "menu" / "skins" / "default";
    std::filesystem::create_directories(skin);
    Write(skin / "BiDaXiao_Crust.bmp", pictures_test::MakeBmp24(126, 150, Solid(126, 150, {150, 40, 30})));
    Write(skin / "GdMoney3.bmp", pictures_test::MakeBmp24(40, 30, Solid(40, 30, {230, 200, 60})));
    Write(skin / "L10251.bmp", pictures_test::MakeBmp24(40, 800, Solid(40, 800, {245, 240, 228})));
    surface.Pixels = pixels.data();
    ScreenWidth = kW;
    ScreenHeight = kH;
    Se_CachePicDB = std::make_unique<TSe_CachePicDB>(kW, kH, folder.string() + "/");
    Se_CachePicDB->SetDefaultFolders("menu\\skins\\default\\", "menu\\skins2\\default\\");
    Se_CachePicDB->SetTargetDraw(&surface);
    Se_CachePicDB->SetTargetBuffer(pixels.data());
    Se_CachePicDB->LoadJpgFromStream(pictures_test::GradientJpeg(kW, kH), "BiDaXiao");
    game = std::make_unique<TRE_BiDaXiao>();
    game->Start();
    // A bet of 1000 on big is out: five chips, the cup up, the dice tumbling.
    game->Stake = 1000;
    game->Side = 1;
    for (int i = 1; i <= 5; ++i) game->ChipX[size_t(i)] = 190 + 10 * i, game->ChipY[size_t(i)] = 370 + 7 * i;
    game->State = TRE_BiDaXiao::kOpen;
    game->FirstFrame = 0;
    game->BetSent = 1;
    game->CupY = -100;
  }
  ~DiceTable() {
    game.reset();
    Se_CachePicDB.reset();
    std::filesystem::remove_all(folder);
  }
  std::unique_ptr<TRE_BiDaXiao> game;
};

void BM_DrawTableGame(benchmark::State& state) {
  DiceTable table;
  for (auto _ : state) {
    table.game->Draw();
    benchmark::ClobberMemory();
  }
  state.SetLabel(table.game->Backdrop < 0 ? "no table picture" : "table, dice, cup, chips");
  state.SetBytesProcessed(state.iterations() * kFrameBytes);
}
BENCHMARK(BM_DrawTableGame);

// The chess table's board at 1024 x 768 as a game in play draws it every frame: the stretched board,
// a wall of 32, four hands of five, 20 discards, the four seat plates with names and money, and an
// effect behind the others' backs.
struct ChessTable {
  std::filesystem::path folder;
  std::vector<uint16_t> pixels = std::vector<uint16_t>(size_t(kW) * kH, 0);
  rSurface16 surface{kW, kH, int32_t(kFrameBytes), kPitch, nullptr, kW* kH};

  ChessTable() {
    char pattern[] = "/tmp/kv9benchchessXXXXXX";
    folder = mkdtemp(pattern);
    const auto skin = folder / "menu" / "skins" / "default";
    std::filesystem::create_directories(skin);
    const auto write = [&skin](const char* Name, int W, int H, pictures_test::Rgb Colour) {
      DiceTable::Write(skin / (std::string(Name) + ".bmp"),
                       pictures_test::MakeBmp24(W, H, DiceTable::Solid(W, H, Colour)));
    };
    write("ZMChess", 800, 600, {40, 110, 70});
    write("ZMC_Piece", 434, 310, {230, 210, 160});
    write("ZMC_Status", 170, 75, {40, 30, 24});
    write("ZMC_Eff2", 200, 70, {170, 40, 30});
    write("ZMC_Eff6", 290, 180, {250, 200, 60});
    surface.Pixels = pixels.data();
    ScreenWidth = kW;
    ScreenHeight = kH;
    Se_CachePicDB = std::make_unique<TSe_CachePicDB>(kW, kH, folder.string() + "/");
    Se_CachePicDB->SetDefaultFolders("menu\\skins\\default\\", "menu\\skins2\\default\\");
    Se_CachePicDB->SetTargetDraw(&surface);
    Se_CachePicDB->SetTargetBuffer(pixels.data());
    RE_ZMChessBackGrd = std::make_unique<TRE_ZMChessBackGrd>();
    RE_ZMChessBackGrd->Show();
    game = std::make_unique<TRE_ZMChessMain>();
    TRE_ZMChessMain& g = *game;
    g.Waiting = 0;
    g.Phase = TRE_ZMChessMain::kPlaying;
    g.Me->Seat = 1;
    g.WallCount = 32;
    g.TurnSeat = 2;
    g.DiscardCount = 20;
    for (int i = 1; i <= 20; ++i) g.Discards[size_t(i)] = uint8_t((i % 2 + 1) * 10 + i % 7 + 1);
    for (int s = 1; s <= 4; ++s) {
      g.HandCount[size_t(s)] = 5;
      g.SeatState[size_t(s)] = 1;
      g.SeatName[size_t(s)] = "Player" + std::to_string(s);
      g.SeatCash[size_t(s)] = 123456 * s;
      for (int j = 1; j <= 5; ++j) g.SeatHand[size_t(s)][size_t(j)] = s == 1 ? uint8_t(10 + j) : 1;
    }
    g.Me->Hand = g.SeatHand[1];
    g.ShowOwnHand();
    g.AddEffect(TRE_ZMChessMain::kEffSelfDrawn, 2, true);
  }
  ~ChessTable() {
    game.reset();
    RE_ZMChessBackGrd.reset();
    Se_CachePicDB.reset();
    std::filesystem::remove_all(folder);
  }
  std::unique_ptr<TRE_ZMChessMain> game;
};

void BM_DrawChessBoard(benchmark::State& state) {
  ChessTable table;
  for (auto _ : state) {
    RE_ZMChessBackGrd->DrawBoard(*table.game);
    RE_ZMChessBackGrd->DrawEffect(TRE_ZMChessMain::kEffSelfDrawn, 2, *table.game);
    benchmark::ClobberMemory();
  }
  state.SetLabel(RE_ZMChessBackGrd->PiecePic < 0 ? "no piece sheet"
                                                 : "board, wall, hands, discards, plates, effect");
  state.SetBytesProcessed(state.iterations() * kFrameBytes);
}
BENCHMARK(BM_DrawChessBoard);

// Sixty emblems over the players of a crowded frame (arg 0 inside the frame, arg 1 each straddling
// an edge, so every pixel is clipped), beside keyed copies of the same sixty 24 x 24 areas from a
// 5-6-5 picture, the blit an emblem would be if it were stored as one.
constexpr int kEmblems = 60;
constexpr int64_t kEmblemBytes = int64_t{kEmblems} * kEnsignSide * kEnsignSide * 2;

struct EmblemAt {
  int X, Y;
};

EmblemAt EmblemPlace(int i, bool clipped) {
  if (!clipped) return {40 + (i % 10) * 96, 40 + (i / 10) * 110};
  const int along = (i / 4) * 60;  // four edges, fifteen emblems each
  switch (i % 4) {
    case 0:
      return {along, -12};
    case 1:
      return {along, kH - 12};
    case 2:
      return {-12, along * kH / kW};
    default:
      return {kW - 12, along * kH / kW};
  }
}

void BM_DrawEnsigns(benchmark::State& state) {
  Frame& f = TheFrame();
  BuildEnsignPalette();
  TEnsignPixels block{};
  for (int p = 0; p < kEnsignSide * kEnsignSide; ++p)
    SetEnsignPixel(block, p, uint8_t(p % 7 == 0 ? 15 : p % 15));
  const bool clipped = state.range(0) != 0;
  for (auto _ : state) {
    for (int i = 0; i < kEmblems; ++i) {
      const EmblemAt at = EmblemPlace(i, clipped);
      DrawEnsignToBuffer(kW, kH, block, at.Y, at.X, kPitch, f.dst.data());
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kEmblemBytes);
}
BENCHMARK(BM_DrawEnsigns)->Arg(0)->Arg(1);

void BM_CopyRectKeyed16EmblemArea(benchmark::State& state) {
  Frame& f = TheFrame();
  for (auto _ : state) {
    for (int i = 0; i < kEmblems; ++i) {
      const EmblemAt at = EmblemPlace(i, false);
      CopyRectKeyed16(kW, kH, f.dst.data(), f.src.data(), kPitch, kPitch, at.X, at.Y,
                      TRect{at.X, at.Y, at.X + kEnsignSide, at.Y + kEnsignSide});
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kEmblemBytes);
}
BENCHMARK(BM_CopyRectKeyed16EmblemArea);

void BM_BlendRectKeyed16(benchmark::State& state) {
  Frame& f = TheFrame();
  UseForm(state);
  for (auto _ : state) {
    BlendRectKeyed16(kW, kH, f.dst.data(), f.src.data(), kPitch, kPitch, 0, 0, kWhole, 128);
    benchmark::ClobberMemory();
  }
  Finish(state);
}
BENCHMARK(BM_BlendRectKeyed16)->Arg(0)->Arg(2)->Arg(1);

void BM_AddRectKeyed16(benchmark::State& state) {
  Frame& f = TheFrame();
  UseForm(state);
  for (auto _ : state) {
    AddRectKeyed16(kW, kH, f.dst.data(), f.src.data(), kPitch, kPitch, 0, 0, kWhole, 16);
    benchmark::ClobberMemory();
  }
  Finish(state);
}
BENCHMARK(BM_AddRectKeyed16)->Arg(0)->Arg(2)->Arg(1);

// A 48-frame additive effect picture (96 x 96 frames drawn twice as large) flying to and fro with a
// trail of 20 copies: 21 pictures of 192 x 192 a frame, each copy on its own frame. Beside it the
// keyed add of the same area from a 5-6-5 picture, the blend the effect's pixels come down to.
constexpr int kEffectSide = 192, kEffectCopies = 21;
constexpr int64_t kEffectBytes = int64_t{kEffectSide} * kEffectSide * 2 * kEffectCopies;

void BM_DrawPictureS(benchmark::State& state) {
  Frame& f = TheFrame();
  rSurface16 surface{kW, kH, int32_t(kFrameBytes), kPitch, f.dst.data(), kW * kH};
  light_pack::Picture glow;
  glow.Number = 1;
  for (int i = 1; i < 256; ++i) glow.Palette[size_t(i)] = uint16_t((i >> 3) << 11 | (i >> 3) << 6 | (i >> 5));
  for (int k = 0; k < 48; ++k) {
    light_pack::Frame frame;
    frame.Index = uint8_t(k);
    frame.Width = frame.Height = kEffectSide / 2;
    frame.Delay = 40;
    for (int y = 0; y < kEffectSide / 2; ++y)
      for (int x = 0; x < kEffectSide / 2; ++x) {
        const int d = std::abs(x - 48) + std::abs(y - 48);
        frame.Pixels.push_back(d > 47 ? 0 : uint8_t(255 - d * 5 + k) | 1);
      }
    glow.Frames.push_back(std::move(frame));
  }
  TCombineBitmapManage manager;
  manager.MergePack(TLightPackSource::FromBytes(light_pack::Write({glow}, 1)));
  uint32_t ticks = 0;
  effect_clock::Ticks = [&ticks] { return ticks; };
  TPictureS picture(manager);
  picture.StartAnimation(1, 2, true, 1, 48, 100, 300, 700, 300, 0.1, 1.0f, 4, true, false, 20, 20, 20, 0,
                         -10);
  for (auto _ : state) {
    // Turn before the target: a picture that stands adds no copies.
    if (picture.X >= 690) picture.TargetX = 100;
    if (picture.X <= 110) picture.TargetX = 700;
    picture.DrawFrame(surface);
    ticks += 17;
    benchmark::ClobberMemory();
  }
  effect_clock::Ticks = nullptr;
  state.SetLabel(std::to_string(picture.Trail.size()) + " copies");
  state.SetBytesProcessed(state.iterations() * kEffectBytes);
}
BENCHMARK(BM_DrawPictureS);

void BM_AddRectKeyed16EffectArea(benchmark::State& state) {
  Frame& f = TheFrame();
  UseForm(state);
  const TRect cell{0, 0, kEffectSide, kEffectSide};
  for (auto _ : state) {
    for (int i = 0; i < kEffectCopies; ++i)
      AddRectKeyed16(kW, kH, f.dst.data(), f.src.data(), kPitch, kPitch, 100 + 28 * i, 300, cell, 16);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kEffectBytes);
  SelectPixelRoutines(false);
}
BENCHMARK(BM_AddRectKeyed16EffectArea)->Arg(0)->Arg(1);

void BM_CopyRectKeyedShadow16(benchmark::State& state) {
  Frame& f = TheFrame();
  UseForm(state);
  for (auto _ : state) {
    CopyRectKeyedShadow16(kW, kH, f.dst.data(), f.src.data(), kPitch, kPitch, 0, 0, kWhole, 1, 96);
    benchmark::ClobberMemory();
  }
  Finish(state);
}
BENCHMARK(BM_CopyRectKeyedShadow16)->Arg(0)->Arg(2)->Arg(1);

void BM_BlendRectAlphaMap16(benchmark::State& state) {
  Frame& f = TheFrame();
  UseForm(state);
  for (auto _ : state) {
    BlendRectAlphaMap16(kW, kH, f.dst.data(), f.src.data(), f.alpha.data(), kPitch, kPitch, 0, 0, kWhole);
    benchmark::ClobberMemory();
  }
  Finish(state);
}
BENCHMARK(BM_BlendRectAlphaMap16)->Arg(0)->Arg(2)->Arg(1);

void BM_BlendColorRect16(benchmark::State& state) {
  Frame& f = TheFrame();
  UseForm(state);
  for (auto _ : state) {
    BlendColorRect16(kW, kH, f.dst.data(), kPitch, 0, 0, kW, kH, 0xB4000000, false);
    benchmark::ClobberMemory();
  }
  Finish(state);
}
BENCHMARK(BM_BlendColorRect16)->Arg(0)->Arg(2)->Arg(1);

void BM_FillRect16(benchmark::State& state) {
  Frame& f = TheFrame();
  for (auto _ : state) {
    TRect r{0, 0, kW - 1, kH - 1};
    FillRect16(kW, kH, f.dst.data(), r, 0x336699);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kFrameBytes);
}
BENCHMARK(BM_FillRect16);

// The weather passes of a 1024 x 768 frame with rain, snow and stars on: the darkening blend and
// the pools' spawning, motion and drawing (the icons are those of a picture store without them, so
// the particles cost their motion only), against the full-frame fill above.
void BM_DrawWeather(benchmark::State& state) {
  Frame& f = TheFrame();
  rSurface16 surface{kW, kH, int32_t(kFrameBytes), kPitch, f.dst.data(), kW * kH};
  figure_services::BackBuffer = &surface;
  TFT_EffectManage effects;
  effects.WeatherBits = TFT_EffectManage::kRain | TFT_EffectManage::kSnow | TFT_EffectManage::kStars;
  const rWeatherView view{0, 0, kW, kH};
  for (auto _ : state) {
    effects.DrawWeatherFirst(view);
    effects.DrawWeatherSecond(view);
    benchmark::ClobberMemory();
  }
  figure_services::BackBuffer = nullptr;
  state.SetBytesProcessed(state.iterations() * kFrameBytes);
}
BENCHMARK(BM_DrawWeather);

void BM_PresentBuffer(benchmark::State& state) {
  Frame& f = TheFrame();
  const int bits = int(state.range(1));
  UseForm(state);
  state.SetLabel(std::string(ActivePixelRoutines().Name) + " " + std::to_string(bits) + " bits");
  std::vector<uint8_t> surface(size_t(kW) * kH * 4);
  const int pitch = kW * (bits == 15 ? 2 : bits / 8);
  for (auto _ : state) {
    PresentBuffer(kW, kH, surface.data(), f.src.data(), bits, pitch, kPitch);
    benchmark::ClobberMemory();
  }
  Finish(state);
}
BENCHMARK(BM_PresentBuffer)
    ->Args({0, 15})
    ->Args({2, 15})
    ->Args({1, 15})
    ->Args({0, 32})
    ->Args({2, 32})
    ->Args({1, 32})
    ->Args({0, 24});

// An indexed picture of the frame's size through the blit table; arg 0 is the form (as above),
// arg 1 the kind, arg 2 the orientation (0 normal, 5 rotated right).
void BM_DrawIndexed(benchmark::State& state) {
  Frame& f = TheFrame();
  static rSurface16 target;
  if (target.Pixels == nullptr) InitPixelFormat(kW, kH, 0xF800, target);
  UseForm(state);
  const int orientation = int(state.range(2));
  const int side = orientation >= 4 ? kH : kW;  // turned forms draw Height x Width: keep it on the frame
  std::vector<uint8_t> index(size_t(side) * kH);
  for (size_t i = 0; i < index.size(); ++i)
    index[i] = f.src[i % f.src.size()] == 0 ? 0 : uint8_t(1 + i % 255);
  rIndexedPicture pic;
  pic.Width = side;
  pic.Height = kH;
  pic.Size = side * kH;
  pic.Pixels = index.data();
  std::vector<uint16_t> palette(256);
  for (int i = 0; i < 256; ++i) palette[i] = uint16_t(i * 257);
  const IndexedBlitRoutine draw = IndexedBlitTable[orientation][state.range(1)];
  static const char* kinds[] = {"copy", "half", "level 64", "add"};
  state.SetLabel(std::string(ActivePixelRoutines().Name) + ", " + kinds[state.range(1)] + ", orientation " +
                 std::to_string(orientation));
  for (auto _ : state) {
    draw(pic, target, 0, 0, palette.data(), 64, 0);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * int64_t{side} * kH * 2);
  SelectPixelRoutines(false);
}
BENCHMARK(BM_DrawIndexed)
    ->Args({0, 0, 0})
    ->Args({2, 0, 0})
    ->Args({1, 0, 0})
    ->Args({0, 2, 0})
    ->Args({2, 2, 0})
    ->Args({1, 2, 0})
    ->Args({0, 1, 0})
    ->Args({2, 1, 0})
    ->Args({1, 1, 0})
    ->Args({0, 3, 0})
    ->Args({2, 3, 0})
    ->Args({1, 3, 0})
    ->Args({0, 3, 5})
    ->Args({2, 3, 5})
    ->Args({1, 3, 5});

// SDL on RGB565 surfaces holding the same pixels.
struct SdlFrame {
  SDL_Surface* src;
  SDL_Surface* dst;
  SdlFrame() {
    src = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 16, SDL_PIXELFORMAT_RGB565);
    dst = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 16, SDL_PIXELFORMAT_RGB565);
    const Frame& f = TheFrame();
    for (int y = 0; y < kH; ++y) {
      std::memcpy(static_cast<uint8_t*>(src->pixels) + y * src->pitch, f.src.data() + size_t(y) * kW, kPitch);
      std::memcpy(static_cast<uint8_t*>(dst->pixels) + y * dst->pitch, f.dst.data() + size_t(y) * kW, kPitch);
    }
  }
  ~SdlFrame() {
    SDL_FreeSurface(src);
    SDL_FreeSurface(dst);
  }
};

void RunSdl(benchmark::State& state, SdlFrame& s) {
  for (auto _ : state) {
    SDL_Rect whole{0, 0, kW, kH};
    SDL_BlitSurface(s.src, nullptr, s.dst, &whole);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kFrameBytes);
}

void BM_SDL_BlitCopy(benchmark::State& state) {
  SdlFrame s;
  SDL_SetSurfaceBlendMode(s.src, SDL_BLENDMODE_NONE);
  RunSdl(state, s);
}
BENCHMARK(BM_SDL_BlitCopy);

void BM_SDL_BlitKeyed(benchmark::State& state) {
  SdlFrame s;
  SDL_SetSurfaceBlendMode(s.src, SDL_BLENDMODE_NONE);
  SDL_SetColorKey(s.src, SDL_TRUE, 0);
  RunSdl(state, s);
}
BENCHMARK(BM_SDL_BlitKeyed);

// SDL's fast path for colour keys: the source encoded as runs (done once, before the timing).
void BM_SDL_BlitKeyedRle(benchmark::State& state) {
  SdlFrame s;
  SDL_SetSurfaceBlendMode(s.src, SDL_BLENDMODE_NONE);
  SDL_SetColorKey(s.src, SDL_TRUE, 0);
  SDL_SetSurfaceRLE(s.src, 1);
  SDL_Rect whole{0, 0, kW, kH};
  SDL_BlitSurface(s.src, nullptr, s.dst, &whole);
  RunSdl(state, s);
}
BENCHMARK(BM_SDL_BlitKeyedRle);

void BM_SDL_BlitAlpha(benchmark::State& state) {
  SdlFrame s;
  SDL_SetSurfaceBlendMode(s.src, SDL_BLENDMODE_BLEND);
  SDL_SetSurfaceAlphaMod(s.src, 128);
  RunSdl(state, s);
}
BENCHMARK(BM_SDL_BlitAlpha);

// One frame of a screen transition at 1024 x 768: arg 0 is the kind (1 and 2 blend the whole
// screen with black, 3 to 6 stretch the still, 7 to 14 move tiles), a middle step. The first step,
// which also takes the snapshot (one frame copy), is done once before the timing.
void BM_TransitionFrame(benchmark::State& state) {
  static auto platform = platform::CreateNullPlatform("/nonexistent/");
  TForm1 form(*platform);
  form.BackBufferPixels = TheFrame().src;
  form.BackBuffer = rSurface16{kW, kH, kW * kH * 2, kPitch, form.BackBufferPixels.data(), kW * kH};
  form.StillBuffer.assign(size_t(kW) * kH + 8, 0);
  const int kind = int(state.range(0));
  form.StartTransition(kind);
  form.Transition();
  for (auto _ : state) {
    form.TransitionStep = 10;
    form.Transition();
    benchmark::DoNotOptimize(form.BackBufferPixels.data());
  }
  state.SetBytesProcessed(state.iterations() * kFrameBytes);
}
BENCHMARK(BM_TransitionFrame)->DenseRange(1, 14);

}  // namespace
