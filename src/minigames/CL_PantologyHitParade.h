#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "widgets/Se_Form.h"

class TLight;

// The quiz's top ten: the server's ranking (75/6) revealed top to bottom, one row every 150 ms
// under a 450 ms flash; an empty row shows its rank title. A right click on a row opens its prize
// bag.
class TCL_PantologyHitParade : public TSe_Form {
 public:
  static constexpr int kRows = 10;
  static constexpr uint32_t kRowStepMs = 150, kFlashMs = 450;

  TCL_PantologyHitParade();
  ~TCL_PantologyHitParade() override;

  void SetRanking(std::string_view Payload);
  void ResetTable();
  void StepReveal();
  // Row 1..10 under the screen point, 0 for none.
  int32_t RowAt(int32_t PointX, int32_t PointY) const;
  static uint16_t PrizeBag(int32_t Rank) { return uint16_t(21187 - Rank); }
  static const std::string& Title(int32_t Rank);

  void Paint() override;
  void Render(TSe_HInputDevice& Input) override;
  void RightMouseDown(uint32_t Shift, int32_t PointX, int32_t PointY) override;

  // Ranks 1..10; index 0 unused.
  std::array<std::string, kRows + 1> Names, NewNames;
  std::array<uint16_t, kRows + 1> Scores{}, NewScores{};
  std::array<std::unique_ptr<TLight>, kRows + 1> NameLights, ScoreLights;
  std::array<uint32_t, kRows + 1> RevealTime{};
  uint32_t LastRevealTime = 0;
  uint8_t RevealRow = 0;
};

inline std::unique_ptr<TCL_PantologyHitParade> CL_PantologyHitParade;
