/*
 * Builds a reduced picture of a map in memory and keeps it on disk. SetMap sizes a blank image and
 * lists the layers; Build then takes the image from the cache or scales down the tiles still
 * missing, stamps the ground objects and saves the result; Draw copies a window of it to the
 * target surface. ShownSceneNo and Scale must be set beforehand, since the cache file's name comes
 * from them, and a change of Scale needs another SetMap.
 */
#include "map/Se_SmallMap.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <filesystem>

#include "map/Map.h"
#include "map/MapKeys.h"
#include "platform/FileRead.h"
#include "platform/Paths.h"
#include "render/Blend16.h"
#include "render/Pixel16.h"
#include "render/Se_CachePicDB.h"
#include "runtime/MemoLines.h"

namespace {

constexpr int32_t kTile = 64;
// The army battle's posts 1..5 stand at these ground objects.
constexpr int32_t kBattlePostSlots[] = {31, 32, 35, 33, 34};
constexpr int kBandRows = 8;  // tile rows decoded in one pass
constexpr const char* kCacheFolder = "public\\Map\\";

// Sequential reads of a cache file with a sticky failure.
class CacheReader {
 public:
  explicit CacheReader(const std::vector<uint8_t>& b) : b_(b) {}
  bool Failed() const { return failed_; }
  const uint8_t* Take(size_t n) {
    // Comparing with what is left avoids the sum at_ + n, which could overflow; at_ never exceeds
    // the size, so the subtraction cannot wrap.
    if (failed_ || n > b_.size() - at_) {
      failed_ = true;
      return nullptr;
    }
    at_ += n;
    return b_.data() + at_ - n;
  }
  // Low byte first: 34 12 in hex reads as 1234. A failed read gives 0, which is also a valid
  // value, so callers ask Failed().
  uint32_t Number(size_t bytes) {
    const uint8_t* p = Take(bytes);
    uint32_t v = 0;
    for (size_t i = 0; p && i < bytes; ++i) v |= uint32_t(p[i]) << (8 * i);
    return v;
  }

 private:
  const std::vector<uint8_t>& b_;
  size_t at_ = 0;
  bool failed_ = false;
};

void Put(std::string& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(char(uint8_t(v >> (8 * i))));
}

}  // namespace

TSe_SmallMap::TSe_SmallMap(std::string Root_, int32_t ViewWidth_, int32_t ViewHeight_)
    : ViewWidth(ViewWidth_), ViewHeight(ViewHeight_), Root(std::move(Root_)) {}

bool TSe_SmallMap::IsHiddenOnMinimap(std::string_view PictureName) {
  return PictureName == "54200022" || PictureName == "54200025" || PictureName == "54200026" ||
         PictureName == "54200027";
}

// SetMap keeps the scene number because CacheFileName is built from it.
void TSe_SmallMap::Clear(bool KeepSceneNo) {
  Image.clear();
  ImageWidth = ImageHeight = 0;
  Layers.clear();
  ShownMap = nullptr;
  ImageOffsetX = ImageOffsetY = 0;
  Widened = false;
  ObjectsStamped = 0;
  CacheLoaded = 0;
  if (!KeepSceneNo) ShownSceneNo = 0;
}

// A map smaller than the view is centred in an image padded to the view's size: 1600 pixels at
// scale 4 give 400, so a 544-pixel view gets an offset of 72. The offsets are written only in that
// case and otherwise rely on the zeros from Clear.
void TSe_SmallMap::SetImageSize(int32_t MapWidth, int32_t MapHeight) {
  ScaledWidth = std::max(0, MapWidth) / Scale;
  ScaledHeight = std::max(0, MapHeight) / Scale;
  ImageWidth = ScaledWidth;
  ImageHeight = ScaledHeight;
  if (ScaledWidth < ViewWidth) {
    ImageOffsetX = (ViewWidth - ScaledWidth) / 2;
    ImageWidth = ViewWidth;
    Widened = true;
  }
  if (ScaledHeight < ViewHeight) {
    ImageOffsetY = (ViewHeight - ScaledHeight) / 2;
    ImageHeight = ViewHeight;
    Widened = true;
  }
  Image.assign(ImageBytes() / 2, 0);
}

