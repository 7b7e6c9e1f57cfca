#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "minigames/PuzzleCommon.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Form.h"

class TSe_panel;

// The circuit board of the connect-the-paths game: 9 × 9 tiles, kinds 1..15 by their openings
// (corners, T pieces, straights, the cross and the lamps 12..15 with one opening); the current
// flows from the source through every tile whose openings meet.
namespace circuit {
constexpr int kSide = 9, kCells = 81;
// Each search visits at most this many cells.
constexpr int kMaxDepth = 200;
struct TBoard {
  std::array<int32_t, kCells + 1> Tiles{};
  std::array<bool, kCells + 1> Lit{};
  int32_t EndCount = 0;
  int32_t LitEnds = 0;
  int32_t Depth = 0;
};
// The kind a tile becomes turned a quarter: clockwise or counter-clockwise.
int32_t Turned(int32_t Kind, bool Clockwise);
bool IsEnd(int32_t Kind);
// Lights the board from Source (0: nothing is lit).
void Flood(TBoard& Board, int32_t Source);
bool Solved(const TBoard& Board, int32_t DealtEnds);
}  // namespace circuit

// A cell of the board: always its normal picture row.
class TMS_Button : public TSe_Button {
 public:
  explicit TMS_Button(TSe_GrBasic* Parent) : TSe_Button(Parent) {}
  uint8_t PictureRow() const override { return 0; }
};

// The connect-the-paths game "四通八達" (activity 11): eight stages dealt by the server; the left
// button turns a tile counter-clockwise, the right clockwise, and a stage is solved when all 81
// cells are lit.
class TMS_Circuit : public TSe_Form {
 public:
  TMS_Circuit();

  void Clear();
  void Hide() override;
  void Render(TSe_HInputDevice& Input) override;
  // The activity list's waiting phase.
  void StartWaiting(int32_t Seconds);
  void TurnLeft(int32_t Cell);
  void TurnRight(int32_t Cell);
  void ResetClick();
  void LeaveClick();
  void ConfirmLeave();

  // Family 72, each from the sub-code byte on.
  void RevStage(std::string_view Payload);
  void RevStart();
  void RevStageEnd(std::string_view Payload);
  void RevTop10(std::string_view Payload);
  void RevBoardReset();
  void RevResult(std::string_view Payload);

  circuit::TBoard Dealt, Current;
  int32_t Stage = 0;
  int32_t Size = circuit::kSide;
  int32_t Source = 0;
  bool Playing = false;
  int32_t Phase = 0;
  uint32_t PhaseStamp = 0;
  int32_t TimeLeft = 0;
  int32_t Countdown = 0;
  int32_t BigText = 0;
  uint32_t BigTextStamp = 0;
  uint16_t Score = 0;
  std::string MoveText;
  puzzle::TTopTen Top10{};
  int32_t HoverCell = 0;
  int32_t HoverFrame = 0;
  uint32_t HoverStamp = 0;
  TSe_panel* BoardPanel = nullptr;
  std::array<TMS_Button*, circuit::kCells + 1> CellButtons{};

 private:
  void Turn(int32_t Cell, uint8_t Direction);
  void ShowCells();
  void SetPhase(int32_t P);
  void SetBigText(int32_t Code);
  void StepSeconds(int32_t& Count);
  void DrawPhase(int32_t X, int32_t Y);
};

inline std::unique_ptr<TMS_Circuit> MS_Circuit;
