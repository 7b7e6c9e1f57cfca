// The fight frame: field 101 at 1024 x 768 with 20 fighters (as many as the field
// places) of the sample figures, the field's
// light, HP bars, names and the drawing order, quiet and mid-round (a number rising over ten
// targets), and with skill scripts (every fighter holding a looping status script and playing an
// area-8 script with a light on each target), against a plain copy of a full frame; reading a round's results
// (20 actions of five effect records each, the pending lists emptied again), against a memcpy of the same
// bytes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchFixtures.h"
#include "SampleFigures.h"
#include "characters/CharacterSeams.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "fight/Attack.h"
#include "fight/BaseStatus.h"
#include "fight/FightField.h"
#include "fight/FightManage.h"
#include "fight/FightPlayback.h"
#include "fight/SkillPlayer.h"
#include "map/CombineBitmapManage.h"
#include "map/Map.h"
#include "map/PictureS.h"
#include "net/PayloadCodec.h"
#include "render/FigureServices.h"
#include "render/FigureSets.h"
#include "render/Pixel16.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "support/LightPackWriter.h"
#include "support/PictureFixtures.h"
#include "text/DrawFont.h"
#include "text/GlyphCache.h"

namespace {

constexpr int kW = 1024;
constexpr int kH = 768;
constexpr int kFighters = 20;
using C = TPayloadCodec;

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
}

std::vector<pictures_test::Rgb> Gradient(int w, int h, uint8_t blue) {
  std::vector<pictures_test::Rgb> rgb;
  rgb.reserve(size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) rgb.push_back({uint8_t(60 + x % 128), uint8_t(50 + y % 100), blue});
  return rgb;
}

std::vector<uint8_t> Bytes(size_t n, unsigned seed) {
  std::vector<uint8_t> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>((i * 2654435761u + seed) >> 7);
  return v;
}

// The sample figures and the field's pictures in a temporary program folder, a field of 20
// fighters (the player's side on columns 2 and 3, enemies on 0 and 1).
struct Stage {
  std::string folder;
  std::vector<uint16_t> pixels = std::vector<uint16_t>(size_t(kW) * kH, 0);
  rSurface16 surface{kW, kH, kW* kH * 2, kW * 2, nullptr, kW* kH};
  uint32_t ticks = 1000;

