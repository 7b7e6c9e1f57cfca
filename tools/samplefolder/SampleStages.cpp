// The relay stations (Data/Stage_TW.dat), the pictures of their window and the drifting clouds:
//   Form_Stage                  the 270 x 400 window with the list and money panels
//   Arrow_L4, Arrow_R4          20 x 24 page arrows, three states
//   cloud1..cloud5              soft white clouds on black (drawn additively)
// Stations 1..3 are known by missions 10001..10003; station 4's mission is not in the table.
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "SampleCanvas.h"
#include "SamplePack.h"
#include "SampleRegistry.h"
#include "tablepack/TablePack.h"

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kKey = 0x00FF00;

const char* const kStations = R"({"table": "Stage", "records": [
  {"id": 1, "feeTier": 2, "name": "長安", "unlockQuest": 10001},
  {"id": 2, "feeTier": 5, "name": "洛陽", "unlockQuest": 10002},
  {"id": 3, "feeTier": 2, "name": "許昌", "unlockQuest": 10003},
  {"id": 4, "feeTier": 1, "name": "荒野", "unlockQuest": 19999}]})";

SampleCanvas StageForm() {
  SampleCanvas c(270, 400, 0x2A2018);
  c.Frame(0, 0, 270, 400, 0xD8B870);
  c.Frame(3, 3, 267, 397, 0x907040);
  c.Rect(10, 10, 260, 60, 0x3C2C1C);    // title band
  c.Rect(28, 80, 244, 102, 0x1C1610);   // header
  c.Rect(28, 103, 244, 283, 0x141008);  // the list
  c.Rect(52, 331, 180, 357, 0x141008);  // money
  c.Disc(135, 35, 14, 0xD8B870);        // a way-station mark in the band
  c.Rect(121, 33, 149, 37, 0x3C2C1C);
  c.Rect(133, 21, 137, 49, 0x3C2C1C);
  return c;
}

SampleCanvas Arrow(bool right) {
  SampleCanvas c(20, 72, kKey);
  for (int s = 0; s < 3; ++s) {
    const uint32_t colour = s == 1 ? 0xF8E0A0 : 0xD8B870;
    for (int i = 0; i < 8; ++i) {
      const int x = right ? 6 + i : 13 - i, half = 8 - i;
      c.Rect(x, s * 24 + 12 - half, x + 1, s * 24 + 12 + half, colour);
    }
  }
  return c;
}

// A soft white cloud: a few overlapping discs, brighter at their centres.
SampleCanvas Cloud(int n) {
  const int w = 240 + 30 * n, h = 140 + 10 * n;
  SampleCanvas c(w, h, 0);
  const double lobes[][3] = {{0.30, 0.55, 0.28}, {0.55, 0.45, 0.34}, {0.75, 0.60, 0.24}, {0.45, 0.65, 0.30}};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      double v = 0;
      for (const auto& l : lobes) {
        const double dx = (x - l[0] * w) / (l[2] * w), dy = (y - l[1] * h) / (l[2] * w * 0.8);
        v = std::max(v, 1 - std::sqrt(dx * dx + dy * dy));
      }
      if (v <= 0) continue;
      const auto g = static_cast<uint32_t>(std::min(255.0, 120 + 400 * v));
      c.Set(x, y, g << 16 | g << 8 | g);
    }
  return c;
}

}  // namespace

KV9_SAMPLE_WRITER(Stages) {
  sample_pack::PackAndSave(root, kStations);
  const fs::path skin = root / "menu" / "skins" / "default";
  fs::create_directories(skin);
  StageForm().Write(skin / "Form_Stage.bmp");
  Arrow(false).Write(skin / "Arrow_L4.bmp");
  Arrow(true).Write(skin / "Arrow_R4.bmp");
  for (int n = 1; n <= 5; ++n) Cloud(n).Write(skin / ("cloud" + std::to_string(n) + ".bmp"));
  std::cout << "Data/Stage_TW.dat: four stations; Form_Stage, its buttons and five clouds\n";
}
