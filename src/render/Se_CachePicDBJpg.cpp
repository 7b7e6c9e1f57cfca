// The JPEG pictures of the picture store: opened whole, decoded in 64 x 64 tiles as they come into
// view, and freed again once too many tiles are decoded.
#include <algorithm>

#include "platform/Clock.h"
#include "render/IJL_JpgToBmp.h"
#include "render/JpgGrids.h"
#include "render/Pixel16.h"
#include "render/Se_CachePicDB.h"
#include "runtime/MemoLines.h"

namespace {

constexpr int32_t kTile = TSe_JpgGrids::kTileSize;
// The limit covers the tiles of all the pictures together, since DrawJpg compares it with
// totalDecodedTiles_.
constexpr int64_t kDecodedBytesKept = 4194304;  // 512 tiles of 64 x 64 16-bit pixels
// Caps the credit a tile gathers while in view; each pass out of view takes one back.
constexpr int32_t kMaxUseCounter = 100000;

const std::string kFileNotFound = "\xC0\xC9\xAE\xD7 \xA4\xA3\xA6\x73\xA6\x62";  // "檔案 不存在"

// A whole tile inside the target: its rows are of a known 128 bytes, copied in 16-byte moves the
// compiler keeps inline, where a call to memcpy per row cost about as much as the row itself.
void CopyWholeTile(uint16_t* Dst, int32_t DstPitch, const uint16_t* Src) {
  // Eight pixels of 2 bytes make one 16-byte move; a tile size not divisible by 8 would write past
  // the end of the row.
  static_assert(kTile % 8 == 0);
  for (int32_t y = 0; y < kTile; ++y, Src += kTile) {
    uint16_t* d = RowAt(Dst, DstPitch, y);
    for (int32_t i = 0; i < kTile; i += 8) __builtin_memcpy(d + i, Src + i, 16);
  }
}

}  // namespace

void TSe_CachePicDB::LoadJpgFile(const std::string& Folder, const std::string& Name) {
  const std::string path = ExistingFile(Folder + Name + ".jpg");
  if (path.empty()) {
    Memo1.Add(Folder + kFileNotFound);
    return;
  }
  // The file is opened before the lock is taken, so this call does not block drawing on other
  // threads meanwhile.
  auto decoder = std::make_unique<TIJL_JpgToBmp>();
  const uint32_t start = platform::timeGetTime();
  decoder->OpenFile(path);
  const uint32_t took = platform::timeGetTime() - start;
  auto grid = std::make_unique<TSe_JpgGrids>();
  grid->Resize(decoder->Width(), decoder->Height());
  {
    // The three lists run in parallel and one index names the same picture in each, so they grow
    // together under one lock.
    std::lock_guard lock(mutex_);
    jpgNames_.push_back(Name);
    decoders_.push_back(std::move(decoder));
    grids_.push_back(std::move(grid));
  }
  Memo1.Add("loading time" + std::to_string(took) + " ms");
}

void TSe_CachePicDB::LoadJpgFromStream(const std::vector<uint8_t>& Stream, const std::string& Name) {
  if (FindJpg(Name) >= 0) return;
  auto decoder = std::make_unique<TIJL_JpgToBmp>();
  const uint32_t start = platform::timeGetTime();
  decoder->OpenStream(Stream);
  const uint32_t took = platform::timeGetTime() - start;
  auto grid = std::make_unique<TSe_JpgGrids>();
  grid->Resize(decoder->Width(), decoder->Height());
  {
    std::lock_guard lock(mutex_);
    // Another thread may have added the same name while the stream was opened without the lock, so
    // the name is sought again. FindJpg locks mutex_ once more, which the recursive mutex allows.
    if (FindJpg(Name) >= 0) return;
    jpgNames_.push_back(Name);
    decoders_.push_back(std::move(decoder));
    grids_.push_back(std::move(grid));
  }
  Memo1.Add("loading jpg:" + std::to_string(took) + " ms");
}

// Both names are folded before comparing, and the first match wins. The index is good only until
// that picture or one before it is released.
int TSe_CachePicDB::FindJpg(const std::string& Name) const {
  std::lock_guard lock(mutex_);
  const std::string key = FoldPictureName(Name);
  for (size_t i = 0; i < jpgNames_.size(); ++i) {
    if (FoldPictureName(jpgNames_[i]) == key) return static_cast<int>(i);
  }
  return -1;
}

