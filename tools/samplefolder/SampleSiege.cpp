/*
 * Draws three siege figures pixel by pixel and writes them into one archive. The writer hands a
 * size and a shape function to the figure builder, which calls that function for the pixels of two
 * frames in each action row and stores the palette index it returns. The row number alone decides
 * whether a shape is asked for its standing look, its wreck or its front layer.
 */
#include "SampleSiege.h"

#include <functional>
#include <string>
#include <vector>

#include "support/FigureArchiveWriter.h"

namespace fa = figure_archive;

namespace {

constexpr int kRows = 79;
// These values are palette indices, so each colour needs a matching SetColour call in MakeEngine;
// without one it shows as a grey.
enum : uint8_t {
  kNone = 0,
  kWood = 50,
  kDarkWood = 51,
  kIron = 52,
  kStone = 53,
  kDarkStone = 54,
  kRoof = 55
};

// Index of a pixel: the frame, whether the row is a front layer and whether it shows the wreck.
using Shape = std::function<uint8_t(int x, int y, int frame, bool front, bool wreck)>;

fa::Figure MakeEngine(int32_t id, int w, int h, const Shape& shape) {
  fa::Figure f;
  f.Id = id;
  // The grey ramp fills the whole palette, so it must come before the named colours, which replace
  // entries 50 to 55.
  for (int i = 0; i < 256; ++i) fa::SetColour(f.Colours, i, uint8_t(i), uint8_t(i), uint8_t(i));
  fa::SetColour(f.Colours, kWood, 150, 100, 50);
  fa::SetColour(f.Colours, kDarkWood, 95, 60, 30);
  fa::SetColour(f.Colours, kIron, 70, 70, 80);
  fa::SetColour(f.Colours, kStone, 150, 145, 135);
  fa::SetColour(f.Colours, kDarkStone, 100, 95, 90);
  fa::SetColour(f.Colours, kRoof, 150, 40, 30);
  for (int row = 0; row < kRows; ++row) {
    // Rows 26 to 45 show the wreck and 59 to 78 the front layer; the others show the standing
    // body.
    const bool front = row >= 59, wreck = !front && row >= 26 && row < 46;
    std::vector<fa::Frame> frames;
    for (int k = 0; k < 2; ++k) {
      fa::Frame frame = fa::SolidFrame(w, h, kNone);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          frame.Indices[size_t(y) * size_t(w) + size_t(x)] = shape(x, y, k, front, wreck);
      frames.push_back(std::move(frame));
    }
    f.Actions.push_back(std::move(frames));
  }
  return f;
}

bool InDisc(int x, int y, int cx, int cy, int r) {
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

// A cart with a ram: the box and far wheels behind the rider, the rail and near wheels in front.
uint8_t Cart(int x, int y, int frame, bool front, bool wreck) {
  if (wreck) return y >= 34 && (x + y) % 7 < 4 ? kDarkWood : kNone;
  // Shifting the spoke pattern by one pixel in the second frame makes the near wheels seem to
  // turn.
  const int spoke = frame == 0 ? 0 : 1;
  if (front) {
    if (y >= 22 && y < 26 && x >= 6 && x < 66) return kWood;
    if (InDisc(x, y, 16, 36, 8)) return (x + y + spoke) % 4 == 0 ? kIron : kDarkWood;
    if (InDisc(x, y, 56, 36, 8)) return (x - y + spoke) % 4 == 0 ? kIron : kDarkWood;
    return kNone;
  }
  if (y >= 10 && y < 14 && x >= 0 && x < 72) return kIron;  // the ram
  if (y >= 14 && y < 32 && x >= 8 && x < 64) return y < 16 ? kDarkWood : kWood;
  // Tested after the box, so the far wheels show only below it, from y 32 to 40.
  if (InDisc(x, y, 20, 33, 7) || InDisc(x, y, 52, 33, 7)) return kDarkWood;
  return kNone;
}

// A tower on four legs with a roofed platform.
uint8_t Post(int x, int y, int, bool front, bool wreck) {
  if (wreck) return y >= 90 && (x * 3 + y) % 5 < 3 ? kDarkWood : kNone;
  if (front) return y >= 30 && y < 34 && x >= 4 && x < 52 ? kWood : kNone;
  // The roof widens by two pixels a side per row: x 28 alone at y 0, x 6 to 50 at y 11.
  if (y < 12 && x >= 28 - 2 * y && x < 28 + 2 * y + 1) return kRoof;
  if (y >= 12 && y < 16 && x >= 2 && x < 54) return kRoof;
  if (y >= 16 && y < 34 && (x < 6 || x >= 50)) return kDarkWood;
  if (y >= 34 && y < 40 && x >= 2 && x < 54) return kWood;
  // Two upright legs and two crossing braces; halving y moves a brace one pixel every two rows,
  // from x 8 at y 40 to x 42 at y 109.
  if (y >= 40 &&
      ((x >= 8 && x < 13) || (x >= 43 && x < 48) || (x - 8 == (y - 40) / 2) || (47 - x == (y - 40) / 2)))
    return kDarkWood;
  return kNone;
}

// A stone wall with a wooden door.
uint8_t Gate(int x, int y, int, bool front, bool wreck) {
  if (front) return kNone;
  if (wreck) return y >= 70 && (x + 2 * y) % 6 < 4 ? kDarkStone : kNone;
  if (y < 10) return x % 16 < 10 ? kStone : kNone;  // the crenels
  if (x >= 40 && x < 80 && y >= 36) return (x - 40) % 10 == 0 ? kIron : kWood;
  // Blocks of 12 x 8 alternate like a chessboard.
  return (x / 12 + y / 8) % 2 ? kStone : kDarkStone;
}

}  // namespace

void WriteSampleSiege(const std::filesystem::path& root) {
  // The sizes must fit the coordinates fixed in the shapes. Each id is the body number plus 1000,
  // so body 1484 is stored as 2484.
  fa::WriteArchive(root.string(), "001_012",
                   std::vector<fa::Figure>{MakeEngine(2484, 72, 44, Cart), MakeEngine(2480, 56, 110, Post),
                                           MakeEngine(2482, 120, 90, Gate)});
}
