#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct rSurface16;

// An animated decoration on the map: a ".wem" record of the animation pack names a bmp picture
// with its frames one below the other, the frame delay, the blend and the drawing layer. The
// picture is converted once, with the map's colour added, so painting is a plain clipped copy.
class TGroundObj {
 public:
  static constexpr size_t kRecordSize = 22;
  static constexpr uint16_t kShadowLevel = 96;

  // Fills the object from the record named by Path's file-name part in the animation pack
  // (WemPack); Colour is the map's ambient colour as 0x00RRGGBB. A missing or refused record
  // leaves the object without a picture.
  bool LoadWem(const std::string& Path, uint32_t Colour);
  // The same from the record's bytes; a short record or a frame count of 0 is refused.
  bool LoadWemRecord(const uint8_t* Record, size_t Size, uint32_t Colour);
  // Looks Name + ".bmp" up in the picture store's bmp archives (the last registered first) and
  // converts it; the frame layout stays as it was.
  void LoadPicture(const std::string& Name, uint32_t Colour);
  // Converts a bmp file's bytes; false (pixels freed) when they are no picture.
  bool LoadPictureBytes(const std::vector<uint8_t>& Bmp, uint32_t Colour);
  void SetView(int32_t ViewX, int32_t ViewY) {
    this->ViewX = ViewX;
    this->ViewY = ViewY;
  }
  // Draws the current frame at its place less the view origin plus (OffsetX, OffsetY), then
  // advances the animation when its delay has passed at Stamp (multimedia time).
  void Paint(rSurface16& Target, int32_t OffsetX, int32_t OffsetY, uint32_t Stamp);
  void ResetAnimation();
  void ReleasePicture();
  // The packed near-black that a black picture pixel becomes on a map of Colour.
  static uint16_t ComputeShadowColour(uint32_t Colour);

  bool Drawable() const { return Visible && Loaded && FrameHeight > 0 && FrameWidth > 0; }
  // Layer 3 objects are sorted among the figures by this line (screen y).
  int32_t SortLine() const { return Top - ViewY + SortDepth; }

  int32_t PickIndex = 0;
  int32_t Left = 0, Top = 0;  // map pixels
  int32_t Width = 0, Height = 0;
  bool Visible = false;
  std::string PictureName;
  std::vector<uint16_t> Pixels;
  int32_t PictureWidth = 0, PictureHeight = 0;
  bool Loaded = false;
  uint8_t FrameCount = 1;
  uint8_t Frame = 0;
  uint16_t FrameDelay = 0;
  uint32_t LastChange = 0;
  int32_t FrameHeight = 0, FrameWidth = 0;
  uint8_t DrawLevel = 255;  // 255 keyed copy, else additive at this level
  uint8_t DrawLayer = 0;    // 0..2 before the figures, 3 among them, 4.. after them
  int32_t SortDepth = 0;    // pixels
  uint8_t ShadowFlag = 0;
  uint16_t ShadowColour = 1;
  int32_t ViewX = 0, ViewY = 0;
};
