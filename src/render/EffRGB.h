#pragma once
#include <cstdint>
#include <memory>
#include <string>

// The glow colours of figure sprites: two sets of 16 rows x 16 colours from the palettes of
// EffRGB1.bmp and EffRGB2.bmp of the second skin folder. Entries are 4 bytes (blue, green, red,
// flags) packed little-endian into a word, as a sprite palette entry.
class TEffRGB {
 public:
  explicit TEffRGB(std::string programFolder);

  void Load();
  // The colour of Set 1..2, Row 1..16, Column (16 and above wrap as Column mod 15); anything else
  // gives the reserved pure green, which a sprite palette shows as transparent.
  uint32_t Color(uint8_t Set, uint8_t Row, uint8_t Column) const;

  static constexpr uint32_t kPureGreen = 0x0000FF00;

 private:
  bool LoadSet(int n);

  std::string folder_;
  uint32_t sets_[2][17][16] = {};
};

inline std::unique_ptr<TEffRGB> EffRGB;
