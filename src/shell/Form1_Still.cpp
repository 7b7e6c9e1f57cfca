/*
 * Copies 16-bit pixels between the back buffer and two side buffers. Presenting clears the back
 * buffer, so while StillShown is set and no transition runs, WorldUpdate refills it each tick,
 * through shakeStillBuf while the fight field shakes and CopyStillBufToBuf otherwise. A still copy
 * that fails StillHolds is skipped.
 */
#include <algorithm>
#include <cstring>

#include "render/Pixel16.h"
#include "runtime/RunTime.h"
#include "shell/Form1.h"

// The still buffer freezes the screen (under the fight field, behind full-screen windows, during
// transitions); the grid buffer cuts the top-left 800 x 600 pixels into 40 x 40 tiles.

namespace {

constexpr int kGridColumns = 20;
constexpr int kGridRows = 15;
constexpr int kTile = 40;
constexpr int kTilePixels = kTile * kTile;

}  // namespace

bool TForm1::StillHolds(int32_t width, int32_t height) const {
  // The sign tests come first, as a negative size would turn huge in the cast. 800 x 600 needs
  // 480000 elements.
  return width > 0 && height > 0 && static_cast<size_t>(width) * height <= StillBuffer.size();
}

void TForm1::CopyBufToStillBuf() {
  const rSurface16& back = BackBuffer;
  if (!back.Pixels || !StillHolds(back.Width, back.Height)) return;
  // One block copy works because SetScreenMode sets Pitch to Width * 2, leaving no gaps between
  // rows.
  std::memcpy(StillBuffer.data(), back.Pixels, static_cast<size_t>(back.Width) * back.Height * 2);
}

void TForm1::CopyStillBufToBuf() {
  const rSurface16& back = BackBuffer;
  if (!back.Pixels || !StillHolds(back.Width, back.Height)) return;
  std::memcpy(back.Pixels, StillBuffer.data(), static_cast<size_t>(back.Width) * back.Height * 2);
}

void TForm1::CopyBufToGridBuf() {
  GridTiles.assign(static_cast<size_t>(kGridColumns) * kGridRows * kTilePixels, 0);
  const rSurface16& back = BackBuffer;
  if (!back.Pixels) return;
  for (int c = 0; c < kGridColumns; ++c) {
    for (int r = 0; r < kGridRows; ++r) {
      // Tiles are stored column by column: column 2, row 3 is tile 2 * 15 + 3 = 33, starting at
      // element 52800.
      uint16_t* tile = GridTiles.data() + static_cast<size_t>(c * kGridRows + r) * kTilePixels;
      // The square at (40c, 40r), clipped to a screen that would be smaller than the grid.
      const int32_t left = kTile * c;
      const int32_t top = kTile * r;
      const int32_t width = std::clamp(back.Width - left, 0, kTile);
      const int32_t height = std::clamp(back.Height - top, 0, kTile);
      for (int32_t y = 0; y < height; ++y) {
        const uint16_t* row = RowAt(back.Pixels, back.Pitch, top + y) + left;
        std::copy_n(row, width, tile + y * kTile);
      }
    }
  }
}

void TForm1::freeGridBuf() {
  GridTiles.clear();
  // clear() alone would keep the memory reserved.
  GridTiles.shrink_to_fit();
}

void TForm1::shakeStillBuf(int32_t& OffsetX, int32_t& OffsetY) {
  // Set before the checks, so the caller has offsets for FightField even when nothing is copied.
  OffsetX = 4 - rtl::Random(10);
  OffsetY = 4 - rtl::Random(10);
  const rSurface16& back = BackBuffer;
  if (!back.Pixels || !StillHolds(back.Width, back.Height)) return;
  CopyRectClipped16(back.Width, back.Height, back.Pixels, StillBuffer.data(), back.Pitch, back.Width * 2,
                    OffsetX, OffsetY, TRect{0, 0, back.Width, back.Height});
}
