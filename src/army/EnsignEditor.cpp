/*
 * Keeps an emblem drawing as one byte per cell, steps through snapshots of it and works out the
 * cells that lines, rectangles and ellipses cover. The shape functions just return cells; painting
 * them on Canvas is up to the caller. Undo, redo, clear and reset repack Canvas into UploadBuffer
 * themselves, while FloodFill does not, so PackCanvas has to follow it before the buffer is used.
 * A new snapshot after an undo needs DropRedo first, because PushCanvasHistory appends at the end.
 */
#include "army/EnsignEditor.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int32_t kSide = kEnsignSide;

// Nearest integer, halves to even.
int32_t RoundEven(double V) { return int32_t(std::nearbyint(V)); }

}  // namespace

void PackEnsignPixels(const TEnsignCanvas& Cells, TEnsignPixels& Out) {
  for (int k = 0; k < kSide * kSide; ++k) SetEnsignPixel(Out, k, Cells[size_t(k)] & 0x0F);
}

void UnpackEnsignPixels(const TEnsignPixels& Block, TEnsignCanvas& Out) {
  for (int k = 0; k < kSide * kSide; ++k) Out[size_t(k)] = GetEnsignPixel(Block, k);
}

TEnsignEditor::TEnsignEditor() { Reset(); }

void TEnsignEditor::Reset() {
  Canvas.fill(kBlank);
  History.clear();
  HistoryPos = 0;
  PushCanvasHistory(Canvas);
  PackCanvas();
}

void TEnsignEditor::PushCanvasHistory(const TEnsignCanvas& Snapshot) {
  // At 20 snapshots the oldest goes, so HistoryPos stays at 19 and the earliest state can no
  // longer be undone to.
  if (History.size() >= kHistory) History.erase(History.begin());
  History.push_back(Snapshot);
  HistoryPos = uint8_t(History.size() - 1);
}

void TEnsignEditor::UndoCanvas() {
  if (HistoryPos == 0 || HistoryPos >= History.size()) return;
  Canvas = History[--HistoryPos];
  PackCanvas();
}

void TEnsignEditor::RedoCanvas() {
  if (size_t(HistoryPos) + 1 >= History.size()) return;
  Canvas = History[++HistoryPos];
  PackCanvas();
}

void TEnsignEditor::DropRedo() {
  if (size_t(HistoryPos) + 1 < History.size()) History.resize(size_t(HistoryPos) + 1);
}

void TEnsignEditor::ClearCanvas() {
  Canvas.fill(kBlank);
  PackCanvas();
}

void TEnsignEditor::FloodFill(int32_t X, int32_t Y) {
  if (X < 0 || X >= kSide || Y < 0 || Y >= kSide) return;
  const uint8_t old = Canvas[size_t(X * kSide + Y)];
  Canvas[size_t(X * kSide + Y)] = CurrentColor;
  // Without this return the neighbour test below would keep matching cells already painted and the
  // loop would not end.
  if (old == CurrentColor) return;
  // An explicit stack instead of recursion: at most 576 cells.
  std::vector<std::pair<int32_t, int32_t>> open{{X, Y}};
  while (!open.empty()) {
    const auto [x, y] = open.back();
    open.pop_back();
    for (const auto& [nx, ny] : {std::pair{x + 1, y}, std::pair{x, y + 1}, std::pair{x - 1, y}, std::pair{x, y - 1}}) {
      if (nx < 0 || nx >= kSide || ny < 0 || ny >= kSide) continue;
      uint8_t& cell = Canvas[size_t(nx * kSide + ny)];
      if (cell != old) continue;
      // Painting before the push makes the cell fail the test from then on, so it enters the stack
      // once.
      cell = CurrentColor;
      open.push_back({nx, ny});
    }
  }
}

TLine TEnsignEditor::LinePoints(std::pair<int32_t, int32_t> From, std::pair<int32_t, int32_t> To) {
  TLine out;
  // A negative x in From yields no cells.
  if (From.first < 0) return out;
  const int32_t dx = To.first - From.first, dy = To.second - From.second;
  if (dx == 0) {
    for (int32_t i = 0; i <= std::abs(dy); ++i) out.push_back({From.first, std::min(From.second, To.second) + i});
  } else if (dy == 0) {
    for (int32_t i = 0; i <= std::abs(dx); ++i) out.push_back({std::min(From.first, To.first) + i, From.second});
  } else if (std::abs(dy) < std::abs(dx)) {
    // Walking the longer axis leaves no gap. From (0, 0) to (4, 2) the y values before rounding
    // are 0, 0.5, 1, 1.5, 2, giving 0, 0, 1, 2, 2.
    for (int32_t i = 0; i <= std::abs(dx); ++i) {
      const int32_t g = std::min(From.first, To.first) + i;
      out.push_back({g, From.second + RoundEven(double(dy) * (g - From.first) / dx)});
    }
  } else {
    for (int32_t i = 0; i <= std::abs(dy); ++i) {
      const int32_t g = std::min(From.second, To.second) + i;
      out.push_back({From.first + RoundEven(double(dx) * (g - From.second) / dy), g});
    }
  }
  return out;
}

TLine TEnsignEditor::RectanglePoints(std::pair<int32_t, int32_t> From, std::pair<int32_t, int32_t> To) {
  TLine out;
  if (From.first < 0) return out;
  for (int32_t x = std::min(From.first, To.first); x <= std::max(From.first, To.first); ++x) {
    out.push_back({x, From.second});
    out.push_back({x, To.second});
  }
  // The corners came with the horizontal edges, so the vertical ones leave out both end rows.
  for (int32_t y = std::min(From.second, To.second) + 1; y < std::max(From.second, To.second); ++y) {
    out.push_back({From.first, y});
    out.push_back({To.first, y});
  }
  return out;
}

TLine TEnsignEditor::EllipsePoints(std::pair<int32_t, int32_t> From, std::pair<int32_t, int32_t> To) {
  TLine out;
  const int32_t a = std::abs(To.first - From.first), b = std::abs(To.second - From.second);
  const int32_t minX = std::min(From.first, To.first), minY = std::min(From.second, To.second);
  const float rx = float(a) / 2, ry = float(b) / 2, cx = float(minX) + rx, cy = float(minY) + ry;
  // Sweeping x alone would leave gaps where the curve is steep, so a second sweep runs over y.
  // With a = 0 this loop does not run, which avoids dividing by a zero rx; fabs keeps a rounding
  // error at the rim from giving the root a negative argument.
  for (int32_t i = 0; i < a; ++i) {
    const float x = float(minX + i), t = (x - cx) / rx, d = ry * std::sqrt(std::fabs(1 - t * t));
    out.push_back({minX + i, RoundEven(cy - d)});
    out.push_back({minX + i, RoundEven(cy + d)});
  }
  for (int32_t j = 0; j < b; ++j) {
    const float y = float(minY + j), t = (y - cy) / ry, d = rx * std::sqrt(std::fabs(1 - t * t));
    out.push_back({RoundEven(cx - d), minY + j});
    out.push_back({RoundEven(cx + d), minY + j});
  }
  return out;
}
