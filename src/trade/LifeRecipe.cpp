/*
 * Decodes fixed-size little-endian recipe records into rLifeRecipe and cuts Big5 names into two
 * lines.
 */
#include "trade/LifeRecipe.h"

#include <utility>

namespace {

uint16_t U16(std::string_view r, size_t at) {
  return uint16_t(uint8_t(r[at]) | uint8_t(r[at + 1]) << 8);
}

}  // namespace

rLifeRecipe rLifeRecipe::FromBytes(std::string_view r) {
  rLifeRecipe out;
  if (r.size() < kSize) return out;
  out.NoStudy = uint8_t(r[0]);
  out.Price = int32_t(uint32_t(U16(r, 1)) | uint32_t(U16(r, 3)) << 16);
  out.Product = U16(r, 5);
  out.ProductCount = uint8_t(r[7]);
  // Each entry takes three bytes, id then count: entry 0 starts at 11 and entry 7 at 32, ending
  // just before LifeSkillId at 35.
  for (int k = 0; k < kMaterials; ++k) {
    const size_t at = 11 + 3 * size_t(k);
    out.Materials[size_t(k)] = {U16(r, at), uint8_t(r[at + 2])};
  }
  out.LifeSkillId = U16(r, 35);
  out.RecipeNo = U16(r, 37);
  out.RequiredLevel = uint8_t(r[39]);
  return out;
}

int rLifeRecipe::MaterialCount() const {
  int n = 0;
  while (n < kMaterials && Materials[size_t(n)].ThingId != 0) ++n;
  return n;
}

std::pair<std::string, std::string> SplitName(const std::string& Big5, size_t Width) {
  if (Big5.size() <= Width) return {Big5, {}};
  size_t cut = 0;
  // Steps over whole characters: six bytes holding three two-byte characters with Width 5 are cut
  // at 4, because the next step would reach 6.
  while (cut < Big5.size()) {
    const size_t next = cut + (uint8_t(Big5[cut]) >= 0x80 ? 2 : 1);
    if (next > Width) break;
    cut = next;
  }
  return {Big5.substr(0, cut), Big5.substr(cut)};
}