int32_t TSe_CachePicDB::JpgColumns(int JpgIndex) const {
  std::lock_guard lock(mutex_);
  if (JpgIndex < 0 || JpgIndex >= static_cast<int>(grids_.size())) return 0;
  return grids_[static_cast<size_t>(JpgIndex)]->Columns;
}

int32_t TSe_CachePicDB::JpgRows(int JpgIndex) const {
  std::lock_guard lock(mutex_);
  if (JpgIndex < 0 || JpgIndex >= static_cast<int>(grids_.size())) return 0;
  return grids_[static_cast<size_t>(JpgIndex)]->Rows;
}

// Counted in whole tiles, not in the file's own pixels: 13 columns give 832. An unknown index
// gives 0.
int32_t TSe_CachePicDB::JpgWidth(int JpgIndex) const {
  return JpgColumns(JpgIndex) * kTile;
}
int32_t TSe_CachePicDB::JpgHeight(int JpgIndex) const {
  return JpgRows(JpgIndex) * kTile;
}

int32_t TSe_CachePicDB::TotalDecodedTiles() const {
  std::lock_guard lock(mutex_);
  return totalDecodedTiles_;
}

bool TSe_CachePicDB::IsJpgTileDecoded(int JpgIndex, int Column, int Row) const {
  std::lock_guard lock(mutex_);
  if (JpgIndex < 0 || JpgIndex >= static_cast<int>(grids_.size())) return false;
  const TSe_JpgGrids& grid = *grids_[static_cast<size_t>(JpgIndex)];
  if (Column < 0 || Column >= grid.Columns || Row < 0 || Row >= grid.Rows) return false;
  return grid.Tiles[size_t(Column)][size_t(Row)].Decoded != 0;
}

// The callers check the indexes. Both counts rise only after a successful decode. Column 2, row 1
// covers {128, 64, 192, 128} of the picture.
void TSe_CachePicDB::DecodeTileLocked(int JpgIndex, int Column, int Row, uint32_t ColorOffset) {
  TSe_JpgGrids& grid = *grids_[static_cast<size_t>(JpgIndex)];
  TSe_JpgTile& tile = grid.Tiles[size_t(Column)][size_t(Row)];
  tile.Pixels.assign(size_t(kTile) * kTile + 8, 0);
  const TRect rect{Column * kTile, Row * kTile, Column * kTile + kTile, Row * kTile + kTile};
  if (!decoders_[static_cast<size_t>(JpgIndex)]->DecodeRect(tile.Pixels.data(), rect, nullptr, ColorOffset)) {
    tile.Pixels = {};  // not decoded: it draws nothing and is not counted
    return;
  }
  tile.Decoded = 1;
  ++grid.DecodedTiles;
  ++totalDecodedTiles_;
}

// Decodes a block of tiles in one pass into a temporary picture and deals it out to them; the last
// column and row are included. If a pass over several tiles fails, none of them changes.
void TSe_CachePicDB::DecodeTileBandLocked(int JpgIndex, int FirstColumn, int LastColumn, int FirstRow,
                                          int LastRow, uint32_t ColorOffset) {
  if (FirstColumn == LastColumn && FirstRow == LastRow) {
    DecodeTileLocked(JpgIndex, FirstColumn, FirstRow, ColorOffset);
    return;
  }
  TSe_JpgGrids& grid = *grids_[static_cast<size_t>(JpgIndex)];
  const int32_t width = (LastColumn - FirstColumn + 1) * kTile;
  const int32_t height = (LastRow - FirstRow + 1) * kTile;
  std::vector<uint16_t> band(size_t(width) * height);
  const TRect rect{FirstColumn * kTile, FirstRow * kTile, (LastColumn + 1) * kTile, (LastRow + 1) * kTile};
  if (!decoders_[static_cast<size_t>(JpgIndex)]->DecodeRect(band.data(), rect, nullptr, ColorOffset)) return;
  for (int r = FirstRow; r <= LastRow; ++r) {
    for (int c = FirstColumn; c <= LastColumn; ++c) {
      TSe_JpgTile& tile = grid.Tiles[size_t(c)][size_t(r)];
      // A tile already decoded keeps its pixels, so it is not counted twice and a pointer from
      // GetJpgTile stays good.
      if (tile.Decoded) continue;
      tile.Pixels.assign(size_t(kTile) * kTile + 8, 0);
      // In a band of 3 columns, 192 pixels wide, the tile one row down and two columns right
      // starts at 64 * 192 + 128 = 12416.
      const uint16_t* corner =
          band.data() + size_t(r - FirstRow) * kTile * width + size_t(c - FirstColumn) * kTile;
      for (int32_t y = 0; y < kTile; ++y) {
        const uint16_t* src = corner + size_t(y) * width;
        std::copy(src, src + kTile, tile.Pixels.begin() + ptrdiff_t(y) * kTile);
      }
      tile.Decoded = 1;
      ++grid.DecodedTiles;
      ++totalDecodedTiles_;
    }
  }
}

