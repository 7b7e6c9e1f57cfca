/*
 * Turns JSON map sources into map records and packs named blobs into two container layouts.
 * ParseMapJson fills a MapSource, using CellsFromRows for the grid, and EncodeMap flattens it into
 * bytes that a caller can wrap in an Entry. Numbers go through the Put helpers, which append
 * little-endian bytes, so the order of the calls is the file layout.
 */
#include "MapPackWriter.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace mappack {
namespace {

void Put8(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
}
void Put16(std::vector<uint8_t>& out, uint32_t v) {
  Put8(out, v & 0xFF);
  Put8(out, (v >> 8) & 0xFF);
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
// A short string of the given capacity: length byte, then capacity bytes.
void PutShortString(std::vector<uint8_t>& out, const std::string& text, size_t capacity) {
  // Longer text is cut to the capacity and shorter text is padded with zeros, so the field takes
  // capacity + 1 bytes whatever the text. The fixed record sizes below depend on this.
  const size_t n = std::min(text.size(), capacity);
  Put8(out, static_cast<uint32_t>(n));
  for (size_t i = 0; i < capacity; ++i) Put8(out, i < n ? static_cast<uint8_t>(text[i]) : 0);
}

}  // namespace

std::vector<uint8_t> EncodeMap(const MapSource& map) {
  std::vector<uint8_t> out;
  Put32(out, map.Width);
  Put32(out, map.Height);
  // The count is stored in one byte, so a map can describe at most 255 layers.
  Put8(out, static_cast<uint32_t>(map.Layers.size()));
  for (const Layer& l : map.Layers) {
    Put16(out, l.Picture);
    Put16(out, l.X);
    Put16(out, l.Y);
  }
  Put16(out, map.Columns);
  Put16(out, map.Rows);
  // The cells carry no length of their own; Columns and Rows just before them give it. Cells must
  // therefore hold exactly Columns * Rows bytes, or everything after it shifts.
  out.insert(out.end(), map.Cells.begin(), map.Cells.end());
  Put16(out, static_cast<uint32_t>(map.Areas.size()));
  for (const Area& a : map.Areas) {
    Put16(out, a.CentreColumn);
    Put16(out, a.CentreRow);
    Put8(out, a.Sound);
    Put8(out, a.HalfSize);
  }
  Put16(out, static_cast<uint32_t>(map.GroundObjects.size()));
  for (const GroundObject& g : map.GroundObjects) {
    Put32(out, g.Animation);
    Put16(out, g.X);
    Put16(out, g.Y);
  }
  Put8(out, map.Satellite);
  Put8(out, 0);  // reserved
  Put8(out, 0);  // no nine-byte records
  PutShortString(out, map.Name, 20);
  Put32(out, 300);
  Put32(out, 300);
  for (uint8_t c : map.Colour) Put8(out, c);
  Put16(out, map.Stamp);
  for (int i = 0; i < 7; ++i) Put8(out, 0);
  return out;
}

// Data goes straight to the output while the directory grows beside it, so the output size before
// each append is that entry's offset. Entries of 100 and 50 bytes get offsets 0 and 100; the
// directory then starts at 150 and takes 2 * 29 bytes, with the count at 208. Having the count
// last lets a reader find the directory from the end.
std::vector<uint8_t> EncodePack(const std::vector<Entry>& entries) {
  std::vector<uint8_t> out, directory;
  for (const Entry& e : entries) {
    PutShortString(directory, e.Name, 20);
    Put32(directory, static_cast<uint32_t>(out.size()));
    Put32(directory, static_cast<uint32_t>(e.Data.size()));
    out.insert(out.end(), e.Data.begin(), e.Data.end());
  }
  out.insert(out.end(), directory.begin(), directory.end());
  Put16(out, static_cast<uint32_t>(entries.size()));
  return out;
}

std::vector<uint8_t> EncodePictureArchive(const std::vector<Entry>& entries) {
  std::vector<uint8_t> out;
  Put16(out, static_cast<uint32_t>(entries.size()));
  // Here the directory comes first, so the offsets are worked out before any data is written. A
  // record is 24 + 4 + 4 = 32 bytes: with two entries the first starts at 2 + 64 = 66, and if it
  // holds 100 bytes the second starts at 166.
  uint32_t offset = static_cast<uint32_t>(2 + 32 * entries.size());
  for (const Entry& e : entries) {
    PutShortString(out, e.Name, 23);
    Put32(out, offset);
    Put32(out, static_cast<uint32_t>(e.Data.size()));
    offset += static_cast<uint32_t>(e.Data.size());
  }
  // This must follow the same order as the loop above, which fixed the offsets.
  for (const Entry& e : entries) out.insert(out.end(), e.Data.begin(), e.Data.end());
  return out;
}

std::vector<uint8_t> CellsFromRows(const std::vector<std::string>& rows, uint16_t& columns,
                                   uint16_t& rowCount) {
  size_t width = 0;
  for (const std::string& r : rows) width = std::max(width, r.size());
  columns = static_cast<uint16_t>(width);
  rowCount = static_cast<uint16_t>(rows.size());
  std::vector<uint8_t> cells(width * rows.size(), 1);
  for (size_t row = 0; row < rows.size(); ++row) {
    for (size_t col = 0; col < rows[row].size(); ++col) {
      const char c = rows[row][col];
      if (c < '0' || c > '9')
        throw std::runtime_error("grid row " + std::to_string(row + 1) + ": not a digit");
      // Cells run down each column: with 3 rows, column index 2 and row index 1 land at 2 * 3 + 1
      // = 7.
      cells[col * rows.size() + row] = static_cast<uint8_t>(c - '0');
    }
  }
  return cells;
}

MapSource ParseMapJson(const std::string& text, const std::string& baseFolder,
                       std::vector<std::pair<uint16_t, std::string>>& pictures) {
  const nlohmann::json j = nlohmann::json::parse(text);
  MapSource m;
  m.Width = j.at("width").get<uint32_t>();
  m.Height = j.at("height").get<uint32_t>();
  // Keys read with at() are required and throw when absent; those read with value() fall back to a
  // default.
  for (const auto& l : j.value("layers", nlohmann::json::array())) {
    Layer layer{l.at("picture").get<uint16_t>(), l.value("x", uint16_t{0}), l.value("y", uint16_t{0})};
    m.Layers.push_back(layer);
    // A layer without a file still goes into the map but adds no picture.
    if (l.contains("file"))
      pictures.emplace_back(layer.Picture, baseFolder + l.at("file").get<std::string>());
  }
  m.Cells = CellsFromRows(j.at("grid").get<std::vector<std::string>>(), m.Columns, m.Rows);
  if (m.Columns > 250 || m.Rows > 250) throw std::runtime_error("grid larger than 250 x 250");
  for (const auto& a : j.value("areas", nlohmann::json::array())) {
    m.Areas.push_back({a.at("column").get<uint16_t>(), a.at("row").get<uint16_t>(),
                       a.at("sound").get<uint8_t>(), a.at("half").get<uint8_t>()});
  }
  for (const auto& g : j.value("groundObjects", nlohmann::json::array())) {
    m.GroundObjects.push_back(
        {g.at("animation").get<uint32_t>(), g.at("x").get<uint16_t>(), g.at("y").get<uint16_t>()});
  }
  m.Satellite = j.value("satellite", uint8_t{0});
  m.Name = j.value("name", std::string());
  if (j.contains("colour")) {
    const auto c = j.at("colour").get<std::vector<uint8_t>>();
    // The target array holds three bytes, so the length is checked before the copy.
    if (c.size() != 3) throw std::runtime_error("colour needs three values: red, green, blue");
    std::copy(c.begin(), c.end(), m.Colour.begin());
  }
  m.Stamp = j.value("stamp", uint16_t{0});
  return m;
}

}  // namespace mappack