void TSe_SmallMap::SetMap(const TMap* NewMap) {
  Clear(true);
  if (!NewMap) return;
  ShownMap = NewMap;
  if (Scale != 4 && Scale != 8) Scale = 4;
  SetImageSize(NewMap->MapWidth, NewMap->MapHeight);
  for (int i = 1; i <= NewMap->LayerCount && i <= TMap::kMaxLayers; ++i) {
    TMapInfo info;
    info.Name = std::to_string(NewMap->Layers[size_t(i)].PictureNo);
    info.Jpg = NewMap->LayerPictures[size_t(i)];
    if (info.Jpg >= 0 && Se_CachePicDB) {
      info.Columns = uint16_t(std::max(0, Se_CachePicDB->JpgColumns(info.Jpg)));
      info.Rows = uint16_t(std::max(0, Se_CachePicDB->JpgRows(info.Jpg)));
      info.X = (NewMap->Layers[size_t(i)].X + NewMap->CentreOffsetX) / Scale;
      info.Y = (NewMap->Layers[size_t(i)].Y + NewMap->CentreOffsetY) / Scale;
    } else {
      // With Columns and Rows left at 0 the layer has no tiles, so Build passes through it and
      // marks it complete.
      info.Jpg = -1;
    }
    info.TileDone.assign(size_t(info.Columns) * info.Rows, 0);
    Layers.push_back(std::move(info));
  }
  CacheLoaded = 0;
}

std::string TSe_SmallMap::CacheFileName() const {
  if (Scale != 4 && Scale != 8) return {};
  const uint32_t masked = uint32_t(ShownSceneNo) ^ CacheNameMask;
  return std::string(kCacheFolder) + std::to_string(masked) + (Scale == 4 ? ".MapData" : "_s.MapData");
}

void TSe_SmallMap::ResetProgress() {
  for (TMapInfo& l : Layers) {
    l.LayerComplete = 0;
    std::fill(l.TileDone.begin(), l.TileDone.end(), 0);
  }
}

// Layout: a 2-byte stamp, then per layer a flag byte, followed by the tile flags unless it is 1,
// then a 4-byte length and the zlib data. A different stamp returns before anything is changed.
// WriteCache must keep the same order.
bool TSe_SmallMap::ReadCache(const std::vector<uint8_t>& Bytes) {
  CacheReader r(Bytes);
  const uint16_t stamp = uint16_t(r.Number(2));
  if (r.Failed() || !ShownMap || stamp != ShownMap->MapStamp) return false;
  for (TMapInfo& l : Layers) {
    const uint32_t complete = r.Number(1);
    if (complete == 1) {
      l.LayerComplete = 1;
      std::fill(l.TileDone.begin(), l.TileDone.end(), 1);
      continue;
    }
    l.LayerComplete = 0;
    if (const uint8_t* tiles = r.Take(l.TileDone.size()))
      std::copy(tiles, tiles + l.TileDone.size(), l.TileDone.begin());
  }
  const uint32_t length = r.Number(4);
  const uint8_t* packed = r.Take(length);
  bool ok = !r.Failed() && packed;
  if (ok) {
    // Unpacking goes to a separate buffer, so a damaged file leaves Image as it was.
    std::vector<uint16_t> image(ImageBytes() / 2, 0);
    uLongf size = uLongf(ImageBytes());
    // An image of another size (a changed view with the same stamp) is damaged.
    ok = uncompress(reinterpret_cast<Bytef*>(image.data()), &size, packed, length) == Z_OK &&
         size == ImageBytes();
    if (ok) Image = std::move(image);
  }
  if (!ok) {
    // The flags were already taken from the file; left set, they would make Build skip tiles that
    // the image lacks.
    ResetProgress();
    Memo1.Add("minimap cache of scene " + std::to_string(ShownSceneNo) + " is damaged; it is rebuilt");
  }
  return ok;
}

