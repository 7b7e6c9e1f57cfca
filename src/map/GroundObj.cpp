/*
 * Builds map decorations from fixed-size records and bmp pictures, then paints and animates them.
 * Loading runs from LoadWem through LoadWemRecord to the picture, and the frame size is worked out
 * last because it depends on the picture's height. Paint relies on that state and steps the frame
 * itself, so an object that isn't painted stands still. ReleasePicture drops the pixels but keeps
 * the frame layout, while ResetAnimation hides the object and clears the layout but keeps the
 * pixels.
 */
#include "map/GroundObj.h"

#include <fstream>

#include "map/CY_WmgData.h"
#include "render/Blend16.h"
#include "render/BmpReader.h"
#include "render/Pixel16.h"
#include "render/Se_CachePicDB.h"
#include "render/Surface16.h"
#include "runtime/FrameChange.h"
#include "runtime/RunTime.h"

namespace {

// The lowest byte comes first: 0x34 0x12 gives 0x1234. At most 4 bytes fit the result.
uint32_t Le(const uint8_t* p, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= uint32_t(p[i]) << (8 * i);
  return v;
}

std::string FileNamePart(const std::string& path) {
  const size_t cut = path.find_last_of("\\/");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

}  // namespace

bool TGroundObj::LoadWem(const std::string& Path, uint32_t Colour) {
  if (!WemPack) return false;
  const rWmgEntry* entry = WemPack->FindEntry(FileNamePart(Path));
  // A shorter entry would make the read below run on into whatever follows it in the pack.
  if (!entry || entry->Size < kRecordSize || WemPack->NativePath().empty()) return false;
  std::ifstream in(WemPack->NativePath(), std::ios::binary);
  uint8_t record[kRecordSize] = {};
  in.seekg(entry->Offset);
  in.read(reinterpret_cast<char*>(record), sizeof record);
  if (!in) return false;
  return LoadWemRecord(record, sizeof record, Colour);
}

bool TGroundObj::LoadWemRecord(const uint8_t* Record, size_t Size, uint32_t Colour) {
  // A record without frames has no frame height: refused.
  if (!Record || Size < kRecordSize || Record[12] == 0) return false;
  PictureName = std::to_string(Le(Record, 4));
  // The limit comes before the multiplication: 100000 * 20 = 2000000 fits 32 bits, while an
  // unchecked field might not.
  SortDepth = static_cast<int32_t>(std::min<uint32_t>(Le(Record + 8, 4), 100000)) * 20;
  FrameCount = Record[12];
  FrameDelay = static_cast<uint16_t>(Le(Record + 13, 2));
  Width = static_cast<int32_t>(Le(Record + 15, 2));
  Height = static_cast<int32_t>(Le(Record + 17, 2));
  DrawLevel = Record[19];
  DrawLayer = Record[20];
  ShadowFlag = Record[21];
  // A random start spreads objects of one kind; a start past the last frame wraps to 0.
  Frame = 1;
  if (FrameCount == 2) Frame = static_cast<uint8_t>(1 + rtl::Random(2));
  if (FrameCount >= 3) Frame = static_cast<uint8_t>(1 + rtl::Random(3));
  if (Frame > FrameCount - 1) Frame = 0;
  if (ShadowFlag) ShadowColour = ComputeShadowColour(Colour);
  LoadPicture(PictureName, Colour);
  if (!Loaded) return false;
  // Valid only after LoadPicture has set PictureHeight. Four frames in 200 rows give 50 each; rows
  // left over by the division are never shown.
  FrameHeight = PictureHeight / FrameCount;
  FrameWidth = PictureWidth;
  return true;
}

void TGroundObj::LoadPicture(const std::string& Name, uint32_t Colour) {
  std::vector<uint8_t> bytes;
  bool found = false;
  if (Se_CachePicDB) {
    TMrgDataList& archives = Se_CachePicDB->BmpArchives;
    for (int i = archives.Count() - 1; i >= 0 && !found; --i)
      if (const TSe_MrgData* a = archives.GetArchive(i)) found = a->FindEntry(Name, bytes);
  }
  if (!found || !LoadPictureBytes(bytes, Colour)) ReleasePicture();
}

bool TGroundObj::LoadPictureBytes(const std::vector<uint8_t>& Bmp, uint32_t Colour) {
  TBmpReader reader;
  if (!reader.Open(Bmp)) {
    ReleasePicture();
    return false;
  }
  Pixels = reader.ToPixels16(Colour);
  PictureWidth = reader.Width();
  PictureHeight = reader.Height();
  // The whole picture's size replaces the Width and Height taken from the record.
  Width = PictureWidth;
  Height = PictureHeight;
  Loaded = true;
  return true;
}

uint16_t TGroundObj::ComputeShadowColour(uint32_t Colour) {
  if ((Colour & 0xFFFFFF) == 0) return 1;
  // Exactly what the conversion makes of a black pixel: blue lifted to 8, then the colour added.
  return PackBmpColor(0, 0, 0, Colour);
}

void TGroundObj::Paint(rSurface16& Target, int32_t OffsetX, int32_t OffsetY, uint32_t Stamp) {
  if (!Drawable() || !Target.Pixels) return;
  const int32_t band = FrameCount > 1 ? Frame : 0;
  // A frame reaching past the picture would read outside Pixels. Clearing Loaded stops further
  // painting until a picture is loaded again.
  if (int64_t{band + 1} * FrameHeight > PictureHeight || FrameWidth > PictureWidth) {
    Loaded = false;
    return;
  }
  const TRect src{0, band * FrameHeight, FrameWidth, band * FrameHeight + FrameHeight};
  const int32_t x = Left - ViewX + OffsetX, y = Top - ViewY + OffsetY;
  const int32_t pitch = PictureWidth * 2;
  if (ShadowFlag)
    CopyRectKeyedShadow16(Target.Width, Target.Height, Target.Pixels, Pixels.data(), Target.Pitch, pitch, x,
                          y, src, ShadowColour, kShadowLevel);
  else if (DrawLevel == 255)
    CopyRectKeyed16(Target.Width, Target.Height, Target.Pixels, Pixels.data(), Target.Pitch, pitch, x, y,
                    src);
  else
    AddRectKeyed16(Target.Width, Target.Height, Target.Pixels, Pixels.data(), Target.Pitch, pitch, x, y, src,
                   DrawLevel);
  if (FrameCount <= 1) return;
  // The unsigned difference survives a wrap of the timer. The frame changes once more than
  // FrameDelay has passed, which is why the next redraw is requested for one millisecond later
  // still.
  if (Stamp - LastChange > FrameDelay) {
    if (Frame == 255) Frame = 0;
    ++Frame;
    LastChange = Stamp;
    if (Frame > FrameCount - 1) Frame = 0;
  }
  frame_change::MarkAt(LastChange + FrameDelay + 1);
}

void TGroundObj::ResetAnimation() {
  Visible = false;
  Frame = 0;
  LastChange = 0;
  FrameCount = 1;
  FrameHeight = FrameWidth = 0;
  ShadowFlag = 0;
  DrawLevel = 255;
  DrawLayer = 0;
  SortDepth = 0;
}

void TGroundObj::ReleasePicture() {
  // clear() alone would keep the memory reserved.
  Pixels.clear();
  Pixels.shrink_to_fit();
  PictureWidth = PictureHeight = 0;
  Loaded = false;
}
