/*
 * Loads maps from the ground pack, answers what lies at a position and draws the layers. LoadMap
 * empties the object, reads the pack entry and parses it in file order; ground objects and layer
 * pictures follow, since they need the parsed lists and colour. Layers, areas and object slots
 * count from 1. The view origin and the centre offsets, which place a map smaller than the screen,
 * are shared by the drawing code, while lookups use only the offsets. Texts about missing maps are
 * kept outside the object, behind one mutex.
 */
#include "map/Map.h"

#include <fstream>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "map/CY_WmgData.h"
#include "map/MapSeams.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "render/FigureServices.h"
#include "render/Se_CachePicDB.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/MemoLines.h"

namespace {

// Reads little-endian fields from one map entry. A read past the end fails, returns zero and
// leaves the reader failed, so the loader checks once per step.
class TEntryReader {
 public:
  // Only a reference is kept, so the bytes must outlive the reader.
  explicit TEntryReader(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}
  bool Failed() const { return failed_; }
  uint8_t U8() { return static_cast<uint8_t>(Take(1)); }
  uint16_t U16() { return static_cast<uint16_t>(Take(2)); }
  uint32_t U32() { return Take(4); }
  bool Bytes(uint8_t* out, size_t n) {
    if (!Ensure(n)) return false;
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(pos_), n, out);
    pos_ += n;
    return true;
  }

 private:
  bool Ensure(size_t n) {
    // pos_ never passes the size, so the subtraction can't wrap. With 5 bytes and pos_ at 3, U32
    // finds 2 left and fails without moving, and every later read fails too.
    if (failed_ || bytes_.size() - pos_ < n) failed_ = true;
    return !failed_;
  }
  uint32_t Take(size_t n) {
    if (!Ensure(n)) return 0;
    uint32_t v = 0;
    for (size_t i = 0; i < n; ++i) v |= uint32_t(bytes_[pos_ + i]) << (8 * i);
    pos_ += n;
    return v;
  }

  const std::vector<uint8_t>& bytes_;
  size_t pos_ = 0;
  bool failed_ = false;
};

// In 64 bits: a damaged map can state a width past 2^31, which reads as negative.
int32_t CentreOffset(int32_t screen, int32_t map) {
  if (screen <= map) return 0;
  const int64_t spare = int64_t{screen} - map;
  // Rounded down to whole cells so that the grid stays aligned and AreaAt can divide the offset
  // exactly. With 20-pixel cells, 170 spare pixels give 85, then 80.
  return static_cast<int32_t>(spare / 2 / TMap::kCellPixels * TMap::kCellPixels);
}

// Rounds up for negative values too, so pixel 0 is cell 0 and pixel -20 cell -1.
int32_t CeilCell(int32_t pixel) {
  // Integer division cuts toward zero, which already rounds negative values up; only a positive
  // remainder needs the extra 1.
  const int32_t q = pixel / TMap::kCellPixels;
  return pixel % TMap::kCellPixels > 0 ? q + 1 : q;
}

// Keeps the view inside the map. With a point at 1900, half 400, a map of 2000 and a display of
// 800, the right edge would be 2300, so the view starts at 1200. A map no larger than the display
// starts at 0.
int32_t CentreView(int32_t point, int32_t half, int32_t mapSize, int32_t displaySize) {
  const int64_t left = int64_t{point} - half;
  if (left <= 0) return 0;
  if (int64_t{point} + half <= mapSize) return static_cast<int32_t>(left);
  return displaySize < mapSize ? static_cast<int32_t>(int64_t{mapSize} - displaySize) : 0;
}

const char kMapPack[] = "Data\\Ground.MMG";

std::mutex missingMutex;
std::set<std::string> missingNoted;
std::vector<std::string> missingPending;
std::string missingHere;  // the text naming the map loaded last, while the pack lacks it

// Keeps, once per map and run, the text that tells the player the map pack lacks a map the server
// sent; the shell tells it when no handler is running. A pack that is missing or damaged was named
// to the player when it was opened.
void ReportMissingMap(const std::string& entryName) {
  std::lock_guard lock(missingMutex);
  // Cleared before the early return, so the text of a former map can't linger.
  missingHere.clear();
  if (!GroundPack || GroundPack->NativePath().empty() || GroundPack->Damaged()) return;
  missingHere = kMapPack + B5("中沒有") + entryName + B5("...請下載更新");
  // A name seen before still sets missingHere but isn't queued again.
  if (!missingNoted.insert(entryName).second) return;
  missingPending.push_back(missingHere);
}

void NoteMapFound() {
  std::lock_guard lock(missingMutex);
  missingHere.clear();
}

}  // namespace

