#include "SamplePlayerFigures.h"

#include <string>
#include <vector>

#include "SampleCanvas.h"
#include "support/FigureArchiveWriter.h"

namespace fa = figure_archive;

namespace {

constexpr int kRows = 79;
constexpr uint32_t kKey = 0x00FF00;

// A horse seen from the side, 64 x 40: the back part (body, tail, far legs) in rows below 59 and
// the front part (neck, head, near legs) from row 59, so the rider sits between them.
uint8_t Horse(int x, int y, int frame, bool front) {
  const int swing = frame == 0 ? 0 : 3;
  if (!front) {
    const double dx = (x - 30) / 20.0, dy = (y - 18) / 8.0;
    if (dx * dx + dy * dy <= 1.0) return 20;
    if (x >= 6 && x < 12 && y >= 14 && y < 30 && (x - 6) <= (y - 14) / 2 + 2) return 2;  // tail
    if (y >= 24 && ((x >= 16 + swing && x < 19 + swing) || (x >= 38 - swing && x < 41 - swing))) return 3;
    return 0;
  }
  if (x >= 44 && x < 52 && y >= 4 && y < 18 && x - 44 >= (18 - y) / 3) return 22;  // neck
  if (x >= 48 && x < 62 && y >= 2 && y < 9) return 24;                             // head
  if (y >= 24 && ((x >= 22 - swing && x < 25 - swing) || (x >= 44 + swing && x < 47 + swing))) return 4;
  return 0;
}

fa::Figure MakeHorse(int32_t id) {
  fa::Figure f;
  f.Id = id;
  for (int i = 0; i < 256; ++i) fa::SetColour(f.Colours, i, uint8_t(i), uint8_t(i), uint8_t(i));
  for (int i = 16; i < 32; ++i) fa::SetColour(f.Colours, i, uint8_t(120 + i), uint8_t(70 + i), 40);
  fa::SetColour(f.Colours, 2, 50, 35, 20);
  fa::SetColour(f.Colours, 3, 70, 45, 25);
  fa::SetColour(f.Colours, 4, 90, 60, 30);
  for (int row = 0; row < kRows; ++row) {
    std::vector<fa::Frame> frames;
    for (int k = 0; k < 2; ++k) {
      fa::Frame frame = fa::SolidFrame(64, 40, 0);
      for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 64; ++x) frame.Indices[size_t(y) * 64 + size_t(x)] = Horse(x, y, k, row >= 59);
      frames.push_back(std::move(frame));
    }
    f.Actions.push_back(std::move(frames));
  }
  return f;
}

// The bubble frame: the box's inside starts 15 px in from the left and 10 px down, and ends 44 px
// before the right end and 25 px above the bottom, which holds the tail.
void WriteBubble(const std::filesystem::path& skin) {
  SampleCanvas c(110, 52, kKey);
  const uint32_t border = 0x302418, inside = 0x5C4A30;
  c.Rect(11, 6, 99, 31, border);
  c.Rect(13, 8, 97, 29, inside);
  for (int y = 31; y < 44; ++y) c.Rect(24, y, 24 + (44 - y), y + 1, border);
  for (int y = 29; y < 41; ++y) c.Rect(26, y, 26 + (41 - y) - 2, y + 1, inside);
  c.Write(skin / "talkForm1.bmp");
}

}  // namespace

void WriteSamplePlayerFigures(const std::filesystem::path& root) {
  fa::WriteArchive(root.string(), "001_001", std::vector<fa::Figure>{MakeHorse(1040)});
  const auto skin = root / "menu" / "skins2" / "default";
  std::filesystem::create_directories(skin);
  WriteBubble(skin);

  SampleCanvas wait(32, 128, kKey);  // four frames of a turning ring of dots
  for (int f = 0; f < 4; ++f)
    for (int d = 0; d < 4; ++d) {
      const int cx = d == 0 ? 16 : d == 2 ? 16 : d == 1 ? 26 : 6;
      const int cy = (d == 0 ? 6 : d == 2 ? 26 : 16) + 32 * f;
      wait.Disc(cx, cy, 4, d == f ? 0xFFF080 : 0x806020);
    }
  wait.Write(skin / "Waiteven.bmp");

  SampleCanvas leader(16, 16, kKey);
  leader.Rect(2, 6, 14, 14, 0xF0C020);
  for (int x : {2, 7, 12}) leader.Rect(x, 2, x + 2, 6, 0xF0C020);
  leader.Write(skin / "icon_Leader_s.bmp");
  SampleCanvas fan(16, 16, kKey);
  fan.Rect(3, 1, 5, 15, 0x604020);
  fan.Rect(5, 2, 14, 9, 0xE03030);
  fan.Write(skin / "icon_Fan_s.bmp");

  SampleCanvas left(15, 26, kKey), right(15, 26, kKey);
  left.Rect(2, 2, 15, 24, 0x403010);
  left.Frame(2, 2, 15, 24, 0xE0B040);
  right.Rect(0, 2, 13, 24, 0x403010);
  right.Frame(0, 2, 13, 24, 0xE0B040);
  left.Write(skin / "FrameTtitle1.bmp");
  right.Write(skin / "FrameTtitl2e.bmp");
}
