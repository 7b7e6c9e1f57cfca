/*
 * Redraws only the parts of a frame that changed, using one hash per tile. Compare hashes the new
 * frame and marks the tiles that differ, Present converts the marked tiles to the surface, and
 * Keep makes the new hashes the reference. Call them in that order for each frame; Compare stores
 * only the pixel pointer, so the pixels must stay in place until Present is done.
 */
#include "render/PresentedFrame.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "render/FrameHash.h"
#include "render/Pixel16.h"

namespace {

int32_t BytesPerPixel(int32_t bitCount) {
  return bitCount == 24 ? 3 : bitCount == 32 ? 4 : 2;
}

}  // namespace

bool TPresentedFrame::Compare(const uint16_t* Pixels, int32_t Width, int32_t Height, int32_t Pitch) {
  pixels_ = Pixels;
  pitch_ = Pitch;
  if (Width != width_ || Height != height_) {
    width_ = std::max(Width, 0);
    height_ = std::max(Height, 0);
    // Rounds up so a partial tile at the edge counts: a width of 800 gives 13 columns, the last 32
    // pixels wide.
    columns_ = (width_ + kTileWidth - 1) / kTileWidth;
    bands_ = (height_ + kTileHeight - 1) / kTileHeight;
    kept_.assign(size_t(columns_) * bands_, 0);
    valid_ = false;
  }
  fresh_.resize(kept_.size());
  changed_.resize(kept_.size());
  for (int32_t band = 0; band < bands_; ++band) {
    const int32_t top = band * kTileHeight, rows = std::min(kTileHeight, height_ - top);
    FrameTileHashes(RowAt(Pixels, Pitch, top), Pitch, width_, rows, fresh_.data() + size_t(band) * columns_);
  }
  bool any = false;
  for (size_t i = 0; i < fresh_.size(); ++i) {
    // The zeros put in after a size change are not real hashes, so valid_ has to be tested first.
    changed_[i] = !valid_ || fresh_[i] != kept_[i];
    any |= changed_[i] != 0;
  }
  return any;
}

void TPresentedFrame::Present(void* SurfPixels, int32_t SurfPitch, int32_t BitCount,
                              bool SurfaceKeepsPixels) {
  const bool whole =
      !SurfaceKeepsPixels || SurfPixels != surface_ || SurfPitch != surfacePitch_ || BitCount != surfaceBits_;
  surface_ = SurfPixels;
  surfacePitch_ = SurfPitch;
  surfaceBits_ = BitCount;
  if (whole) std::fill(changed_.begin(), changed_.end(), uint8_t{1});
  tilesWritten_ = 0;
  const int32_t bytes = BytesPerPixel(BitCount);
  uint8_t* surf = static_cast<uint8_t*>(SurfPixels);
  for (int32_t band = 0; band < bands_; ++band) {
    const int32_t top = band * kTileHeight, rows = std::min(kTileHeight, height_ - top);
    // Runs of neighbouring tiles go in one call.
    for (int32_t tile = 0; tile < columns_;) {
      if (!TileChanged(band, tile)) {
        ++tile;
        continue;
      }
      int32_t end = tile + 1;
      while (end < columns_ && TileChanged(band, end)) ++end;
      tilesWritten_ += end - tile;
      // The run's right edge is cut to the frame: at width 800, tile 12 starts at 768 and is 32
      // wide, not 64.
      const int32_t left = tile * kTileWidth, width = std::min(end * kTileWidth, width_) - left;
      PresentBuffer(width, rows, surf + ptrdiff_t(top) * SurfPitch + ptrdiff_t(left) * bytes,
                    RowAt(pixels_, pitch_, top) + left, BitCount, SurfPitch, pitch_);
      tile = end;
    }
  }
  if (!Verify) return;
  const int32_t rowBytes = width_ * bytes;
  // This catches tiles that were skipped although the surface no longer matched them. Only
  // rowBytes of each row are compared, so padding in the surface pitch is ignored.
  std::vector<uint8_t> aside(size_t(rowBytes) * height_ + 64);
  PresentBuffer(width_, height_, aside.data(), pixels_, BitCount, rowBytes, pitch_);
  ++Checked;
  for (int32_t y = 0; y < height_; ++y)
    if (std::memcmp(aside.data() + size_t(y) * rowBytes, surf + ptrdiff_t(y) * SurfPitch, size_t(rowBytes)) !=
        0) {
      ++Differing;
      break;
    }
}

// The swap leaves the older hashes in fresh_, so a second Keep without a new Compare would bring
// them back as the reference.
void TPresentedFrame::Keep() {
  kept_.swap(fresh_);
  valid_ = true;
}