  Stage() {
    char pattern[] = "/tmp/kv9benchfightXXXXXX";
    folder = std::string(mkdtemp(pattern)) + "/";
    WriteSampleFigures(folder);
    const std::string skin = folder + "menu/skins2/default/";
    WriteFile(skin + "FField101.bmp", pictures_test::MakeBmp24(kW, kH, Gradient(kW, kH, 40)));
    WriteFile(skin + "FFieldL101.bmp", pictures_test::MakeBmp24(64, 64 * 7, Gradient(64, 64 * 7, 200)));
    WriteFile(skin + "icon_indicator.bmp", pictures_test::MakeBmp24(24, 24 * 11, Gradient(24, 24 * 11, 90)));
    WriteFile(skin + "E124.bmp", pictures_test::MakeBmp24(30, 48, Gradient(30, 48, 120)));
    surface.Pixels = pixels.data();
    ScreenWidth = kW;
    ScreenHeight = kH;
    Se_CachePicDB = std::make_unique<TSe_CachePicDB>(kW, kH, folder);
    Se_CachePicDB->SetDefaultFolders("menu\\skins\\default\\", "menu\\skins2\\default\\");
    Se_CachePicDB->SetTargetDraw(&surface);
    Se_CachePicDB->SetTargetBuffer(pixels.data());
    std::atomic<int32_t> step{0};
    CreateFigureSets(folder, step);
    figure_services::BackBuffer = &surface;
    DrawFont = std::make_unique<TDrawFont>("/nonexistent-font-folder");
    DrawFont->SetFontData(TDrawFont::Font16Half, Bytes(96 * 16, 1));
    DrawFont->SetFontData(TDrawFont::Font16Full, Bytes(14758 * 32, 2));
    DrawFont->SetMainTarget(kW, kH, pixels.data());
    namespace cs = character_seams;
    cs::Clocks.Ticks = [this] { return ticks; };
    cs::Clocks.Now = [this] { return ticks / 86400000.0; };
    cs::PictureHooks.Find = [](const std::string& n) { return Se_CachePicDB->FindPicture(n); };
    Map = std::make_unique<TMap>(folder);
    Player = std::make_unique<TPlayer>();
    Player->Id = 7;
    Player->InFight = 1;
    HumManage = std::make_unique<THumManage>();
    FightManage = std::make_unique<TFightManage>();
    FightField = std::make_unique<TFightField>(101, 0);
    FightField->EntryDone();
    for (int i = 0; i < kFighters; ++i) Place(i);
  }
  // Empty when the stage stands as meant: the field's picture and every fighter placed.
  std::string Fault() const {
    if (FightField->BackPicture < 0) return "no field picture";
    int present = 0;
    for (int s = 0; s < TFightField::kSlots; ++s) present += FightField->Fighter(s).Present;
    return present == kFighters ? "" : std::to_string(present) + " fighters placed";
  }
  ~Stage() {
    FightField.reset();
    FightManage.reset();
    HumManage.reset();
    Player.reset();
    Map.reset();
    DrawFont.reset();
    FreeGlyphCaches();
    FreeFigureSets();
    figure_services::BackBuffer = nullptr;
    character_seams::Clocks = {};
    character_seams::PictureHooks = {};
    Se_CachePicDB.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  void Place(int i) {
    THuman source(-1);
    source.Id = i == 0 ? Player->Id : 3000 + i;
    source.Kind = i == 0 ? kKindLocalPlayer : kKindMapNpc;
    source.BodyId = static_cast<uint16_t>(i % 6);
    source.Name = B5("戰士") + std::to_string(i);
    const uint8_t column = static_cast<uint8_t>(i < 10 ? 3 - i % 2 : i % 2);
    const uint8_t row = static_cast<uint8_t>(i % 10 / 2);  // every place once
    TFighterStats stats{1000, 200, 400 + 20 * i, 100, 30, 1, 1};
    uint8_t state = 1;
    FightField->PlaceFromFigure(source, column, row, 0, false, stats, state);
  }
  // One fight frame as the main tick draws it, the frozen background included.
  void Frame() {
    ticks += 16;
    TFightField& f = *FightField;
    f.Update();
    f.DrawBackground(f.OriginX, f.OriginY);
    f.Draw();
    f.DrawFighters();
    f.DrawOverlays();
    f.DrawNameOverlays();
    f.DrawInspectInfo();
  }
};

void BM_DrawFightFrame(benchmark::State& state) {
  Stage stage;
  if (const std::string fault = stage.Fault(); !fault.empty()) return state.SkipWithError(fault.c_str());
  const bool midRound = state.range(0) == 1;
  for (auto _ : state) {
    if (midRound) {
      // A number over each of ten targets, started again as each one ends.
      for (int s = 10; s < kFighters; ++s) {
        TFightHum& target = FightField->Fighter(s);
        if (target.Numbers.empty())
          fight_playback::AddFighterNumber(target, "1234", 4, 1, 1, target.ScreenX + 60, target.ScreenY);
      }
    }
    stage.Frame();
    benchmark::DoNotOptimize(stage.pixels.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawFightFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A looping light of 8 frames of 64 x 64 (a ring of palette index 1 on transparent 0).
light_pack::Picture Ring(uint16_t Number) {
  light_pack::Picture p;
  p.Number = Number;
  p.Palette[1] = 0x47E8;
  for (uint8_t f = 0; f < 8; ++f) {
    light_pack::Frame fr{f, 64, 64, -32, -32, 80, std::vector<uint8_t>(64 * 64, 0)};
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        const int d = (x - 32) * (x - 32) + (y - 32) * (y - 32);
        if (d > 20 * 20 && d < 26 * 26) fr.Pixels[size_t(y) * 64 + size_t(x)] = 1;
      }
    p.Frames.push_back(fr);
  }
  return p;
}

// A looping script of one step with one looping light: behind the fighter (a status) or in front
// of each target of area 8 (a spell).
TSkillPlayer::TScript LoopingScript(uint16_t Id, uint8_t Area, uint16_t Picture, uint8_t Slot,
                                    bool PerTarget) {
  TSkillPlayer::TScript s;
  s.Id = Id;
  s.Area = Area;
  s.StepCount = 1;
  s.Looping = 1;
  TLightRecord r = TLightRecord::Default();
  r.Picture = Picture;
  r.PictureSlot = Slot;
  r.Time = 1000;
  r.Last = 8;
  r.Order = 1;
  r.Follow = 1;
  r.PerTarget = PerTarget ? 1 : 0;
  r.From = r.To = {static_cast<uint8_t>(PerTarget ? 2 : 1), 2000, 1960};
  s.Steps[1].LightCount = 1;
  s.Steps[1].Lights[1] = r;
  return s;
}

void BM_DrawFightFrameScripts(benchmark::State& state) {
  Stage stage;
  if (const std::string fault = stage.Fault(); !fault.empty()) return state.SkipWithError(fault.c_str());
  effect_clock::Ticks = [&stage] { return stage.ticks; };
  CombineBitmapManage = std::make_unique<TCombineBitmapManage>();
  CombineBitmapManage->MergePack(
      TLightPackSource::FromBytes(light_pack::Write({Ring(21002), Ring(21003)}, 1)));
  const TSkillPlayer::TScript status = LoopingScript(16101, 1, 21003, 1, false);
  const TSkillPlayer::TScript spell = LoopingScript(15002, 8, 21002, 6, true);
  for (int s = 0; s < TFightField::kSlots; ++s) {
    TFightHum& f = FightField->Fighter(s);
    if (!f.Present) continue;
    f.Status1->SkillId = status.Id;
    f.Status1->RoundsLeft = 3;
    f.Status1->Script = std::make_unique<TSkillPlayer>(*FightField, s);
    f.Status1->Script->Setup(status, s);
    // Each side's spell falls on the other side's first place.
    const int target = FightField->FighterAt(f.Column >= 2 ? 0 : 3, 0);
    FightField->Attacks[static_cast<size_t>(s)]->PlayScript(spell, target);
  }
  stage.Frame();
  int lit = 0;
  for (const auto& a : FightField->Attacks)
    if (const TSkillPlayer* p = a->ScriptPlayer()) lit += p->TargetCount;
  if (lit < 2 * kFighters) return state.SkipWithError("the spells found too few targets");
  for (auto _ : state) {
    stage.Frame();
    benchmark::DoNotOptimize(stage.pixels.data());
  }
  state.SetItemsProcessed(state.iterations());
  // The pictures go back to the manager before it goes.
  for (const auto& a : FightField->Attacks) a->Discard();
  for (int s = 0; s < TFightField::kSlots; ++s) FightField->Fighter(s).Status1->Clear();
  CombineBitmapManage.reset();
  effect_clock::Ticks = nullptr;
}
BENCHMARK(BM_DrawFightFrameScripts)->Unit(benchmark::kMicrosecond);

void BM_CopyRect(benchmark::State& state) {
  bench_fixtures::CopyFrame(state, kW, kH);
}
BENCHMARK(BM_CopyRect)->Unit(benchmark::kMicrosecond);

// 50/1 with 20 actions, each with five effect records of one entry, from the sub-code on.
std::string RoundResult() {
  std::string payload(1, char(1));
  for (int a = 0; a < 20; ++a) {
    const int actor = a;  // the fighter Place(a) put down
    std::string body{char(actor < 10 ? 3 - actor % 2 : actor % 2), char(actor % 10 / 2)};
    body += C::WriteU16(10000) + char(0) + char(5);
    for (int e = 0; e < 5; ++e) {
      body += std::string{char(a % 2 == 0 ? e % 2 : 2 + e % 2), char(e), 1, 0, 1};
      body += char(25) + C::WriteU32(10) + char(1);
    }
    payload += C::WriteU16(static_cast<uint16_t>(body.size())) + body;
  }
  return payload;
}

void BM_ReadRoundResult(benchmark::State& state) {
  Stage stage;
  const std::string payload = RoundResult();
  for (auto _ : state) {
    FightManage->RevAttackSkill(payload);
    // The playback would take them; the next round starts from empty lists.
    for (int s = 0; s < TFightField::kSlots; ++s) FightField->Fighter(s).PendingEffects.clear();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(payload.size()));
}
BENCHMARK(BM_ReadRoundResult)->Unit(benchmark::kMicrosecond);

void BM_Memcpy(benchmark::State& state) {
  const std::string payload = RoundResult();
  std::string to(payload.size(), '\0');
  for (auto _ : state) {
    std::memcpy(to.data(), payload.data(), payload.size());
    benchmark::DoNotOptimize(to.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(payload.size()));
}
BENCHMARK(BM_Memcpy);

}  // namespace
