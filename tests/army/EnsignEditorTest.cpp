// The emblem editor's canvas: the drawing tools' cell sets, the fill, the packing and the undo
// history.
#include <gtest/gtest.h>

#include <algorithm>

#include "army/EnsignEditor.h"

namespace {

using P = std::pair<int32_t, int32_t>;

// Sorting makes the comparison ignore the order in which a tool visits its cells, while a cell
// given twice still fails it.
TLine Sorted(TLine l) {
  std::sort(l.begin(), l.end());
  return l;
}

TEST(EnsignEditor, ShapesGiveTheirCells) {
  struct Case {
    const char* what;
    TLine (*shape)(P, P);
    P from, to;
    TLine cells;
  };
  const std::vector<Case> cases = {
      {"vertical line", TEnsignEditor::LinePoints, {2, 5}, {2, 3}, {{2, 3}, {2, 4}, {2, 5}}},
      // 1 * 1 / 2 = 0.5 rounds to 0, 1 * 3 / 2 = 1.5 to 2.
      {"shallow line, halves to even", TEnsignEditor::LinePoints, {0, 0}, {2, 1}, {{0, 0}, {1, 0}, {2, 1}}},
      {"steep line", TEnsignEditor::LinePoints, {0, 0}, {1, 3}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
      {"no start", TEnsignEditor::LinePoints, {-1, -1}, {3, 3}, {}},
      {"rectangle", TEnsignEditor::RectanglePoints, {1, 1}, {3, 3},
       {{1, 1}, {2, 1}, {3, 1}, {1, 3}, {2, 3}, {3, 3}, {1, 2}, {3, 2}}},
  };
  for (const Case& c : cases) EXPECT_EQ(Sorted(c.shape(c.from, c.to)), Sorted(c.cells)) << c.what;
  const TLine ellipse = TEnsignEditor::EllipsePoints({2, 4}, {8, 8});
  // The corners {2, 4} and {8, 8} span a = 6 and b = 4, so 12 + 8 = 20 cells; the left end sits at
  // x 2, halfway between y 4 and 8.
  EXPECT_EQ(ellipse.size(), size_t(2 * 6 + 2 * 4)) << "2a + 2b cells";
  EXPECT_TRUE(std::find(ellipse.begin(), ellipse.end(), P{2, 6}) != ellipse.end()) << "the left end";
  EXPECT_TRUE(TEnsignEditor::EllipsePoints({3, 3}, {3, 3}).empty());
}

TEST(EnsignEditor, FillingPaintsTheTouchingRegionOnly) {
  TEnsignEditor e;
  // The canvas is stored column by column, index 24 * x + y, so this loop fills one whole column
  // and splits the canvas in two.
  for (int y = 0; y < 24; ++y) e.Canvas[size_t(5 * 24 + y)] = 3;  // a wall at x 5
  e.CurrentColor = 7;
  e.FloodFill(0, 0);
  EXPECT_EQ(e.Canvas[size_t(4 * 24 + 23)], 7);
  EXPECT_EQ(e.Canvas[size_t(5 * 24)], 3);
  EXPECT_EQ(e.Canvas[size_t(6 * 24)], TEnsignEditor::kBlank);
  const TEnsignCanvas before = e.Canvas;
  e.FloodFill(1, 1);
  EXPECT_EQ(e.Canvas, before) << "the same colour changes nothing";
}

TEST(EnsignEditor, PackingPutsEvenCellsInTheHighNibble) {
  TEnsignCanvas cells{};
  cells[0] = 0xA;
  cells[1] = 0x3;
  // 575 is the last of the 24 * 24 cells; being odd, it lands in the low nibble of byte 575 / 2 =
  // 287.
  cells[575] = 0xF;
  TEnsignPixels block{};
  PackEnsignPixels(cells, block);
  EXPECT_EQ(block[0], 0xA3);
  EXPECT_EQ(block[287], 0x0F);
  TEnsignCanvas back{};
  UnpackEnsignPixels(block, back);
  EXPECT_EQ(back, cells);
}

TEST(EnsignEditor, TheHistoryKeepsTwentyAndAStrokeDropsTheRedos) {
  TEnsignEditor e;
  const auto stroke = [&](uint8_t colour) {
    e.DropRedo();
    e.Canvas[0] = colour;
    e.PushCanvasHistory(e.Canvas);
  };
  // The history already starts with the blank canvas, so 21 strokes make 22 snapshots. Keeping 20
  // drops the blank one and stroke 1, which leaves stroke 2 as the oldest; the surplus undos below
  // stop there.
  for (uint8_t k = 1; k <= 21; ++k) stroke(k);
  EXPECT_EQ(e.History.size(), 20u);
  for (int k = 0; k < 25; ++k) e.UndoCanvas();
  EXPECT_EQ(e.Canvas[0], 2) << "the oldest kept stroke";
  e.RedoCanvas();
  e.RedoCanvas();
  // Two redos went from 2 to 4, so the new stroke leaves 2, 3, 4 and 9.
  stroke(9);
  EXPECT_EQ(e.History.size(), 4u) << "the redo snapshots are gone";
  e.RedoCanvas();
  EXPECT_EQ(e.Canvas[0], 9);

  e.ClearCanvas();
  EXPECT_EQ(e.Canvas[0], TEnsignEditor::kBlank);
  e.UndoCanvas();
  EXPECT_EQ(e.Canvas[0], 4) << "clearing was no step: undo goes to the one before the last stroke";
}

}  // namespace