bool TSe_SmallMap::LoadCache() {
  const auto folder = platform::ResolveExisting(Root, kCacheFolder);
  if (!folder) return false;
  // Set before the file is looked for, so it holds even when none is found.
  WorldMapShown = ShownSceneNo == WorldScene;
  if (CacheLoaded) return true;
  const std::string name = CacheFileName();
  if (name.empty()) return false;
  const auto path = platform::ResolveExisting(Root, name);
  if (!path) return false;
  const platform::FileContents file = platform::ReadWholeFile(*path, ImageBytes() * 2 + (size_t(1) << 20));
  if (!file.Ok() || !ReadCache(file.bytes)) return false;
  CacheLoaded = 1;
  return true;
}

std::string TSe_SmallMap::WriteCache() const {
  std::string out;
  Put(out, ShownMap ? ShownMap->MapStamp : 0, 2);
  for (const TMapInfo& l : Layers) {
    out.push_back(char(l.LayerComplete == 1 ? 1 : 0));
    if (l.LayerComplete != 1) out.append(l.TileDone.begin(), l.TileDone.end());
  }
  // compressBound gives the largest possible result, so compress2 has room; the string is then cut
  // to the real size.
  uLongf size = compressBound(uLong(ImageBytes()));
  std::string packed(size, '\0');
  compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(Image.data()),
            uLong(ImageBytes()), Z_DEFAULT_COMPRESSION);
  packed.resize(size);
  Put(out, uint32_t(packed.size()), 4);
  out += packed;
  return out;
}

bool TSe_SmallMap::SaveCache() {
  const std::string name = CacheFileName();
  if (name.empty() || Image.empty()) return false;
  const auto folder = platform::ResolveForWrite(Root, kCacheFolder);
  std::error_code error;
  if (!folder ||
      (!std::filesystem::is_directory(*folder) && !std::filesystem::create_directories(*folder, error)))
    return false;
  // The folder may be new, so remembered path lookups are dropped before the file's path is
  // resolved.
  platform::InvalidatePathCache(Root);
  const auto path = platform::ResolveForWrite(Root, name);
  return path && platform::WriteFileAtomically(*path, WriteCache());
}

// Returns true with nothing to build. After a failed tile the finished ones keep their flags, so
// the next call resumes there; objects and the cache file wait until the layers are complete.
bool TSe_SmallMap::Build() {
  if (!ShownMap || Image.empty()) return true;
  // The saved image already contains the stamped objects, so a loaded one needs no further work.
  if (LoadCache()) return true;
  const int32_t size = kTile / Scale;
  const uint32_t colour = ShownMap->AmbientColourValue();
  std::vector<uint16_t> scaled(size_t(size) * size);
  bool failed = false;
  for (TMapInfo& l : Layers) {
    if (l.LayerComplete == 1) continue;
    // The decoder passes every row above a tile to reach it, so tiles come in bands of whole rows.
    for (int band = 0; band < l.Rows && !failed; band += kBandRows) {
      if (Se_CachePicDB) Se_CachePicDB->DecodeJpgRows(l.Jpg, band, band + kBandRows - 1, colour);
      for (int j = band; j < std::min<int>(band + kBandRows, l.Rows) && !failed; ++j) {
        for (int i = 0; i < l.Columns; ++i) {
          // Flags run down the columns: with 5 rows, column 2 and row 3 is entry 13.
          uint8_t& done = l.TileDone[size_t(i) * l.Rows + size_t(j)];
          if (done) continue;
          const uint16_t* tile =
              Se_CachePicDB ? Se_CachePicDB->GetJpgTile(l.Jpg, i, j, true, colour) : nullptr;
          if (!tile) {
            failed = true;
            break;
          }
          StretchRect16(scaled.data(), tile, size * 2, kTile * 2, TRect{0, 0, size, size},
                        TRect{0, 0, kTile, kTile});
          // At scale 4 a tile is 16 pixels, so column 3 of a layer at X 10 lands at 58 plus the
          // padding offset. Pitches are in bytes, hence the doubled widths.
          CopyRectClipped16(ImageWidth, ImageHeight, Image.data(), scaled.data(), ImageWidth * 2, size * 2,
                            l.X + i * size + ImageOffsetX, l.Y + j * size + ImageOffsetY,
                            TRect{0, 0, size, size});
          done = 1;
        }
      }
    }
    if (failed) break;
    l.LayerComplete = 1;
  }
  if (failed) return false;
  StampObjects();
  SaveCache();
  return true;
}

