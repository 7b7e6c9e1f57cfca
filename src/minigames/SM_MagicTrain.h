#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "minigames/PuzzleCommon.h"
#include "widgets/Se_Form.h"

class TSe_Button;

// The cube-face puzzle "霜垣拼拼看" (activity 5): five faces of a cube, rows and columns turned as
// rings of nine cells through three faces; the front face is to become one colour. The server
// confirms every move.
class TSM_MagicTrain : public TSe_Form {
 public:
  enum Face { kTop = 1, kBottom = 2, kLeft = 3, kRight = 4, kFront = 5 };
  using TCells = std::array<std::array<std::array<int32_t, 4>, 4>, 6>;  // [face][row][column], 1-based

  TSM_MagicTrain();

  void Reset();
  void Show() override;
  void Render(TSe_HInputDevice& Input) override;
  void Paint() override;
  // The activity list's waiting phase until the server time Start (days).
  void StartWaiting(double Start);
  void Arrow(uint8_t Type, int32_t Line);
  void SendMove();
  void CloseClick();
  void Leave();

  // Family 72, each from the sub-code byte on.
  void RevMove(std::string_view Payload);
  void RevScore(std::string_view Payload);
  void RevEventMode();
  void RevRound(std::string_view Payload);
  void RevTop10(std::string_view Payload);
  void RevResult(std::string_view Payload);
  void RevStart();

  // Column moves 1 up and 2 down, row moves 3 left and 4 right; a line outside 1..3 moves nothing.
  static void ShiftColumn(TCells& Cells, int32_t Column, uint8_t Type);
  static void ShiftRow(TCells& Cells, int32_t Row, uint8_t Type);
  bool IsFrontSolved();
  // The pause line between rounds and the closing count (whole seconds to the stamp, 0 once passed).
  std::string PauseText() const;
  int32_t CloseCount() const;
  void SetBigText(int32_t Code);

  TCells Cells{};
  uint8_t StepsLeft = 0;
  uint8_t MoveType = 0;
  uint8_t MoveLine = 0;
  uint16_t Score = 0;
  bool Playing = false;
  int32_t SecondsLeft = 0;
  int32_t NextRoundSeconds = 0;
  uint32_t SecondStamp = 0;
  int32_t BigText = 0;
  uint32_t BigTextStamp = 0;
  int32_t Round = 0;
  int32_t Mode = 0;
  puzzle::TTopTen Top10{};
  double StartTime = 0;
  uint8_t Phase = 0;

 private:
  void DrawFaces(int32_t X, int32_t Y);
  void DrawBigText();
};

inline std::unique_ptr<TSM_MagicTrain> SM_MagicTrain;
