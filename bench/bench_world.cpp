// The world frame: a 1024 x 768 view of a large map with 200 figures of mixed kinds, the players
// built from their world records as the server announces them (tick, depth list, sort, figures and
// their names), against a plain copy of a full frame; the whole crowd frame the client presents
// (the same with dyed figures, names in a font, ten windows of text, present and clear), against
// the same copy; the depth list's build and sort, against
// std::sort of the same keys; the local planner through a maze, against a plain breadth-first
// fill of the same window; 50 animated ground objects, against keyed copies of the same areas; the
// army member table's sort of 253 entries, beside the same std::sort; 255 ground items with 20
// drop flights, against the same copy.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "BenchFixtures.h"
#include "SampleFigures.h"
#include "army/CY_Organ.h"
#include "characters/CharacterSeams.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "characters/Light.h"
#include "characters/WHumManage.h"
#include "items/GdThingManage.h"
#include "map/GroundObj.h"
#include "map/Map.h"
#include "render/FigureServices.h"
#include "render/FigureSets.h"
#include "render/Pixel16.h"
#include "render/Se_CachePicDB.h"
#include "runtime/ClientGlobals.h"
#include "support/JpegFixtures.h"
#include "support/PictureFixtures.h"
#include "support/WorldCrowd.h"
#include "text/DrawFont.h"
#include "text/GlyphCache.h"
#include "widgets/ItemHooks.h"
#include "widgets/MouseInfo.h"
#include "widgets/Se_Form.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_SelectText.h"
#include "widgets/Se_UIHandler.h"
#include "widgets/WidgetHooks.h"

namespace {

constexpr int kW = 1024;
constexpr int kH = 768;

// The sample figures in a temporary program folder, a three-layer map and the crowd on it.
struct World {
  std::string folder;
  std::vector<uint16_t> pixels = std::vector<uint16_t>(size_t(kW) * kH, 0);
  rSurface16 surface{kW, kH, kW* kH * 2, kW * 2, nullptr, kW* kH};
  WorldCrowd crowd;
  uint32_t ticks = 1000;

