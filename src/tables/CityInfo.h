#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "tables/ScrambledTable.h"

// The city table "Data\CityInfo_TW.dat": record 0 unused, then the five cities of the city war.
class TFCityInfo : public TScrambledTable {
 public:
  static constexpr uint32_t kRecordSize = 535;
  static constexpr int kCities = 5;

  TFCityInfo();
  void LoadFile(const std::string& ProgramFolder) { LoadDataFile(ProgramFolder); }
};

struct TCityPlace {
  uint16_t Scene = 0;
  uint16_t X = 0;
  uint16_t Y = 0;
};

struct rCityScene {
  std::string CityName;
  uint16_t MapX = 0;
  uint16_t MapY = 0;
  std::array<TCityPlace, 3> Places{};  // 1..2; place 1 is the city's main scene
  uint32_t WarScene = 0;               // the low 16 bits are the war scene
  uint16_t CityValue = 0;
  std::array<std::array<uint16_t, 3>, 61> Points{};  // 1..60
};

// Entries 1..5 of the city table, as the city war, the minimap and the figures read them.
inline std::array<rCityScene, TFCityInfo::kCities + 1> CityScenes{};

// Empties CityScenes and fills it from the loaded table's city records.
void BuildCityScenes(const TFCityInfo& Table);

inline std::unique_ptr<TFCityInfo> FCityInfo;
