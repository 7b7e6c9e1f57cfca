#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// The fingerprints of the frame last put on the display, tile by tile, kept to find the tiles of
// the next frame that differ from it: only those are converted and written again. In a crowd standing nearly
// all of the screen stays as it was from frame to frame.
class TPresentedFrame {
 public:
  static constexpr int kTileWidth = 64;
  static constexpr int kTileHeight = 16;

  // Compares a frame (Width x Height, Pitch bytes a row) with the kept one tile by tile; true when
  // any tile differs. A frame of another size, and any frame after Forget, differs everywhere.
  bool Compare(const uint16_t* Pixels, int32_t Width, int32_t Height, int32_t Pitch);
  // Writes the differing tiles of the compared frame into a locked display surface of the frame's
  // size (Present32Row and its kin, BitCount 15, 16, 24 or 32). A surface that does not keep its
  // pixels between locks, or another surface than the last one, is written whole.
  void Present(void* SurfPixels, int32_t SurfPitch, int32_t BitCount, bool SurfaceKeepsPixels);
  // The compared frame reached the display: it becomes the kept one.
  void Keep();
  // The display no longer shows the kept frame.
  void Forget() { valid_ = false; }

  // Tiles written by the last Present (for tests and measures).
  int32_t TilesWritten() const { return tilesWritten_; }

  // With Verify set each Present also converts the whole frame aside and compares it with the
  // surface (the screenshot walks): frames Checked, and those Differing from the whole conversion.
  static inline bool Verify = false;
  static inline uint64_t Checked = 0;
  static inline uint64_t Differing = 0;

 private:
  bool TileChanged(int32_t band, int32_t tile) const { return changed_[size_t(band) * columns_ + tile] != 0; }

  std::vector<uint64_t> kept_;    // per tile of the frame on the display
  std::vector<uint64_t> fresh_;   // per tile of the compared frame
  std::vector<uint8_t> changed_;  // per tile of the compared frame
  const uint16_t* pixels_ = nullptr;
  int32_t width_ = 0, height_ = 0, pitch_ = 0, columns_ = 0, bands_ = 0;
  bool valid_ = false;
  const void* surface_ = nullptr;
  int32_t surfacePitch_ = 0, surfaceBits_ = 0;
  int32_t tilesWritten_ = 0;
};
