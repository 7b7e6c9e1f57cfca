/*
 * Fills two colour tables from bitmap palettes at construction and then answers colour queries
 * from them. Load takes the sets in order; LoadSet finds the file and has ReadBmpPalette extract
 * its entries. In a loaded set, row 0 holds only the green slot and palette colours start at row
 * 1.
 */
#include "render/EffRGB.h"

#include <vector>

#include "platform/FileRead.h"
#include "platform/Paths.h"
#include "runtime/MemoLines.h"

namespace {

uint32_t ReadU32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

constexpr size_t kMaxPaletteFile = 4u << 20;

// The palette entries of a palettised BMP, as stored (blue, green, red, flags); empty when the file
// is not a readable bitmap with a palette.
std::vector<uint32_t> ReadBmpPalette(const std::string& path) {
  const platform::FileContents file = platform::ReadWholeFile(path, kMaxPaletteFile);
  const std::vector<uint8_t>& bytes = file.bytes;
  if (!file.Ok() || bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M') return {};
  const uint32_t infoSize = ReadU32(bytes.data() + 14);
  const uint16_t bitCount = static_cast<uint16_t>(bytes[28] | bytes[29] << 8);
  if (infoSize < 40 || infoSize > bytes.size() - 14 || bitCount == 0 || bitCount > 8) return {};
  // A stored count of 0 means the full palette: 8 bits give 1 << 8 = 256 entries. A larger count
  // is cut to that.
  uint32_t count = ReadU32(bytes.data() + 46);
  if (count == 0 || count > (1u << bitCount)) count = 1u << bitCount;
  const size_t at = 14 + size_t{infoSize};
  std::vector<uint32_t> palette;
  // A file cut short gives only the entries that lie wholly inside it.
  for (uint32_t i = 0; i < count && at + 4 * (size_t{i} + 1) <= bytes.size(); ++i)
    palette.push_back(ReadU32(bytes.data() + at + 4 * i));
  return palette;
}

}  // namespace

TEffRGB::TEffRGB(std::string programFolder) : folder_(std::move(programFolder)) {
  Load();
}

void TEffRGB::Load() {
  // A missing first file ends the loop, so the second is not tried.
  for (int n = 1; n <= 2; ++n)
    if (!LoadSet(n)) return;
}

bool TEffRGB::LoadSet(int n) {
  const std::string name = "menu\\skins2\\default\\EffRGB" + std::to_string(n) + ".bmp";
  const auto path = platform::ResolveExisting(folder_, name);
  if (!path) return false;
  const std::vector<uint32_t> palette = ReadBmpPalette(*path);
  if (palette.empty()) Memo1.Add("Glow colour picture without a palette: " + name);
  auto& set = sets_[n - 1];
  set[0][0] = kPureGreen;
  // Entry 37 lands in row 3, column 5.
  for (size_t i = 0; i < palette.size() && i < 256; ++i) set[1 + i / 16][i % 16] = palette[i];
  return true;
}

uint32_t TEffRGB::Color(uint8_t Set, uint8_t Row, uint8_t Column) const {
  if (Set < 1 || Set > 2 || Row < 1 || Row > 16) return sets_[0][0][0];
  // Column 15 stays 15, but 16 becomes 1 and 30 becomes 0.
  const uint8_t column = Column >= 16 ? Column % 15 : Column;
  return sets_[Set - 1][Row][column];
}