  World() {
    char pattern[] = "/tmp/kv9benchworldXXXXXX";
    folder = std::string(mkdtemp(pattern)) + "/";
    WriteSampleFigures(folder);
    surface.Pixels = pixels.data();
    ScreenWidth = kW;
    ScreenHeight = kH;
    Se_CachePicDB = std::make_unique<TSe_CachePicDB>(kW, kH, folder);
    Se_CachePicDB->SetDefaultFolders("menu\\skins\\default\\", "menu\\skins2\\default\\");
    Se_CachePicDB->SetTargetDraw(&surface);
    Se_CachePicDB->SetTargetBuffer(pixels.data());
    Se_CachePicDB->LoadJpgFromStream(pictures_test::GradientJpeg(3008, 2048), "1");
    std::atomic<int32_t> step{0};
    CreateFigureSets(folder, step);
    figure_services::BackBuffer = &surface;
    namespace cs = character_seams;
    cs::Clocks.Ticks = [this] { return ticks; };
    cs::PictureHooks.Find = [](const std::string& n) { return Se_CachePicDB->FindPicture(n); };
    cs::PictureHooks.LoadFromPic = [](const std::string& n) {
      Se_CachePicDB->LoadBmpFile("pic\\", n);
      return Se_CachePicDB->FindPicture(n);
    };
    Map = std::make_unique<TMap>(folder);
    Map->MapWidth = 3000;
    Map->MapHeight = 2000;
    Map->AddLayer(0, 0, 1);
    Map->LayerPictures[1] = Se_CachePicDB->FindJpg("1");
    Map->SetViewOrigin(800, 400);
    Player = std::make_unique<TPlayer>();
    HumManage = std::make_unique<THumManage>();
    WHumManage = std::make_unique<TWHumManage>();
    crowd.Fill(200, Map->ViewX, Map->ViewY, kW, kH);
  }
  ~World() {
    HumManage.reset();
    WHumManage.reset();
    Player.reset();
    Map.reset();
    FreeFigureSets();
    figure_services::BackBuffer = nullptr;
    character_seams::Clocks = {};
    character_seams::PictureHooks = {};
    Se_CachePicDB.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
};

// One world frame as the tick draws it: figures stepped, the map, then figures and overlays in order.
void DrawWorldScene() {
  HumManage->TickAll();
  Map->Draw();
  HumManage->BuildDrawList();
  HumManage->SortDrawList();
  HumManage->DrawScene();
  HumManage->DrawOverlays();
}

void BM_DrawWorldFrame(benchmark::State& state) {
  World w;
  for (auto _ : state) {
    w.ticks += 16;
    DrawWorldScene();
    benchmark::DoNotOptimize(w.pixels.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawWorldFrame)->Unit(benchmark::kMicrosecond);

// The crowd as the client draws it: every player wears one of eight dyes, names are drawn in a
// 16-pixel font, ten windows of twelve text lines each lie over the scene, and the frame is
// presented into a display surface of the same format and cleared.
struct CrowdScreen {
  World world;
  std::vector<uint16_t> display = std::vector<uint16_t>(size_t(kW) * kH, 0);
  std::vector<std::unique_ptr<TSe_Form>> windows;

  CrowdScreen() {
    std::vector<pictures_test::Rgb> rgb;
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 60; ++x) rgb.push_back({uint8_t(40 + x * 3), uint8_t(60 + y * 2), 90});
    const auto bmp = pictures_test::MakeBmp24(60, 60, rgb);
    std::filesystem::create_directories(world.folder + "menu/skins/default");
    FILE* f = std::fopen((world.folder + "menu/skins/default/frame.bmp").c_str(), "wb");
    if (f) {
      std::fwrite(bmp.data(), 1, bmp.size(), f);
      std::fclose(f);
    }
    for (int i = 1; i <= THumManage::kPlayers; ++i)
      if (TPlayers* p = HumManage->Players[size_t(i)].get())
        for (int d = 0; d < 45; ++d) p->DyeDigits[d] = uint8_t((i + d) % 8 + 1);
    DrawFont = std::make_unique<TDrawFont>("/nonexistent-font-folder");
    DrawFont->SetFontData(TDrawFont::Font16Half, Bytes(96 * 16, 1));
    DrawFont->SetFontData(TDrawFont::Font16Full, Bytes(14758 * 32, 2));
    DrawFont->SetMainTarget(kW, kH, world.pixels.data());
    UITargets.Main = &world.surface;
    Se_HInputDevice = std::make_unique<TSe_HInputDevice>();
    Se_UIHandler = std::make_unique<TSe_UIHandler>(*Se_HInputDevice);
    MouseInfo = std::make_unique<TMouseInfo>();
    for (int k = 0; k < 10; ++k) {
      auto window = std::make_unique<TSe_Form>();
      window->SetupPicture("frame", 20 + (k % 5) * 200, 60 + (k / 5) * 330, 180, 240, true, 0, 0, 60, 60);
      window->SetMargins(12, 12, 12, 12);
      Se_UIHandler->AddWindow(window.get());
      window->Show();
      auto* list = new TSe_SelectText(window.get());
      list->SetBounds(12, 12, 156, 216);
      for (int line = 0; line < 12; ++line) {
        std::string text = "Line " + std::to_string(line) + " ";
        for (int c = 0; c < 6; ++c) text += std::string{char(0xA4 + c % 8), char(0x40 + c + line)};
        list->AddLine(text);
      }
      windows.push_back(std::move(window));
    }
    Se_HInputDevice->SetMousePos(-100, -100);
  }
  ~CrowdScreen() {
    windows.clear();
    Se_UIHandler.reset();
    Se_HInputDevice.reset();
    MouseInfo.reset();
    DrawFont.reset();
    FreeGlyphCaches();
    UITargets = TUITargets{};
  }
  static std::vector<uint8_t> Bytes(size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<uint8_t> v(n);
    for (auto& b : v) b = static_cast<uint8_t>(rng() & rng());
    return v;
  }
  void Frame() {
    world.ticks += 16;
    DrawWorldScene();
    Se_HInputDevice->ClearStopObject();
    Se_UIHandler->PreRenderAll();
    Se_UIHandler->RenderAll();
    PresentBuffer(kW, kH, display.data(), world.pixels.data(), 16, kW * 2, kW * 2);
    std::fill(world.pixels.begin(), world.pixels.end(), uint16_t{0});
  }
};

void BM_DrawCrowdFrame(benchmark::State& state) {
  CrowdScreen screen;
  for (auto _ : state) {
    screen.Frame();
    benchmark::DoNotOptimize(screen.display.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawCrowdFrame)->Unit(benchmark::kMicrosecond);

void BM_CopyRect(benchmark::State& state) {
  bench_fixtures::CopyFrame(state, kW, kH);
}
BENCHMARK(BM_CopyRect)->Unit(benchmark::kMicrosecond);

// 255 ground items (items and money piles, sparkling) and 20 drop flights over one 1024 x 768 view,
// as the world drawing runs them each frame; against a plain copy of a full frame.
void WriteGroundPictures(const std::string& Folder) {
  const std::filesystem::path skin = std::filesystem::path(Folder) / "menu" / "skins" / "default";
  std::filesystem::create_directories(skin);
  std::vector<pictures_test::Rgb> px(32 * 32);
  for (size_t i = 0; i < px.size(); ++i)
    px[i] = i % 6 == 0 ? pictures_test::Rgb{0, 255, 0} : pictures_test::Rgb{uint8_t(i), 120, 60};
  const auto bmp = pictures_test::MakeBmp24(32, 32, px);
  for (const char* name : {"31", "1000", "GdMoney3", "blink", "Shadow"}) {
    std::FILE* f = std::fopen((skin / (std::string(name) + ".bmp")).c_str(), "wb");
    if (!f) continue;
    std::fwrite(bmp.data(), 1, bmp.size(), f);
    std::fclose(f);
  }
}

void BM_DrawGroundItems(benchmark::State& state) {
  World w;
  WriteGroundPictures(w.folder);
  Se_HInputDevice = std::make_unique<TSe_HInputDevice>();
  ItemHooks.FindItem = [](uint16_t id, rItemInfo& out) {
    out.Picture = 31;
    return id == 31;
  };
  ItemHooks.MapViewOrigin = [](int32_t& x, int32_t& y) {
    x = Map->ViewX;
    y = Map->ViewY;
  };
  double now = 46000.0;
  character_seams::Clocks.Now = [&now] { return now; };
  Player->MapX = Map->ViewX + kW / 2;
  Player->MapY = Map->ViewY + kH / 2;
  Player->FigureHeight = 90;
  auto ground = std::make_unique<TGdThingManage>();
  for (int i = 0; i < 255; ++i) {
    const int32_t x = Map->ViewX + 16 + (i * 173) % (kW - 32), y = Map->ViewY + 16 + (i * 97) % (kH - 32);
    if (i % 3 == 0)
      ground->AddGroundMoney(5000, x, y, false);
    else
      ground->AddGroundItem(31, x, y, 0);
  }
  if (ground->Items[2]->Picture < 0) state.SkipWithError("the item picture did not load");
  for (auto _ : state) {
    now += 16.0 / 86400000.0;
    // Flights end as they land; each frame tops them up to 20 over the items already lying there.
    for (int k = 1; ground->DropLights.size() < 20; k = k % 255 + 1) {
      const TGdThing& t = *ground->Items[size_t(k)];
      auto light = std::make_unique<TLight>();
      light->Start("31", uint32_t(k), 1, 1, 1, TLight::kArcAndEnd, kW / 2, kH / 2, 255, false, 0, t.ScreenX,
                   t.ScreenY, TGdThingManage::kFlightSpeed, 1, 1.0);
      ground->DropLights.push_back(std::move(light));
    }
    ground->UpdateAndDraw();
    benchmark::DoNotOptimize(w.pixels.data());
  }
  state.SetItemsProcessed(state.iterations());
  ground.reset();
  Se_HInputDevice.reset();
  ItemHooks = TItemHooks{};
}
BENCHMARK(BM_DrawGroundItems)->Unit(benchmark::kMicrosecond);

// 50 animated ground objects of 96 x 96 (three frames) spread over one 1024 x 768 frame: 30 keyed,
// 10 additive, 10 with shadow pixels; against keyed copies of the same 50 areas.
constexpr int kObjects = 50;
constexpr int kObjectSize = 96;

std::vector<TGroundObj>& GroundObjects() {
  static std::vector<TGroundObj> objects = [] {
    std::vector<pictures_test::Rgb> px(size_t(kObjectSize) * kObjectSize * 3);
    for (size_t i = 0; i < px.size(); ++i)
      px[i] = i % 7 == 0   ? pictures_test::Rgb{0, 255, 0}
              : i % 5 == 0 ? pictures_test::Rgb{0, 0, 0}
                           : pictures_test::Rgb{uint8_t(i), 90, 40};
    const auto bmp = pictures_test::MakeBmp24(kObjectSize, kObjectSize * 3, px);
    std::vector<TGroundObj> list(kObjects);
    for (int i = 0; i < kObjects; ++i) {
      TGroundObj& o = list[size_t(i)];
      o.LoadPictureBytes(bmp, 0x141414);
      o.FrameCount = 3;
      o.FrameHeight = kObjectSize;
      o.FrameWidth = kObjectSize;
      o.FrameDelay = 100;
      o.DrawLevel = i % 5 == 1 ? 128 : 255;
      o.ShadowFlag = i % 5 == 2 ? 1 : 0;
      o.ShadowColour = TGroundObj::ComputeShadowColour(0x141414);
      o.Left = (i * 173) % (kW - kObjectSize);
      o.Top = (i * 97) % (kH - kObjectSize);
      o.Visible = true;
    }
    return list;
  }();
  return objects;
}

void BM_DrawGroundObjects(benchmark::State& state) {
  std::vector<uint16_t> frame(size_t(kW) * kH, 0x4208);
  rSurface16 target;
  target.Width = kW;
  target.Height = kH;
  target.Pitch = kW * 2;
  target.Pixels = frame.data();
  std::vector<TGroundObj>& objects = GroundObjects();
  uint32_t stamp = 0;
  for (auto _ : state) {
    stamp += 16;
    for (TGroundObj& o : objects) o.Paint(target, 0, 0, stamp);
    benchmark::DoNotOptimize(frame.data());
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_DrawGroundObjects)->Unit(benchmark::kMicrosecond);

void BM_CopyRectKeyed16(benchmark::State& state) {
  std::vector<uint16_t> frame(size_t(kW) * kH, 0x4208);
  const std::vector<TGroundObj>& objects = GroundObjects();
  const TRect band{0, 0, kObjectSize, kObjectSize};
  for (auto _ : state) {
    for (const TGroundObj& o : objects)
      CopyRectKeyed16(kW, kH, frame.data(), o.Pixels.data(), kW * 2, kObjectSize * 2, o.Left, o.Top, band);
    benchmark::DoNotOptimize(frame.data());
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_CopyRectKeyed16)->Unit(benchmark::kMicrosecond);

// A full registry: 1800 players, 100 map NPCs and 200 engines at random heights.
struct Crowded {
  std::vector<std::unique_ptr<TMapNpc>> npcs;
  Crowded() {
    Player = std::make_unique<TPlayer>();
    HumManage = std::make_unique<THumManage>();
    std::mt19937 rng(7);
    std::uniform_int_distribution<int32_t> y(-100, 900);
    for (int i = 1; i <= THumManage::kPlayers; ++i) {
      TPlayers* p = HumManage->ShowPlayer(i);
      p->Present = 1;
      p->ScreenY = y(rng);
    }
    for (int i = 1; i <= THumManage::kMapNpcs; ++i) {
      npcs.push_back(std::make_unique<TMapNpc>(1800 + i));
      npcs.back()->ScreenY = y(rng);
      HumManage->MapNpcs[i] = npcs.back().get();
    }
    HumManage->MapNpcCount = THumManage::kMapNpcs;
    for (int i = 1; i <= THumManage::kEngines; ++i) {
      HumManage->Engines[i] = std::make_unique<TGarNpc>(i);
      HumManage->Engines[i]->ScreenY = y(rng);
    }
    HumManage->HighestEngineSlot = THumManage::kEngines;
  }
  ~Crowded() {
    HumManage.reset();
    Player.reset();
  }
};

void BM_BuildDrawList(benchmark::State& state) {
  Crowded c;
  for (auto _ : state) {
    HumManage->BuildDrawList();
    HumManage->SortDrawList();
    benchmark::DoNotOptimize(HumManage->DrawList.data());
  }
  state.SetItemsProcessed(state.iterations() * HumManage->DrawCount);
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

void BM_StdSortOfTheSameKeys(benchmark::State& state) {
  Crowded c;
  HumManage->BuildDrawList();
  const std::vector<THumManage::TDrawEntry> keys(HumManage->DrawList.begin(),
                                                 HumManage->DrawList.begin() + HumManage->DrawCount);
  std::vector<THumManage::TDrawEntry> work;
  for (auto _ : state) {
    work = keys;
    std::sort(work.begin(), work.end(), [](const auto& a, const auto& b) {
      if (a.SortY != b.SortY) return a.SortY < b.SortY;
      if (a.Kind != b.Kind) return a.Kind < b.Kind;
      return a.Index < b.Index;
    });
    benchmark::DoNotOptimize(work.data());
  }
  state.SetItemsProcessed(state.iterations() * int64_t(keys.size()));
}
BENCHMARK(BM_StdSortOfTheSameKeys)->Unit(benchmark::kMicrosecond);

// The army's member table: 253 used entries in reverse duty order sorted by the manager's exchange
// sort (the table is refilled each round outside the timing).
void BM_SortMembers(benchmark::State& state) {
  TCY_OrganManage manager;
  std::array<rOrgMember, kOrgMembers + 1> reversed{};
  for (int i = 1; i <= kOrgMembers; ++i) {
    reversed[size_t(i)].PlayerId = i;
    reversed[size_t(i)].Duty = uint8_t(6 - (i - 1) * 6 / kOrgMembers);
  }
  for (auto _ : state) {
    state.PauseTiming();
    OrgMembers = reversed;
    state.ResumeTiming();
    manager.SortMembers();
    benchmark::DoNotOptimize(OrgMembers.data());
  }
  state.SetItemsProcessed(state.iterations() * kOrgMembers);
}
BENCHMARK(BM_SortMembers)->Unit(benchmark::kMicrosecond);

// The local planner: a click 40 cells to the right through a maze of four walls whose gaps
// alternate between top and bottom, inside the 81 x 81 window; against a plain four-way
// breadth-first fill of the same window from the same start until it reaches the goal.
struct Maze {
  static constexpr int kStartX = 50, kStartY = 50, kGoalX = 90;
  Maze() {
    Map = std::make_unique<TMap>("");
    Map->Columns = Map->Rows = 250;
    Map->MapWidth = Map->MapHeight = 5000;
    Map->SetViewOrigin(48 * 20, 31 * 20);
    character_seams::DrawHooks.ScreenSize = [](int32_t& w, int32_t& h) { w = kW, h = kH; };
    for (int k = 0; k < 4; ++k) {
      const int c = 58 + 8 * k, gap = k % 2 ? 55 : 45;
      for (int r = 10; r <= 90; ++r)
        if (r != gap) Map->Cells[size_t(c + 1) * kGridStride + size_t(r + 1)] = 1;
    }
    Player = std::make_unique<TPlayer>();
  }
  ~Maze() {
    Player.reset();
    Map.reset();
    character_seams::DrawHooks = {};
  }
  static bool Blocked(int c, int r) {
    return (Map->Cells[size_t(c + 1) * kGridStride + size_t(r + 1)] & 5) != 0;
  }
};

void BM_PlanLocalPath(benchmark::State& state) {
  Maze m;
  for (auto _ : state) {
    Player->MapX = Maze::kStartX * 20 + 2;
    Player->MapY = Maze::kStartY * 20 + 15;
    Player->CellX = Maze::kStartX;
    Player->CellY = Maze::kStartY;
    Player->TargetX = Maze::kGoalX * 20 + 5;
    Player->TargetY = Maze::kStartY * 20 + 5;
    Player->PlanLocalPath();
    benchmark::DoNotOptimize(Player->RouteLength);
  }
  if (Player->RouteLength < 3) state.SkipWithError("no route through the maze");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlanLocalPath)->Unit(benchmark::kMicrosecond);

void BM_GridBfs(benchmark::State& state) {
  Maze m;
  constexpr int kSide = 81, kLeft = Maze::kStartX - 40, kTop = Maze::kStartY - 40;
  std::vector<int16_t> distance(size_t(kSide) * kSide);
  std::vector<int32_t> queue(size_t(kSide) * kSide);
  int16_t reached = -1;
  for (auto _ : state) {
    std::fill(distance.begin(), distance.end(), int16_t(-1));
    size_t head = 0, tail = 0;
    const auto at = [](int c, int r) { return (r - kTop) * kSide + (c - kLeft); };
    distance[size_t(at(Maze::kStartX, Maze::kStartY))] = 0;
    queue[tail++] = at(Maze::kStartX, Maze::kStartY);
    const int goal = at(Maze::kGoalX, Maze::kStartY);
    while (head < tail) {
      const int i = queue[head++];
      if (i == goal) break;
      const int c = kLeft + i % kSide, r = kTop + i / kSide;
      const int next[4][2] = {{c, r - 1}, {c, r + 1}, {c - 1, r}, {c + 1, r}};
      for (const auto& n : next) {
        if (n[0] < kLeft || n[0] >= kLeft + kSide || n[1] < kTop || n[1] >= kTop + kSide) continue;
        const int j = at(n[0], n[1]);
        if (distance[size_t(j)] >= 0 || Maze::Blocked(n[0], n[1])) continue;
        distance[size_t(j)] = int16_t(distance[size_t(i)] + 1);
        queue[tail++] = j;
      }
    }
    benchmark::DoNotOptimize(distance.data());
    reached = distance[size_t(goal)];
  }
  if (reached < 0) state.SkipWithError("the goal is not reached");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GridBfs)->Unit(benchmark::kMicrosecond);

}  // namespace
