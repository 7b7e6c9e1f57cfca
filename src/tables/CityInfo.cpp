/*
 * Copies the fixed-offset fields of a loaded city table into the shared CityScenes array, which
 * keeps its old contents until BuildCityScenes runs again.
 */
#include "tables/CityInfo.h"

#include <algorithm>

#include "tables/TableRows2.h"

TFCityInfo::TFCityInfo() : TScrambledTable(table_rows::kCityInfo) {}

void BuildCityScenes(const TFCityInfo& Table) {
  CityScenes.fill({});
  const TTableRecords& r = Table.Records;
  const uint32_t cities = std::min<uint32_t>(Table.Count, TFCityInfo::kCities);
  for (uint32_t c = 1; c <= cities; ++c) {
    rCityScene& s = CityScenes[c];
    s.CityName = r.ShortString(c, 0, 14);
    s.MapX = r.Word(c, 15);
    s.MapY = r.Word(c, 17);
    for (uint32_t p = 1; p <= 2; ++p) {
      const uint32_t at = 19 + 6 * (p - 1);
      s.Places[p] = {r.Word(c, at), r.Word(c, at + 2), r.Word(c, at + 4)};
    }
    s.WarScene = r.Long(c, 31);
    s.CityValue = r.Word(c, 35);
    // Each point takes six bytes; the last word of point 60 starts at 533 and ends the 535-byte
    // record.
    for (uint32_t t = 1; t <= 60; ++t)
      for (uint32_t k = 0; k < 3; ++k) s.Points[t][k] = r.Word(c, 175 + 6 * (t - 1) + 2 * k);
  }
}
