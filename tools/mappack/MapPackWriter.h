#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Writes the client's map data: .Map entries, MMG packs (entry data, a directory of 29-byte
// entries, a trailing u16 count) and JPEG picture archives (.Jmg) for the map layers.
namespace mappack {

struct Layer {
  uint16_t Picture = 0;
  uint16_t X = 0;
  uint16_t Y = 0;
};

struct Area {
  uint16_t CentreColumn = 0;
  uint16_t CentreRow = 0;
  uint8_t Sound = 0;
  uint8_t HalfSize = 0;
};

struct GroundObject {
  uint32_t Animation = 0;
  uint16_t X = 0;
  uint16_t Y = 0;
};

struct MapSource {
  uint32_t Width = 0;
  uint32_t Height = 0;
  std::vector<Layer> Layers;
  uint16_t Columns = 0;
  uint16_t Rows = 0;
  std::vector<uint8_t> Cells;  // column by column: column 1 rows 1..R, then column 2, ...
  std::vector<Area> Areas;
  std::vector<GroundObject> GroundObjects;
  uint8_t Satellite = 0;
  std::string Name;  // at most 20 bytes are stored
  std::array<uint8_t, 3> Colour{};
  uint16_t Stamp = 0;
};

struct Entry {
  std::string Name;
  std::vector<uint8_t> Data;
};

std::vector<uint8_t> EncodeMap(const MapSource& map);
std::vector<uint8_t> EncodePack(const std::vector<Entry>& entries);
// Entry names carry their extension ("1201.jpg").
std::vector<uint8_t> EncodePictureArchive(const std::vector<Entry>& entries);

// Cells from text rows of digits, one string per row, one digit per column; short rows are
// padded with 1 (obstacle). Columns is the longest row's length.
std::vector<uint8_t> CellsFromRows(const std::vector<std::string>& rows, uint16_t& columns,
                                   uint16_t& rowCount);

// Reads a map source from JSON text (see tools/mappack/README.md); pictures maps each layer's
// picture number to the JPEG file named in the source, resolved against baseFolder. Throws
// std::runtime_error with a readable message on a bad source.
MapSource ParseMapJson(const std::string& text, const std::string& baseFolder,
                       std::vector<std::pair<uint16_t, std::string>>& pictures);

}  // namespace mappack
