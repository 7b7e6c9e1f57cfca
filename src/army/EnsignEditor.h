#pragma once
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "army/Ensign.h"

// A shape's cells as (x, y) pairs.
using TLine = std::vector<std::pair<int32_t, int32_t>>;
// One colour index 0..15 per cell; cell (x, y) is byte 24 x + y, the emblem's pixel order.
using TEnsignCanvas = std::array<uint8_t, kEnsignSide * kEnsignSide>;

void PackEnsignPixels(const TEnsignCanvas& Cells, TEnsignPixels& Out);
void UnpackEnsignPixels(const TEnsignPixels& Block, TEnsignCanvas& Out);

// The emblem editor's canvas with its undo history and the cell sets of its drawing tools.
class TEnsignEditor {
 public:
  static constexpr uint8_t kBlank = 15;
  static constexpr size_t kHistory = 20;

  TEnsignEditor();

  void PushCanvasHistory(const TEnsignCanvas& Snapshot);
  void UndoCanvas();
  void RedoCanvas();
  // Blanks every cell; not an undo step.
  void ClearCanvas();
  void PackCanvas() { PackEnsignPixels(Canvas, UploadBuffer); }
  // Paints the region of (X, Y)'s colour that touches it with CurrentColor.
  void FloodFill(int32_t X, int32_t Y);
  // Drops the snapshots after the current one (a new stroke ends the redo chain).
  void DropRedo();
  // An empty canvas with one snapshot.
  void Reset();

  static TLine LinePoints(std::pair<int32_t, int32_t> From, std::pair<int32_t, int32_t> To);
  static TLine RectanglePoints(std::pair<int32_t, int32_t> From, std::pair<int32_t, int32_t> To);
  static TLine EllipsePoints(std::pair<int32_t, int32_t> From, std::pair<int32_t, int32_t> To);

  TEnsignCanvas Canvas{};
  TEnsignPixels UploadBuffer{};
  std::vector<TEnsignCanvas> History;
  uint8_t HistoryPos = 0;
  uint8_t CurrentColor = 0;
};