void TSe_SmallMap::StampObjects() {
  // One stamping per image: additive objects would brighten and shadows deepen if stamped over
  // themselves.
  if (ObjectsStamped || !SmallMapHooks.GroundObjects) return;
  ObjectsStamped = 1;
  for (const rMinimapObject& o : SmallMapHooks.GroundObjects(*ShownMap)) StampObject(o, 96, false);
}

void TSe_SmallMap::DrawBattleObjects() {
  if (!ShownMap || Image.empty() || !SmallMapHooks.GroundObjects) return;
  const std::vector<rMinimapObject> objects = SmallMapHooks.GroundObjects(*ShownMap);
  // The outer loop fixes the stamping order to that of the slot table, whatever order the hook
  // returns.
  for (const int32_t slot : kBattlePostSlots)
    for (const rMinimapObject& o : objects)
      if (o.Slot == slot) StampObject(o, 0, true);
}

void TSe_SmallMap::StampObject(const rMinimapObject& o, uint8_t ShadowLevel, bool Keyed) {
  if (IsHiddenOnMinimap(o.PictureName) || !o.Pixels || o.Width <= 0 || o.FrameHeight <= 0) return;
  // Width rounds down and height up: 30 x 30 at scale 4 becomes 7 x 8. An object narrower than
  // Scale is dropped below.
  const int32_t w = o.Width / Scale;
  const int32_t h = (o.FrameHeight + Scale - 1) / Scale;
  if (w <= 0 || h <= 0) return;
  std::vector<uint16_t> small(size_t(w) * h);
  StretchRect16(small.data(), o.Pixels, w * 2, o.Width * 2, TRect{0, 0, w, h},
                TRect{0, 0, o.Width, o.FrameHeight});
  const int32_t x = o.Left / Scale + ImageOffsetX;
  const int32_t y = o.Top / Scale + ImageOffsetY;
  const TRect all{0, 0, w, h};
  if (o.Shadow)
    CopyRectKeyedShadow16(ImageWidth, ImageHeight, Image.data(), small.data(), ImageWidth * 2, w * 2, x, y,
                          all, 1, ShadowLevel);
  else if (Keyed || o.Level == 255)
    CopyRectKeyed16(ImageWidth, ImageHeight, Image.data(), small.data(), ImageWidth * 2, w * 2, x, y, all);
  else
    AddRectKeyed16(ImageWidth, ImageHeight, Image.data(), small.data(), ImageWidth * 2, w * 2, x, y, all,
                   o.Level);
}

void TSe_SmallMap::Draw(rSurface16& Target, int32_t SrcLeft, int32_t SrcTop, int32_t ScreenX, int32_t ScreenY,
                        int32_t Width, int32_t Height) {
  if (!ShownMap || Image.empty() || !Target.Pixels) return;
  SrcLeft = std::max(0, SrcLeft);
  SrcTop = std::max(0, SrcTop);
  // The source rectangle is cut at the image's edges: with an image width of 600, a 544-pixel
  // request from 100 copies 500 columns, and the rest of the target keeps its pixels.
  CopyRectClipped16(
      Target.Width, Target.Height, Target.Pixels, Image.data(), Target.Pitch, ImageWidth * 2, ScreenX,
      ScreenY,
      TRect{SrcLeft, SrcTop, std::min(SrcLeft + Width, ImageWidth), std::min(SrcTop + Height, ImageHeight)});
  LastLeft = SrcLeft;
  LastTop = SrcTop;
}