std::vector<std::string> TakeMissingMaps() {
  std::lock_guard lock(missingMutex);
  // Hands over the queue and empties it in one step under the lock, so each text is delivered
  // once.
  return std::exchange(missingPending, {});
}

std::string MissingMapHere() {
  std::lock_guard lock(missingMutex);
  return missingHere;
}

std::string ExtractFileName(std::string_view Path) {
  size_t start = 0;
  for (size_t i = 0; i < Path.size(); ++i) {
    const auto c = static_cast<unsigned char>(Path[i]);
    // A Big5 trail byte can equal the backslash, 0x5C, and would cut the name inside a character
    // if it were tested.
    if (c >= 0x81) {
      ++i;  // the trail byte of a Big5 character
    } else if (c == '\\' || c == '/' || c == ':') {
      start = i + 1;
    }
  }
  return std::string(Path.substr(std::min(start, Path.size())));
}

TMap::TMap(std::string BaseDir) : BaseDir(std::move(BaseDir)) {
  Clear();
  LayerPictures.fill(-1);
  ReservedA = 300;
  ReservedB = 300;
  SatelliteMap = 0;
  Cells.fill(0);
}

TMap::~TMap() {
  if (!Se_CachePicDB) return;
  // Looked up by name: another map's load may have moved or freed the indices kept here.
  for (int i = 1; i <= LayerCount; ++i) {
    const int index = Se_CachePicDB->FindJpg(std::to_string(Layers[i].PictureNo));
    if (index >= 0) Se_CachePicDB->ReleaseJpg(index);
  }
}

// The view origin, ambient colour, SatelliteMap, ReservedA and ReservedB aren't reset in this
// body, so a load that stops early can leave the former map's values in them.
void TMap::Clear() {
  LayerCount = 0;
  BlockAllCells();
  AreaCount = 0;
  ClearGroundObjects();
  MapWidth = MapHeight = 0;
  Columns = Rows = 0;
  Records.clear();
  ReservedByte = 0;
  CentreOffsetX = CentreOffsetY = 0;
  MapName.clear();
  MapStamp = 0;
  ReservedTail.fill(0);
}

void TMap::AddLayer(uint16_t X, uint16_t Y, uint16_t PictureNo) {
  if (LayerCount >= kMaxLayers) return;
  ++LayerCount;
  // The first layer goes to 0, 0 whatever place the file gives it.
  Layers[LayerCount] = LayerCount == 1 ? rMapLayer{0, 0, PictureNo} : rMapLayer{X, Y, PictureNo};
}

void TMap::AddGroundObject(const rGroundObjectRecord& Record) {
  if (GroundObjects.size() >= kMaxGroundObjects) return;
  GroundObjects.push_back(Record);
}

void TMap::ClearGroundObjects() {
  // The list's size tells which slots are in use, so they must be reset before it is emptied.
  for (size_t i = GroundObjects.size(); i >= 1; --i) GroundObjectSlots[i].ResetAnimation();
  GroundObjects.clear();
}

// After the whole file: the objects take the map's colour, which comes last.
void TMap::LoadGroundObjects() {
  const uint32_t colour = AmbientColourValue();
  for (size_t i = 1; i <= GroundObjects.size(); ++i) {
    const rGroundObjectRecord& r = GroundObjects[i - 1];
    TGroundObj& o = GroundObjectSlots[i];
    o.PickIndex = static_cast<int32_t>(1904 + i);
    o.LoadWem(BaseDir + "\\DATA\\" + std::to_string(r.AnimationNo) + ".wem", colour);
    // Place and visibility are set even if the record failed to load; Drawable() still keeps an
    // object without a picture from being painted.
    o.Left = r.X;
    o.Top = r.Y;
    o.Visible = true;
  }
}

void TMap::ReleaseGroundObjectPictures() {
  for (size_t i = 1; i <= GroundObjects.size(); ++i) GroundObjectSlots[i].ReleasePicture();
}

TGroundObj* TMap::GroundObject(int Slot) {
  return Slot >= 1 && Slot <= GroundObjectCount() ? &GroundObjectSlots[size_t(Slot)] : nullptr;
}

void TMap::PaintGroundObject(int Slot) {
  TGroundObj* o = GroundObject(Slot);
  if (!o || !figure_services::BackBuffer) return;
  o->Paint(*figure_services::BackBuffer, CentreOffsetX, CentreOffsetY, platform::timeGetTime());
}

// Paints the objects whose layer lies from First to Last, both included, in the order of the map's
// list.
void TMap::PaintGroundObjects(uint8_t First, uint8_t Last) {
  for (int i = 1; i <= GroundObjectCount(); ++i) {
    const uint8_t layer = GroundObjectSlots[size_t(i)].DrawLayer;
    if (layer >= First && layer <= Last) PaintGroundObject(i);
  }
}

