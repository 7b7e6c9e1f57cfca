#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "render/Surface16.h"

class TMap;

// A ground object as the minimap stamps it: its first frame's converted pixels and where it stands.
struct rMinimapObject {
  std::string PictureName;
  const uint16_t* Pixels = nullptr;  // Width x FrameHeight, 5-6-5
  int32_t Width = 0, FrameHeight = 0;
  int32_t Left = 0, Top = 0;  // map pixels
  bool Shadow = false;
  uint8_t Level = 255;  // 255 keyed, else additive at this level
  int32_t Slot = 0;     // the map's ground-object slot
};

struct TSmallMapHooks {
  // The filled ground objects of a map with converted pixels.
  std::function<std::vector<rMinimapObject>(const TMap& Map)> GroundObjects;
};
inline TSmallMapHooks SmallMapHooks;

// One map layer's part of the image: where it lands and which of its 64 x 64 tiles are drawn.
struct TMapInfo {
  std::string Name;
  int Jpg = -1;  // -1: the picture is missing and the layer stays empty
  int32_t X = 0, Y = 0;
  uint16_t Columns = 0, Rows = 0;
  uint8_t LayerComplete = 0;
  std::vector<uint8_t> TileDone;  // [column * Rows + row]
};

// The scaled picture of a whole map (1:4 or 1:8), built from its JPEG layers and ground objects
// and kept in a cache file per scene and scale under "public\Map\".
class TSe_SmallMap {
 public:
  static constexpr int32_t kWorldScene = 11000;

  // Root: the program folder; the view size of the window that shows the image.
  explicit TSe_SmallMap(std::string Root_, int32_t ViewWidth = 544, int32_t ViewHeight = 328);

  void SetMap(const TMap* Map);
  // False when decoding failed (the window hides).
  bool Build();
  void Draw(rSurface16& Target, int32_t SrcLeft, int32_t SrcTop, int32_t ScreenX, int32_t ScreenY,
            int32_t Width, int32_t Height);
  void Clear(bool KeepSceneNo);
  // The army battle's five posts, stamped again each frame: their pictures follow the owning side.
  void DrawBattleObjects();
  bool LoadCache();
  bool SaveCache();
  // The cache file below the program folder for the current scene and scale, empty for other scales.
  std::string CacheFileName() const;
  static bool IsHiddenOnMinimap(std::string_view PictureName);
  // Parses a cache file's bytes into the layers and the image; false (progress reset) on any fault.
  bool ReadCache(const std::vector<uint8_t>& Bytes);
  std::string WriteCache() const;

  std::vector<uint16_t> Image;  // ImageWidth x ImageHeight, then 16 spare bytes
  int32_t ImageWidth = 0, ImageHeight = 0;
  int32_t LastLeft = 0, LastTop = 0;
  int32_t ScaledWidth = 0, ScaledHeight = 0;
  bool Widened = false;
  std::vector<TMapInfo> Layers;
  const TMap* ShownMap = nullptr;
  uint8_t Scale = 4;
  int32_t ImageOffsetX = 0, ImageOffsetY = 0;
  int32_t ShownSceneNo = 0;
  uint8_t ObjectsStamped = 0;
  uint8_t CacheLoaded = 0;
  int32_t WorldScene = kWorldScene;
  bool WorldMapShown = false;
  int32_t ViewWidth, ViewHeight;
  std::string Root;  // the program folder

 private:
  void SetImageSize(int32_t MapWidth, int32_t MapHeight);
  void ResetProgress();
  void StampObjects();
  // ShadowLevel: the blend of a shadow's pixels; Keyed: copy keyed whatever the object's level.
  void StampObject(const rMinimapObject& Object, uint8_t ShadowLevel, bool Keyed);
  size_t ImageBytes() const { return size_t(ImageWidth) * size_t(ImageHeight) * 2 + 16; }
};
