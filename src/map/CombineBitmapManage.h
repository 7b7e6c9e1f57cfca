#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "render/IndexedBlit.h"

// One open light pack: reads byte ranges of the pack file (or of bytes held in memory).
class TLightPackSource {
 public:
  virtual ~TLightPackSource() = default;
  // False when the range does not lie inside the pack or cannot be read.
  virtual bool Read(uint64_t Offset, uint32_t Size, std::vector<uint8_t>& Out) = 0;
  static std::shared_ptr<TLightPackSource> OpenFile(const std::string& NativePath);
  static std::shared_ptr<TLightPackSource> FromBytes(std::vector<uint8_t> Bytes);
};

// Up to 48 frames of palette pixels; frame n (1-based) is slot n - 1.
class TCombinePicture {
 public:
  static constexpr int kMaxFrames = 48;
  TCombinePicture() = default;
  ~TCombinePicture();
  TCombinePicture(const TCombinePicture&) = delete;
  TCombinePicture& operator=(const TCombinePicture&) = delete;

  std::array<rIndexedPicture, kMaxFrames> Frames{};
  uint8_t FrameCount = 0;
};

// A picture of a pack: its head and pixels are read on first use and kept.
class TCombineBitmap : public TCombinePicture {
 public:
  int32_t UseCount = 0;
  double PackDate = 0;
  std::shared_ptr<TLightPackSource> Pack;
  uint32_t Offset = 0, Size = 0;  // of the head, then of the pixel block
  bool HeadRead = false;
  bool PixelsRead = false;
  std::array<uint16_t, 256> Palette{};  // 5-6-5
  std::array<uint8_t, 768> PaletteRgb{};

  // False (no frames) for a head that cannot be read or holds a frame it cannot describe.
  bool LoadHead();
  // False (frames without pixels) when the pixel block is shorter than its frames.
  bool LoadPixels();
};

// The light packs' pictures by number 0..65535; for a number in several packs the newest pack's.
class TCombineBitmapManage {
 public:
  TCombineBitmapManage();
  ~TCombineBitmapManage();

  // Reads a pack's header and directory; false (nothing merged) for a bad header.
  bool MergePack(std::shared_ptr<TLightPackSource> Pack);
  // The picture of a number with its head and pixels read, its use count raised; null when none.
  TCombineBitmap* Lend(uint16_t Number);
  void Return(TCombineBitmap* Picture);
  TCombineBitmap* Slot(uint16_t Number) const { return Slots[Number].get(); }
  // Forgets every merged pack; the slot table itself stays (it is half a megabyte).
  void Clear();

 private:
  std::vector<std::unique_ptr<TCombineBitmap>> Slots;
};

inline std::unique_ptr<TCombineBitmapManage> CombineBitmapManage;

// Merges every "BC*.bcm" of the program folder's Folder (in name order) into the manager.
void LoadLightPacks(const std::string& ProgramFolder, const std::string& Folder);
