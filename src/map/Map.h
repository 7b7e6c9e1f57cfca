#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "map/GroundObj.h"
#include "map/MapCells.h"

// One picture layer: a JPEG picture named by its number, top-left corner at (X, Y) in map pixels.
struct rMapLayer {
  uint16_t X = 0;
  uint16_t Y = 0;
  uint16_t PictureNo = 0;
};

// A sound area: the square of half-size cells around a centre cell.
struct rMapArea {
  uint16_t CentreColumn = 0;
  uint16_t CentreRow = 0;
  uint8_t SoundNo = 0;
  uint8_t HalfSize = 0;
};

// A ground object as the map file lists it: an animation placed at a map point.
struct rGroundObjectRecord {
  uint32_t AnimationNo = 0;
  uint16_t X = 0;
  uint16_t Y = 0;
};

// The map of a scene: its size, picture layers, attribute grid, sound areas, ground objects and
// ambient colour, loaded from the map pack, drawn at a view origin and asked about cells.
// Figure-frame points are map pixels plus the centring offset of a map smaller than the screen.
class TMap {
 public:
  static constexpr int kMaxLayers = 20;
  static constexpr int kMaxAreas = 255;
  static constexpr int kMaxGroundObjects = 255;
  static constexpr int kCellPixels = 20;

  // BaseDir is the program folder, under which "Data\Ground.MMG" is opened for every load.
  explicit TMap(std::string BaseDir);
  ~TMap();
  TMap(const TMap&) = delete;
  TMap& operator=(const TMap&) = delete;

  // Loads the map entry named by FileName's file-name part; KeepPictures false first frees the
  // decoded JPEG pictures of the previous map.
  void LoadMap(const std::string& FileName, bool KeepPictures);
  void EnterMapNumber(int32_t MapNo, int32_t X, int32_t Y);
  void SetViewOrigin(int32_t X, int32_t Y);
  void CentreViewOn(int32_t X, int32_t Y);
  uint8_t CellAt(int32_t X, int32_t Y) const;
  // The attribute column and row of a map point; a point on a cell border belongs to the cell
  // before it.
  int32_t ColumnAt(int32_t X) const;
  int32_t RowAt(int32_t Y) const;
  int AreaAt(int32_t Column, int32_t Row) const;
  void Draw();
  // The objects keep their own converted pixels, so nothing of the picture store is looked up.
  void ReloadGroundObjectPictures() {}
  void ReleaseGroundObjectPictures();

  void Clear();
  void AddLayer(uint16_t X, uint16_t Y, uint16_t PictureNo);
  void AddGroundObject(const rGroundObjectRecord& Record);
  void ClearLayers() { LayerCount = 0; }
  void ClearAreas() { AreaCount = 0; }
  void ClearGroundObjects();
  void BlockAllCells() { Cells.fill(kCellObstacle); }

  // The ambient colour as 0x00RRGGBB.
  uint32_t AmbientColourValue() const;
  uint16_t GroundObjectCount() const { return static_cast<uint16_t>(GroundObjects.size()); }
  // The ground object of slot 1..GroundObjectCount, null outside.
  TGroundObj* GroundObject(int Slot);
  // Draws the visible ground objects whose layer lies in First..Last, in slot order.
  void PaintGroundObjects(uint8_t First, uint8_t Last);
  void PaintGroundObject(int Slot);
  // The cell byte through the one bounded accessor.
  uint8_t Cell(int Column, int Row) const { return GridCell(Cells, Column, Row); }

  std::string BaseDir;
  int32_t ViewX = 0;
  int32_t ViewY = 0;
  int32_t CentreOffsetX = 0;
  int32_t CentreOffsetY = 0;
  int32_t MapWidth = 0;
  int32_t MapHeight = 0;
  std::array<rMapLayer, kMaxLayers + 1> Layers{};  // 1-based
  uint8_t LayerCount = 0;
  std::array<int, kMaxLayers + 1> LayerPictures{};
  TMapCells Cells{};
  uint16_t Columns = 0;
  uint16_t Rows = 0;
  std::array<rMapArea, kMaxAreas + 1> Areas{};  // 1-based
  uint16_t AreaCount = 0;
  std::vector<rGroundObjectRecord> GroundObjects;
  // The ground-object widgets, slot i with pick index 1904 + i (slot 0 unused).
  std::array<TGroundObj, kMaxGroundObjects + 2> GroundObjectSlots;
  std::string MapName;
  uint8_t SatelliteMap = 0;
  uint8_t ReservedByte = 0;
  std::vector<std::array<uint8_t, 9>> Records;
  uint32_t ReservedA = 300;
  uint32_t ReservedB = 300;
  std::array<uint8_t, 3> AmbientColour{};  // red, green, blue
  uint16_t MapStamp = 0;
  std::array<uint8_t, 7> ReservedTail{};

 private:
  bool ReadMapEntry(const std::string& entryName, std::vector<uint8_t>& bytes) const;
  void ParseMap(const std::string& entryName, const std::vector<uint8_t>& bytes);
  void RegisterLayerPictures(bool KeepPictures);
  void LoadGroundObjects();
};

// The file-name part of a Windows or native path; a Big5 trail byte is never taken for '\'.
std::string ExtractFileName(std::string_view Path);
// The texts naming maps the pack lacks, each once per run, found since the last call (any thread).
std::vector<std::string> TakeMissingMaps();
// The text naming the map loaded last while the pack lacks it; "" for a map the pack holds.
std::string MissingMapHere();

// The world map, created empty at start-up and anew at each return to the login state.
inline std::unique_ptr<TMap> Map;