void TSe_CachePicDB::DecodeVisibleBandLocked(int JpgIndex, int32_t X, int32_t Y, int32_t firstColumn,
                                             int32_t lastColumn, int32_t firstRow, int32_t lastRow,
                                             uint32_t ColorOffset) {
  // The library decodes every row above a region to reach it, so all visible undecoded tiles
  // come out of one pass over the rectangle around them.
  const TSe_JpgGrids& grid = *grids_[static_cast<size_t>(JpgIndex)];
  // The bounds start crossed over, so c1 stays below c0 when no visible tile needs decoding.
  int32_t c0 = lastColumn + 1, c1 = -1, r0 = lastRow + 1, r1 = -1;
  for (int32_t c = firstColumn; c <= lastColumn; ++c) {
    for (int32_t r = firstRow; r <= lastRow; ++r) {
      const int32_t x = X + c * kTile, y = Y + r * kTile;
      // This must stay the same test as in DrawJpg; if it were narrower, DrawJpg would meet
      // visible tiles left undecoded and skip them.
      const bool visible = x >= -kTile && y >= -kTile && x < screenWidth_ && y < screenHeight_;
      if (!visible || grid.Tiles[size_t(c)][size_t(r)].Decoded) continue;
      c0 = std::min(c0, c), c1 = std::max(c1, c), r0 = std::min(r0, r), r1 = std::max(r1, r);
    }
  }
  if (c1 >= c0) DecodeTileBandLocked(JpgIndex, c0, c1, r0, r1, ColorOffset);
}

// Does nothing for an undecoded tile, which keeps the counts from falling twice for one tile.
void TSe_CachePicDB::FreeTileLocked(TSe_JpgGrids& grid, int Column, int Row) {
  TSe_JpgTile& tile = grid.Tiles[size_t(Column)][size_t(Row)];
  if (!tile.Decoded) return;
  tile.Pixels = {};
  tile.Decoded = 0;
  --grid.DecodedTiles;
  --totalDecodedTiles_;
}

// The pointer leads into the store's own memory and outlives the lock, so it is good only until
// DrawJpg frees the tile or the picture is released. ColorOffset matters only if this call decodes
// the tile; one decoded earlier keeps its colours.
uint16_t* TSe_CachePicDB::GetJpgTile(int JpgIndex, int Column, int Row, bool Decode, uint32_t ColorOffset) {
  std::lock_guard lock(mutex_);
  if (JpgIndex < 0 || JpgIndex >= static_cast<int>(grids_.size())) return nullptr;
  TSe_JpgGrids& grid = *grids_[static_cast<size_t>(JpgIndex)];
  if (Column < 0 || Column >= grid.Columns || Row < 0 || Row >= grid.Rows) return nullptr;
  TSe_JpgTile& tile = grid.Tiles[size_t(Column)][size_t(Row)];
  if (Decode && !tile.Decoded) DecodeTileLocked(JpgIndex, Column, Row, ColorOffset);
  return tile.Decoded ? tile.Pixels.data() : nullptr;
}

// LastRow is included, and both ends are cut to the grid. The rows are decoded across their full
// width, whether on screen or not.
void TSe_CachePicDB::DecodeJpgRows(int JpgIndex, int FirstRow, int LastRow, uint32_t ColorOffset) {
  std::lock_guard lock(mutex_);
  if (JpgIndex < 0 || JpgIndex >= static_cast<int>(grids_.size())) return;
  const TSe_JpgGrids& grid = *grids_[static_cast<size_t>(JpgIndex)];
  FirstRow = std::max(0, FirstRow);
  LastRow = std::min(LastRow, int(grid.Rows) - 1);
  if (grid.Columns <= 0 || LastRow < FirstRow) return;
  DecodeTileBandLocked(JpgIndex, 0, grid.Columns - 1, FirstRow, LastRow, ColorOffset);
}

