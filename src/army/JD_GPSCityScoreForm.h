#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "widgets/Se_Form.h"

// The camp colours 0..4 ($00BBGGRR); 0 for any other camp.
int32_t CampColorTable(uint8_t Camp);
// True, after the message box said so, while a named city's war runs.
bool CityWarRunning();

struct rCityScoreLine {
  std::string Name;
  uint8_t Camp = 0;
  int32_t Color = 0;
  uint16_t Score = 0;
};

// The minimap's summary of the last city wars: city by city, the armies that fought for it (41/57).
class TJD_GPSCityScoreForm : public TSe_Form {
 public:
  static constexpr int kLines = 4;

  TJD_GPSCityScoreForm();

  void Show() override;
  void Paint() override;
  // 41/57, from the sub-code on.
  void ReceiveScores(std::string_view Payload);
  void BrowseCity(int32_t Direction);

  uint8_t SelectedCity = 1;
  std::array<std::array<rCityScoreLine, kLines + 1>, 6> CityLines{};  // [1..5][1..4]
  int32_t DefendPicture = -1;
};

// The minimap's count of the cities each camp holds.
class TJD_GPSCityGarForm : public TSe_Form {
 public:
  TJD_GPSCityGarForm();

  void Show() override;
  void Paint() override;

  std::array<uint8_t, 5> CampCounts{};
};

inline std::unique_ptr<TJD_GPSCityScoreForm> JD_GPSCityScoreForm;
inline std::unique_ptr<TJD_GPSCityGarForm> JD_GPSCityGarForm;
