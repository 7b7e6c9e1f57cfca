#include "SampleMovies.h"

#include <fstream>
#include <iostream>

#include "MapPackWriter.h"
#include "SampleCanvas.h"
#include "support/MovieScriptWriter.h"

namespace fs = std::filesystem;
namespace ms = movie_script;

namespace {

ms::Step Step(uint8_t kind, uint16_t waitMs, int32_t cameraX, int32_t cameraY, uint8_t cameraMotion) {
  ms::Step s;
  s.Head = ms::StepHead(kind, waitMs);
  s.Camera = ms::CameraRecord(cameraMotion, cameraX, cameraY, 40);
  return s;
}

// The backdrop behind the login: the camera drifts slowly across the picture and back, in snow; then
// the snow stops and the view rests for 8 s, so an idle login window also has still stretches.
ms::Script Backdrop() {
  ms::Script s;
  ms::Step setUp = Step(0, 0, 512, 384, 3);
  setUp.Background = "Opening";
  setUp.Weather = {1, 0x02};
  ms::Step away = Step(0, 0, 900, 520, 1);
  away.Weather = {1, 0x02};
  ms::Step back = Step(3, 12000, 512, 384, 1);
  back.Weather = {1, 0x02};
  ms::Step rest = Step(3, 12000, 512, 384, 0);
  ms::Step snowAgain = Step(3, 8000, 512, 384, 0);
  snowAgain.Weather = {1, 0x02};
  s.Steps = {setUp, away, back, rest, snowAgain};
  s.Letterbox = 1;
  return s;
}

ms::Actor Acting(const std::array<uint8_t, 43>& record) {
  ms::Actor a;
  a.Applies = 1;
  a.Record = record;
  return a;
}

// A short story: the player stands before the village elder, walks up to him while the view
// pans; the elder greets him (talk 4, with his portrait on the right) inside a ring of sparkles
// (light 10065 in layer 3, over the actors) while a golden ring turns under the player's feet at
// his goal (bitmap light "LGold" in layer 1, under the actors), both until step 2 starts; then
// the scene waits for a click and ends after a few seconds.
ms::Script Story(const char* music) {
  ms::Script s;
  s.NpcIds = {3};
  ms::Step setUp = Step(0, 0, 512, 384, 3);
  setUp.Background = "Opening";
  setUp.Music = music;
  setUp.Party[0] = Acting(ms::ActorRecord(1, 3, 430, 470));
  setUp.Actors = {Acting(ms::ActorRecord(1, 3, 640, 450))};
  ms::Step pan = Step(3, 1500, 800, 500, 1);
  pan.Party[0] = Acting(ms::ActorRecord(2, 1, 580, 470, 120));
  pan.Party[0].Record[2] = 1;  // turned toward the elder
  pan.Music = music;
  pan.Weather = {1, 0x04 | 0x10};
  pan.Actors = {ms::Actor{}};
  pan.Actors[0].Talk = {4, 0, 0xA0, 0x0F};  // 4000 ms
  ms::Light sparkles = ms::LightEffect(1, 3, 10065, 640, 430, 1, 8);
  ms::UntilStep(sparkles, 2);
  s.Lights = {sparkles};
  s.BmpLights = {ms::BitmapLight(1, 1, "LGold", 580, 495, 7, true, 2, 2.0)};
  ms::Step end = Step(3, 3000, 800, 500, 0);
  end.Click = 1;
  end.Music = music;
  s.Steps = {setUp, pan, end};
  s.Letterbox = 2;
  return s;
}

}  // namespace

void WriteSampleMovies(const fs::path& root) {
  // The elder's portrait over the message box while he speaks in the story.
  SampleCanvas portrait(96, 120, 0x00FF00);
  portrait.SmoothDisc(48, 40, 26, 0xD0A080);
  portrait.Rect(22, 10, 74, 20, 0xE8E8E8);  // white hair
  portrait.Rect(36, 56, 60, 74, 0xF0F0F0);  // beard
  portrait.Rect(14, 70, 82, 120, 0x5A4632);
  const fs::path skin = root / "menu" / "skins" / "default";
  fs::create_directories(skin);
  portrait.Write(skin / "npc_3.bmp");
  const std::vector<uint8_t> pack = mappack::EncodePack({{"10000.ctn", ms::Write(Backdrop())},
                                                         {"1000104.ctn", ms::Write(Story("WC0002"))},
                                                         {"1000105.ctn", ms::Write(Story("WC0003"))}});
  fs::create_directories(root / "Data");
  std::ofstream out(root / "Data" / "Movie.MMG", std::ios::binary);
  out.write(reinterpret_cast<const char*>(pack.data()), std::streamsize(pack.size()));
  std::cout << "Data/Movie.MMG: the opening backdrop and the story scene\n";
}
