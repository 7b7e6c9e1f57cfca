#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "widgets/Se_Form.h"

class TSe_FixedButton;
class TSe_Memo;

// The icon of the troop token the player dispatches, with its count and tip.
class TJD_CityArmyBuffPanel : public TSe_panel {
 public:
  explicit TJD_CityArmyBuffPanel(TSe_GrBasic* Parent);
  void SetTroop(int32_t ItemId);
  void Paint() override;

  int32_t Picture = -1;
  int32_t Count = 0;
  std::string TipText;
};

struct rCityWarScoreLine {
  std::string Name;  // empty: no line
  uint16_t Score = 0;
};

// The city-war panel on a city's main map: gate durability, five ranked scores, the own army's
// score on side 2 and the dispatched troop token.
class TCL_CityWarScore : public TSe_Form {
 public:
  TCL_CityWarScore();

  // 41/54 and 41/56, from the sub-code on.
  void ReceiveScores(std::string_view Payload);
  void ReceiveOwnScore(std::string_view Payload);
  void Show() override;
  void Close(bool Reset);
  void ToggleBackground();
  void Paint() override;
  void ShowBuffTip();
  void PlaceBuffTip();
  // The city whose main map the player stands on (0 none).
  static uint8_t CurrentCity();
  // The gate line, and whether the own army's score line shows (the player's side is 2).
  static std::string GateLine();
  static bool ShowsOwnScore();

  TJD_CityArmyBuffPanel* BuffPanel = nullptr;
  TSe_panel* TipPanel = nullptr;
  TSe_Memo* TipMemo = nullptr;
  std::array<rCityWarScoreLine, 6> Scores{};  // 1..5
  uint16_t OwnScore = 0;
  uint8_t BackgroundOff = 0;
  TSe_FixedButton* BackgroundButton = nullptr;

 private:
  void ApplyBackground();
};

inline std::unique_ptr<TCL_CityWarScore> CL_CityWarScore;