// Decodes what is in view, draws it, and ages the rest of the range: a drawn tile gains one use, a
// decoded tile out of view loses one.
void TSe_CachePicDB::DrawJpg(int JpgIndex, int32_t X, int32_t Y, uint32_t ColorOffset) {
  std::lock_guard lock(mutex_);
  if (JpgIndex < 0 || JpgIndex >= static_cast<int>(grids_.size())) return;
  TSe_JpgGrids& grid = *grids_[static_cast<size_t>(JpgIndex)];
  const int32_t W = screenWidth_;
  const int32_t H = screenHeight_;
  // Integer division truncates toward zero, so a picture left of the screen starts a column in.
  const int32_t firstColumn = std::max(0, -X / kTile);
  // For X = -100 and W = 800 the columns run from 1 to 1 + 13 = 14, the last at x = 796.
  const int32_t lastColumn = std::min(-X / kTile + (W + kTile - 1) / kTile, int32_t(grid.Columns) - 1);
  const int32_t firstRow = std::max(0, -Y / kTile);
  const int32_t lastRow = std::min(-Y / kTile + (H + kTile - 1) / kTile, int32_t(grid.Rows) - 1);
  if (lastColumn < firstColumn) return;
  DecodeVisibleBandLocked(JpgIndex, X, Y, firstColumn, lastColumn, firstRow, lastRow, ColorOffset);
  const DrawTarget t = CurrentTarget();
  for (int32_t c = firstColumn; c <= lastColumn; ++c) {
    for (int32_t r = firstRow; r <= lastRow; ++r) {
      TSe_JpgTile& tile = grid.Tiles[size_t(c)][size_t(r)];
      const int32_t x = X + c * kTile;
      const int32_t y = Y + r * kTile;
      // The range can run past the edge: X = 0 and W = 800 reach column 13 at x = 832, so each
      // tile is tested.
      const bool visible = x >= -kTile && y >= -kTile && x < W && y < H;
      if (!visible) {
        if (!tile.Decoded) continue;
        --tile.UseCounter;
        // A tile drawn 3 times from a count of 0 can go on its 4th pass out of view, and only
        // while more than 512 tiles are decoded. The product is taken in 64 bits so that it does
        // not overflow.
        if (tile.UseCounter < 0 && int64_t(totalDecodedTiles_) * kTile * kTile * 2 > kDecodedBytesKept) {
          FreeTileLocked(grid, c, r);
        }
        continue;
      }
      if (!tile.Decoded || !t.Pixels) continue;
      const TRect whole{0, 0, kTile, kTile};
      // The unclipped copy only when the tile lies inside both the screen and the target.
      if (x >= 0 && y >= 0 && x < W - kTile && y < H - kTile && x + kTile <= t.Width &&
          y + kTile <= t.Height) {
        CopyWholeTile(RowAt(t.Pixels, t.Pitch, y) + x, t.Pitch, tile.Pixels.data());
      } else {
        CopyRectClipped16(t.Width, t.Height, t.Pixels, tile.Pixels.data(), t.Pitch, kTile * 2, x, y, whole);
      }
      if (tile.UseCounter < kMaxUseCounter) ++tile.UseCounter;
    }
  }
}

// Later pictures move down one index, so jpgGeneration_ changes to show that indexes held by
// callers are stale. The tiles come off the total before the grid that knows their number is
// erased.
void TSe_CachePicDB::ReleaseJpg(int JpgIndex) {
  std::lock_guard lock(mutex_);
  if (JpgIndex < 0 || JpgIndex >= static_cast<int>(jpgNames_.size())) return;
  totalDecodedTiles_ -= grids_[static_cast<size_t>(JpgIndex)]->DecodedTiles;
  jpgNames_.erase(jpgNames_.begin() + JpgIndex);
  decoders_.erase(decoders_.begin() + JpgIndex);
  grids_.erase(grids_.begin() + JpgIndex);
  ++jpgGeneration_;
}

void TSe_CachePicDB::FreeAllJpgs() {
  std::lock_guard lock(mutex_);
  jpgNames_.clear();
  decoders_.clear();
  grids_.clear();
  totalDecodedTiles_ = 0;
  ++jpgGeneration_;
}

// Loading leaves the number alone, since an appended picture does not move the earlier indexes.
uint32_t TSe_CachePicDB::JpgGeneration() const {
  std::lock_guard lock(mutex_);
  return jpgGeneration_;
}