uint32_t TMap::AmbientColourValue() const {
  // The bytes 16, 32, 48 become 0x102030.
  return uint32_t(AmbientColour[0]) << 16 | uint32_t(AmbientColour[1]) << 8 | AmbientColour[2];
}

void TMap::LoadMap(const std::string& FileName, bool KeepPictures) {
  Clear();
  const std::string entryName = ExtractFileName(FileName);
  std::vector<uint8_t> bytes;
  if (ReadMapEntry(entryName, bytes)) {
    NoteMapFound();
    ParseMap(entryName, bytes);
  } else {
    ReportMissingMap(entryName);
  }
  // After a failed read the lists are empty and this does nothing, but the next call still frees
  // the old layer pictures unless KeepPictures is set.
  LoadGroundObjects();
  RegisterLayerPictures(KeepPictures);
}

bool TMap::ReadMapEntry(const std::string& entryName, std::vector<uint8_t>& bytes) const {
  const rWmgEntry* entry = GroundPack ? GroundPack->FindEntry(entryName) : nullptr;
  if (!entry) {
    Memo1.Add(entryName + ": not in the map pack");
    return false;
  }
  const auto path = platform::ResolveExisting(BaseDir, kMapPack);
  if (!path) return false;
  std::ifstream in(*path, std::ios::binary);
  bytes.resize(entry->Size);
  in.seekg(entry->Offset);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A short read keeps just the bytes that arrived, so ParseMap uses the fields that are there and
  // notes the early end.
  bytes.resize(in ? bytes.size() : static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
  return true;
}

void TMap::ParseMap(const std::string& entryName, const std::vector<uint8_t>& bytes) {
  TEntryReader r(bytes);
  auto endsEarly = [&] {
    if (r.Failed()) Memo1.Add(entryName + ": map ends before its last field");
    return r.Failed();
  };
  // Unlike an early end, which keeps the fields read so far, a refusal empties the whole map.
  auto refuse = [&](const std::string& why) {
    Memo1.Add(entryName + ": " + why + ", map refused");
    Clear();
  };

  const uint32_t width = r.U32(), height = r.U32();
  if (endsEarly()) return;
  MapWidth = static_cast<int32_t>(width);
  MapHeight = static_cast<int32_t>(height);
  CentreOffsetX = CentreOffset(ScreenWidth, MapWidth);
  CentreOffsetY = CentreOffset(ScreenHeight, MapHeight);

  const int layers = r.U8();
  for (int i = 0; i < layers; ++i) {
    // Declarators are initialised from left to right, so the fields are taken in file order:
    // picture number, then x, then y.
    const uint16_t no = r.U16(), x = r.U16(), y = r.U16();
    if (endsEarly()) return;
    AddLayer(x, y, no);
  }

  const uint16_t columns = r.U16(), rows = r.U16();
  if (endsEarly()) return;
  // Checked before the copy below, which would otherwise write past its column or past Cells.
  if (columns > kMaxCells || rows > kMaxCells) return refuse("grid larger than 250 x 250");
  Columns = columns;
  Rows = rows;
  for (int c = 1; c <= columns; ++c) {
    // The file holds the grid column by column. Row 1 of column c lands at c * kGridStride + 1,
    // leaving index 0 of each column unused.
    if (!r.Bytes(&Cells[static_cast<size_t>(c) * kGridStride + 1], rows)) {
      endsEarly();
      return;
    }
  }

  const uint16_t areas = r.U16();
  if (endsEarly()) return;
  if (areas > kMaxAreas) return refuse("more than 255 sound areas");
  for (int i = 1; i <= areas; ++i) {
    rMapArea a;
    a.CentreColumn = r.U16();
    a.CentreRow = r.U16();
    a.SoundNo = r.U8();
    a.HalfSize = r.U8();
    if (endsEarly()) return;
    Areas[i] = a;
    // Counted only once the area is complete, so AreaAt never sees a half-read one.
    AreaCount = static_cast<uint16_t>(i);
  }

  const uint16_t objects = r.U16();
  for (int i = 0; i < objects && !r.Failed(); ++i) {
    rGroundObjectRecord o;
    o.AnimationNo = r.U32();
    o.X = r.U16();
    o.Y = r.U16();
    // Records beyond the limit are still read, though AddGroundObject drops them, because the
    // fields after them depend on the read position.
    if (!r.Failed()) AddGroundObject(o);
  }
  if (endsEarly()) return;

  SatelliteMap = r.U8();
  ReservedByte = r.U8();
  const int records = r.U8();
  for (int i = 0; i < records && !r.Failed(); ++i) {
    std::array<uint8_t, 9> record{};
    if (r.Bytes(record.data(), record.size())) Records.push_back(record);
  }
  uint8_t name[21] = {};
  if (r.Bytes(name, sizeof name)) {
    // The first byte is the length, limited to the 20 bytes that follow it.
    MapName.assign(reinterpret_cast<const char*>(name + 1), std::min<size_t>(name[0], 20));
  }
  // From here each value is stored only if its read succeeded, so a file ending here leaves the
  // remaining ones as they were.
  const uint32_t a = r.U32(), b = r.U32();
  if (!r.Failed()) {
    ReservedA = a;
    ReservedB = b;
  }
  std::array<uint8_t, 3> colour{};
  if (r.Bytes(colour.data(), colour.size())) AmbientColour = colour;
  const uint16_t stamp = r.U16();
  if (!r.Failed()) MapStamp = stamp;
  r.Bytes(ReservedTail.data(), ReservedTail.size());
  endsEarly();
}

void TMap::RegisterLayerPictures(bool KeepPictures) {
  LayerPictures.fill(-1);
  if (!Se_CachePicDB) return;
  if (!KeepPictures) Se_CachePicDB->FreeAllJpgs();
  for (int i = 1; i <= LayerCount; ++i) {
    const std::string name = std::to_string(Layers[i].PictureNo);
    Se_CachePicDB->LoadFromArchive(name, 1);
    // Looked up after loading, since the index exists only then. DrawJpg later uses these indexes,
    // so freeing pictures elsewhere makes them stale.
    LayerPictures[i] = Se_CachePicDB->FindJpg(name);
  }
}

void TMap::EnterMapNumber(int32_t MapNo, int32_t X, int32_t Y) {
  if (map_seams::Shell.StopMusic) map_seams::Shell.StopMusic();
  // Must come before LoadMap, whose Clear empties the list this loop counts by. Centring comes
  // last because it needs the new map's size.
  ReleaseGroundObjectPictures();
  LoadMap(BaseDir + "\\DATA\\" + std::to_string(MapNo) + ".Map", false);
  CentreViewOn(X, Y);
}

void TMap::SetViewOrigin(int32_t X, int32_t Y) {
  ViewX = X;
  ViewY = Y;
}

void TMap::CentreViewOn(int32_t X, int32_t Y) {
  ViewX = CentreView(X, ScreenWidth / 2, MapWidth, ScreenWidth);
  ViewY = CentreView(Y, ScreenHeight / 2, MapHeight, ScreenHeight);
}

int32_t TMap::ColumnAt(int32_t X) const {
  return CeilCell(X - CentreOffsetX);
}

int32_t TMap::RowAt(int32_t Y) const {
  return CeilCell(Y - CentreOffsetY);
}

uint8_t TMap::CellAt(int32_t X, int32_t Y) const {
  const int32_t column = ColumnAt(X), row = RowAt(Y);
  // The test uses the array's limits, not Columns and Rows, so a cell beyond a smaller map's grid
  // returns what Clear left there.
  if (column < 1 || column > kMaxCells || row < 1 || row > kMaxCells) return 0;
  return Cells[static_cast<size_t>(column) * kGridStride + row];
}

int TMap::AreaAt(int32_t Column, int32_t Row) const {
  // The centre offset is taken off here, so callers pass cells that still include it.
  Column -= CentreOffsetX / kCellPixels;
  Row -= CentreOffsetY / kCellPixels;
  for (int i = 1; i <= AreaCount; ++i) {
    const rMapArea& a = Areas[i];
    // A HalfSize of 2 around column 10 covers columns 8 to 12. Where areas overlap, the lowest
    // number wins.
    if (Column >= a.CentreColumn - a.HalfSize && Column <= a.CentreColumn + a.HalfSize &&
        Row >= a.CentreRow - a.HalfSize && Row <= a.CentreRow + a.HalfSize)
      return i;
  }
  return 0;
}

void TMap::Draw() {
  if (map_seams::MiniGames.SportIsPlaying && map_seams::MiniGames.SportIsPlaying()) return;
  if (!Se_CachePicDB) return;
  const uint32_t developer = map_seams::Shell.DeveloperColour ? map_seams::Shell.DeveloperColour() : 0;
  // A developer colour of 0 means none is set. It tints the layers only, as ground objects took
  // the map's colour when they were loaded.
  const uint32_t colour = developer != 0 ? developer : AmbientColourValue();
  for (int i = 1; i <= LayerCount; ++i) {
    Se_CachePicDB->DrawJpg(LayerPictures[i], Layers[i].X - ViewX + CentreOffsetX,
                           Layers[i].Y - ViewY + CentreOffsetY, colour);
  }
  // Paint and SortLine use the view stored in each object, so Draw has to run before them in a
  // frame or they work with the previous view.
  for (size_t i = 1; i <= GroundObjects.size(); ++i) GroundObjectSlots[i].SetView(ViewX, ViewY);
}
