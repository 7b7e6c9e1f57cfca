// The portraits "npc_<number>" (96 x 120) the message box shows beside an NPC speaker: every NPC
// of the sample's NPC table and the blessing's speaker 25021. The elder (3) and the boss hall's
// speaker (25018) have portraits of their own (SampleMovies.cpp, SampleStageRooms.cpp).
#include <cstdint>
#include <string>

#include "SampleCanvas.h"
#include "SampleRegistry.h"

namespace {

constexpr int kSpeakers[] = {1,  2,  4,  5,  6,  7,  8,  10,  11,  12,  13,  14,    15,    16,    17,
                             18, 19, 20, 21, 22, 23, 90, 101, 102, 103, 104, 12003, 12004, 12006, 25021};

// A bust in the colours the number picks, so two speakers' portraits differ.
SampleCanvas Portrait(int number) {
  const uint32_t robes[] = {0x3050A0, 0x8A3030, 0x2E7A4A, 0x6A4A8A, 0x9A7A2A, 0x4A4A4A};
  const uint32_t hair[] = {0x202020, 0x5A3A20, 0xD8D8D8, 0x8A6A30};
  SampleCanvas c(96, 120, 0x00FF00);
  c.SmoothDisc(48, 40, 26, 0xD0A080);
  c.Rect(24, 10, 72, 22, hair[number % 4]);
  c.Rect(14, 70, 82, 120, robes[number % 6]);
  c.Rect(44, 70, 52, 120, 0xE8D8A0);  // the robe's collar
  return c;
}

}  // namespace

KV9_SAMPLE_WRITER(Portraits) {
  const auto skin = root / "menu" / "skins" / "default";
  std::filesystem::create_directories(skin);
  for (const int n : kSpeakers) Portrait(n).Write(skin / ("npc_" + std::to_string(n) + ".bmp"));
}
