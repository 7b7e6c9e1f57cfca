#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <random>

#include "widgets/Se_Button.h"
#include "widgets/Se_Form.h"

class TSe_Memo;

// A button of the sudoku window: Down keeps its pressed row; key presses and right-button releases
// also reach the window.
class TSM_SuDoBtn : public TSe_Button {
 public:
  explicit TSM_SuDoBtn(TSe_GrBasic* Parent) : TSe_Button(Parent) {}
  void KeyDown(uint16_t& Key, uint32_t Shift) override;
  void RightMouseUp(uint32_t Shift, int32_t X, int32_t Y) override;
  void Render(TSe_HInputDevice& Input) override;

  bool Down = false;
};

// The stand-alone sudoku: one of nine stored grids disguised by symmetries and a renaming of the
// digits, played with a number pad, rule checks that take a bad entry back after a red flash, pencil
// notes, a clock and 30 entries of undo and redo.
class TSM_SuDoKu : public TSe_Form {
 public:
  static constexpr int32_t kCells = 81, kHistory = 30, kNotes = 4;
  static constexpr uint32_t kFlashMs = 600;
  struct TCell {
    int32_t Value = 0;
    bool Editable = false;
    std::array<int32_t, kNotes + 1> Notes{};  // 1..4, 0 a free slot
    int32_t Column = 0, Row = 0, Box = 0;
  };
  struct TEntry {
    int32_t Cell = 0, OldValue = 0, NewValue = 0;
  };

  TSM_SuDoKu();

  void Show() override;
  void KeyDown(uint16_t&, uint32_t) override {}
  void Render(TSe_HInputDevice& Input) override;
  bool HitTest(int32_t PointX, int32_t PointY) override;

  void NewPuzzle();
  void StartClick();
  void SelectDifficulty(int32_t K);
  void SetInputMode(int32_t M);
  void CellClick(int32_t Cell);
  void CellRightClick(int32_t Cell);
  void PadClick(int32_t Digit);
  void ToggleShrink();
  void SetValue(int32_t Cell, int32_t Digit);
  void ToggleNote(int32_t Cell, int32_t Digit);
  void PushHistory(int32_t Cell, int32_t OldValue, int32_t NewValue);
  void Undo();
  void Redo();
  void UndoAll();
  void RedoAll();
  bool IsCellValid(int32_t Cell) const;
  bool CheckSolved() const;
  // Ends a flash once its 600 ms are over (a rejected entry gets its old value back).
  void StepFlash();
  // The puzzle of grid 1..9 as it is stored, before any disguise.
  void LoadGrid(int32_t Grid);

  std::array<TCell, kCells + 1> Cells{};
  std::array<TEntry, kHistory + 2> History{};  // 1..30; 31 stays empty
  int32_t HistoryTop = 1;
  bool Playing = false;
  double StartTime = 0;
  int32_t ElapsedHours = 0, ElapsedMinutes = 0, ElapsedSeconds = 0;
  int32_t Difficulty = 1;
  int32_t InputMode = 1;
  int32_t SelectedCell = 0;
  bool SelectionHeld = false;
  int32_t Flash = 0;
  uint32_t FlashStamp = 0;
  int32_t FlashCell = 0, FlashOldValue = 0;
  bool Shrunk = false;
  std::minstd_rand Random{std::random_device{}()};

  TSe_panel* TitlePanel = nullptr;
  TSM_SuDoBtn* ShrinkButton = nullptr;
  TSe_panel* NumPad = nullptr;
  std::array<TSM_SuDoBtn*, kCells + 1> CellButtons{};
  std::array<TSM_SuDoBtn*, 4> DifficultyButtons{};  // 1..3
  TSM_SuDoBtn* StartButton = nullptr;
  TSM_SuDoBtn* ValueButton = nullptr;
  TSM_SuDoBtn* GuessButton = nullptr;
  TSe_Memo* HelpMemo = nullptr;

 private:
  int32_t Draw(int32_t Low, int32_t High);
  void Disguise();
  void UpdateClock();
  void DrawCells(TSe_HInputDevice& Input);
};

inline std::unique_ptr<TSM_SuDoKu> SM_SuDoKu;
