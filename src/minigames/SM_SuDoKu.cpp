/*
 * Runs a sudoku form: it deals a grid, takes digits and notes, keeps an undo history and draws the
 * board. NewPuzzle loads a stored grid and scrambles it into an equivalent one, and StartClick
 * then opens play. A click on a cell opens the number pad, whose digit goes through PadClick to
 * SetValue or ToggleNote. Cells, buttons and history entries count from 1, and a cell's number
 * links its data, its button and its history entries. Flash holds back new entries while a message
 * or a clashing digit shows; Render ends it and also advances the clock.
 */
#include "minigames/SM_SuDoKu.h"

#include <string>
#include <vector>

#include "minigames/MiniGameKit.h"
#include "minigames/PuzzleCommon.h"
#include "platform/Clock.h"
#include "render/Pixel16.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "widgets/CL_Font.h"
#include "widgets/Se_HInputDevice.h"
#include "widgets/Se_Memo.h"
#include "widgets/WidgetHooks.h"

namespace {

using minigame_kit::Now;

// Grids 1..3 for difficulty 1, 4..6 for 2 and 7..9 for 3, row by row, 0 blank.
constexpr const char* kGrids[9] = {
    "020000000700640502000901704000070680000214000013050000806703000201085006000000070",
    "000064010657000000080000050800003047004080200520400001060000020000000136030210000",
    "600007000004902050709030010008009000200000008000100600040090702090201300000300004",
    "100000008070006520020500000003609000500000001000807300000002090089700040400000003",
    "005006000010007200000000807080002000700060004000400020209000000004300060000800300",
    "000000068062300007180000000200008040040701080090400003000000034800005970620000000",
    "004008025200000900006005000570060000100040008000020037000300800007000001620900400",
    "000000503010007809000006000764000000000050000000000381000900000608700040401000000",
    "020400000900000000500700040306001500000070000009800302080006001000000009000003080"};

constexpr uint32_t kLightBox = 6316063, kInvalid = 1311204;
constexpr int32_t kCellSide = 32;

// Row and column count from 1, so row 2, column 3 gives 9 + 3 = 12.
int32_t CellAt(int32_t Row, int32_t Column) {
  return (Row - 1) * 9 + Column;
}

TSM_SuDoBtn* Button(TSe_GrBasic* Parent, const std::string& Picture, int32_t X, int32_t Y, int32_t W,
                    int32_t H, const char* Hint = nullptr) {
  auto* b = new TSM_SuDoBtn(Parent);
  b->SetupPicture(Picture, X, Y, W, H, false);
  if (Hint) b->SetHintText(B5(Hint));
  return b;
}

void DrawPicture(const char* Name, int32_t X, int32_t Y) {
  minigame_kit::Draw(Name, X, Y);
}

// R's right and bottom edges are exclusive while FillRect16 takes inclusive ones: 10..40 fills
// 10..39. Without a main surface nothing is drawn.
void Fill(const TRect& R, uint32_t Colour) {
  const rSurface16* target = UITargets.Main;
  if (!target || !target->Pixels) return;
  TRect r{R.Left, R.Top, R.Right - 1, R.Bottom - 1};  // inclusive
  FillRect16(target->Width, target->Height, target->Pixels, r, Colour);
}

// Pads on the left only: 7 gives "07", but 123 stays three digits long, so callers reduce the
// value first.
std::string TwoDigits(int32_t V) {
  return (V < 10 ? "0" : "") + std::to_string(V);
}

}  // namespace

// Hands the key on to the root as well, so the form's key handling still works when a button
// receives the key.
void TSM_SuDoBtn::KeyDown(uint16_t& Key, uint32_t Shift) {
  TSe_Button::KeyDown(Key, Shift);
  if (Parent) GetRoot()->KeyDown(Key, Shift);
}

void TSM_SuDoBtn::RightMouseUp(uint32_t Shift, int32_t PointX, int32_t PointY) {
  TSe_Button::RightMouseUp(Shift, PointX, PointY);
  if (!Parent) return;
  // The qualified call runs the base form's handler directly and bypasses any override in the
  // root's own class.
  if (auto* form = dynamic_cast<TSe_Form*>(GetRoot())) form->TSe_Form::RightMouseUp(Shift, PointX, PointY);
}

void TSM_SuDoBtn::Render(TSe_HInputDevice& Input) {
  Latched = Down;
  // Has to be set before the base class draws, so that a disabled or held-down button shows state
  // 2 whatever the mouse does.
  if (!Enabled || Down) ButtonState = 2;
  TSe_Button::Render(Input);
}

// Builds the widgets first, because the closing calls to SelectDifficulty and SetInputMode write
// to the buttons made here. The grid loaded at the end is only a starting state; Show deals the
// real puzzle.
TSM_SuDoKu::TSM_SuDoKu() {
  Name = "TSM_SuDoKu";
  SetupPicture("Form_SudoKu", 0, 0, 800, 545, false);
  EscClosable = false;
  TitlePanel = new TSe_panel(this);
  TitlePanel->SetupPicture("ChatRForm_Small", 693, 0, 67, 25, false);
  TitlePanel->StateRows = false;
  ShrinkButton = Button(TitlePanel, "BtnMinSwitch5", 20, 4, 17, 17, "視窗縮放");
  ShrinkButton->OnLeftUp = [this] { ToggleShrink(); };
  Button(TitlePanel, "btn_close_s", 41, 4, 17, 17)->OnLeftUp = [this] { Hide(); };

  for (int32_t c = 0; c < 9; ++c)
    for (int32_t r = 0; r < 9; ++r) {
      auto* cell = new TSM_SuDoBtn(this);
      // Cells are 36 pixels apart, with 2 more at each box border: c = 4 gives 251 + 144 + 2 =
      // 397.
      cell->SetupPicture("", 251 + 36 * c + 2 * (c / 3), 120 + 36 * r + 2 * (r / 3), kCellSide, kCellSide,
                         false);
      cell->PixelHit = false;
      cell->StateRows = false;
      // The tag is the cell number 1..81, which the two click handlers receive and which indexes
      // both CellButtons and Cells.
      cell->Tag = CellAt(r + 1, c + 1);
      cell->OnLeftUpTag = [this](int32_t Cell) { CellClick(Cell); };
      cell->OnRightUpTag = [this](int32_t Cell) { CellRightClick(Cell); };
      CellButtons[size_t(cell->Tag)] = cell;
    }
  Button(this, "btn_ReLevel", 665, 383, 72, 25)->OnLeftUp = [this] { NewPuzzle(); };
  StartButton = Button(this, "btn_GameStart", 665, 414, 72, 25);
  StartButton->OnLeftUp = [this] { StartClick(); };
  Button(this, "btn_GameEnd", 665, 443, 72, 25)->OnLeftUp = [this] { Hide(); };
  for (int32_t k = 1; k <= 3; ++k) {
    TSM_SuDoBtn* b = Button(this, "btn_" + std::to_string(k), 635 + 30 * k, 348, 28, 28);
    b->Tag = k;
    b->OnLeftUpTag = [this](int32_t Level) { SelectDifficulty(Level); };
    DifficultyButtons[size_t(k)] = b;
  }
  Button(this, "btn_SudoFirst", 316, 476, 46, 25, "回到第一步")->OnLeftUp = [this] { UndoAll(); };
  Button(this, "btn_SudoPrev", 366, 476, 46, 25, "上一步")->OnLeftUp = [this] { Undo(); };
  Button(this, "btn_SudoNext", 416, 476, 46, 25, "下一步")->OnLeftUp = [this] { Redo(); };
  Button(this, "btn_SudoLast", 466, 476, 46, 25, "回到最近一步")->OnLeftUp = [this] { RedoAll(); };
  // These two show the input mode; SetInputMode holds down the one that applies.
  ValueButton = Button(this, "btn_Value", 658, 303, 38, 38, "解答");
  GuessButton = Button(this, "btn_Guess", 708, 303, 38, 38, "筆記");

  HelpMemo = new TSe_Memo(this);
  HelpMemo->SetFontSize(0);
  HelpMemo->SetBounds(56, 135, 150, 320);
  HelpMemo->ReadOnly = true;
  HelpMemo->CursorKind = 0;
  HelpMemo->SetTextColor(9563124);
  std::vector<std::string> lines;
  if (minigame_kit::ReadTextLines("txt\\Sudoku.txt", lines)) {
    HelpMemo->Clear();
    for (const std::string& line : lines) HelpMemo->AddLine(line);
  }

  // Made last so that it is drawn over the cells.
  NumPad = new TSe_panel(this);
  NumPad->SetupPicture("NumPad", 0, 0, 122, 139, false);
  NumPad->StateRows = false;
  for (int32_t d = 1; d <= 9; ++d) {
    // Digits lie in rows of three: 6 falls in the third column of the second row, at 11 + 72 = 83
    // and 11 + 36 = 47.
    TSM_SuDoBtn* b =
        Button(NumPad, "btn_" + std::to_string(d), 11 + 36 * ((d - 1) % 3), 11 + 36 * ((d - 1) / 3), 28, 28);
    b->Tag = d;
    b->OnLeftUpTag = [this](int32_t Digit) { PadClick(Digit); };
  }
  TSM_SuDoBtn* clear = Button(NumPad, "btn_C_s", 36, 120, 15, 15, "清除");
  // Digit 0 means clear: it blanks the cell in value mode and wipes its notes in note mode.
  clear->Tag = 0;
  clear->OnLeftUpTag = [this](int32_t Digit) { PadClick(Digit); };
  Button(NumPad, "btn_X_s", 71, 120, 15, 15, "關閉")->OnLeftUp = [this] { NumPad->Visible = false; };
  NumPad->Visible = false;

  SelectDifficulty(1);
  SetInputMode(1);
  LoadGrid(1);
  Visible = false;
}

// Both ends are included, so Draw(0, 2) yields 0, 1 or 2.
int32_t TSM_SuDoKu::Draw(int32_t Low, int32_t High) {
  return std::uniform_int_distribution<int32_t>(Low, High)(Random);
}

void TSM_SuDoKu::Show() {
  // Must come before SelectDifficulty, which refuses any change during play. The difficulty in
  // turn must be set before NewPuzzle, which picks the grid by it.
  Playing = false;
  TSe_Form::Show();
  SetInputMode(1);
  NumPad->Visible = false;
  SelectDifficulty(1);
  NewPuzzle();
}

// Grid numbers outside 1..9 are clamped. Which cells may be edited is settled later, by Disguise.
void TSM_SuDoKu::LoadGrid(int32_t Grid) {
  const char* digits = kGrids[size_t(std::clamp(Grid, 1, 9) - 1)];
  for (int32_t row = 1; row <= 9; ++row)
    for (int32_t column = 1; column <= 9; ++column) {
      TCell& c = Cells[size_t(CellAt(row, column))];
      c = TCell{};
      c.Value = digits[CellAt(row, column) - 1] - '0';
      c.Column = column;
      c.Row = row;
      // Boxes count 1..9 row by row: row 5, column 8 gives 2 + 3 * 1 + 1 = 6.
      c.Box = (column - 1) / 3 + 3 * ((row - 1) / 3) + 1;
    }
}

// Turns the loaded grid into a different-looking one by steps that keep the sudoku rules intact.
// Only values move; each cell keeps its own row, column and box.
void TSM_SuDoKu::Disguise() {
  const auto swapColumns = [this](int32_t a, int32_t b) {
    for (int32_t row = 1; row <= 9; ++row)
      std::swap(Cells[size_t(CellAt(row, a))].Value, Cells[size_t(CellAt(row, b))].Value);
  };
  const auto swapRows = [this](int32_t a, int32_t b) {
    for (int32_t column = 1; column <= 9; ++column)
      std::swap(Cells[size_t(CellAt(a, column))].Value, Cells[size_t(CellAt(b, column))].Value);
  };
  for (int i = 0; i < 99; ++i) {
    const int32_t op = Draw(0, 2);
    if (op == 2) {
      const bool leftRight = Draw(0, 1) == 0;
      for (int32_t k = 1; k <= 4; ++k) leftRight ? swapColumns(k, 10 - k) : swapRows(k, 10 - k);
      continue;
    }
    const int32_t s = Draw(0, 2), b = Draw(0, 1);
    // Swaps the first line of a group of three with its second or third, for example 4 with 6 for
    // s = 1, b = 1. Staying within the group keeps every box's set of digits.
    op == 0 ? swapColumns(3 * s + 1, 3 * s + 2 + b) : swapRows(3 * s + 1, 3 * s + 2 + b);
  }
  for (int32_t turns = Draw(1, 3); turns > 0; --turns) {
    // Each of the one to three rounds turns the board with a 30 percent chance.
    if (Draw(1, 100) <= 70) continue;
    std::array<int32_t, kCells + 1> turned{};
    for (int32_t row = 1; row <= 9; ++row)
      for (int32_t column = 1; column <= 9; ++column)
        turned[size_t(CellAt(column, 10 - row))] = Cells[size_t(CellAt(row, column))].Value;
    for (int32_t i = 1; i <= kCells; ++i) Cells[size_t(i)].Value = turned[size_t(i)];
  }
  std::array<int32_t, 10> names{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  // Shuffles which digit stands for which. Entry 0 is left out, so blanks stay blank.
  for (int i = 0; i < 20; ++i) std::swap(names[size_t(Draw(1, 9))], names[size_t(Draw(1, 9))]);
  for (int32_t i = 1; i <= kCells; ++i) {
    TCell& c = Cells[size_t(i)];
    c.Value = names[size_t(c.Value)];
    // Cells that are blank now are the player's to fill; the given digits are locked.
    c.Editable = c.Value == 0;
  }
}

void TSM_SuDoKu::NewPuzzle() {
  Playing = false;
  StartButton->Enabled = true;
  ElapsedHours = ElapsedMinutes = ElapsedSeconds = 0;
  History = {};
  // HistoryTop is the next free entry, so 1 means an empty history.
  HistoryTop = 1;
  const int32_t first = Difficulty == 2 ? 4 : Difficulty == 3 ? 7 : 1;
  // Picks one of three grids for the difficulty: level 2 starts at 4 and gives 4..6.
  LoadGrid(first + Draw(0, 2));
  Disguise();
}

void TSM_SuDoKu::StartClick() {
  if (Playing) return;
  Playing = true;
  StartTime = platform::Now();
  // Shows the START letters. Cells refuse clicks until this ends, though the clock is already
  // running.
  Flash = 3;
  FlashStamp = Now();
  StartButton->Enabled = false;
}

// Changes only the choice; the board stays as it is until NewPuzzle. The old button is released
// before the new one is pressed, so choosing the same level again leaves it down.
void TSM_SuDoKu::SelectDifficulty(int32_t K) {
  if (Playing || K < 1 || K > 3) return;
  DifficultyButtons[size_t(Difficulty)]->Down = false;
  Difficulty = K;
  DifficultyButtons[size_t(K)]->Down = true;
}

void TSM_SuDoKu::SetInputMode(int32_t M) {
  InputMode = M;
  ValueButton->Down = M == 1;
  GuessButton->Down = M == 2;
}

void TSM_SuDoKu::CellClick(int32_t Cell) {
  if (!Playing || Flash != 0 || Cell < 1 || Cell > kCells || !Cells[size_t(Cell)].Editable) return;
  // Keeps the cell selected while the mouse moves over to the pad; otherwise DrawCells would reset
  // the selection on the next frame.
  SelectionHeld = true;
  SelectedCell = Cell;
  SetInputMode(1);
  const TSM_SuDoBtn* b = CellButtons[size_t(Cell)];
  // Half of the pad's 122 by 139 pixels, which centres it on the cell's top-left corner.
  NumPad->SetPosition(b->X - 61, b->Y - 69);
  NumPad->Visible = true;
}

void TSM_SuDoKu::CellRightClick(int32_t Cell) {
  if (!Playing || Flash != 0 || Cell < 1 || Cell > kCells || !Cells[size_t(Cell)].Editable) return;
  CellClick(Cell);
  // Must follow CellClick, which sets mode 1 itself.
  SetInputMode(2);
}

void TSM_SuDoKu::PadClick(int32_t Digit) {
  if (Playing) {
    if (InputMode == 1)
      SetValue(SelectedCell, Digit);
    else
      ToggleNote(SelectedCell, Digit);
    SelectionHeld = false;
  }
  NumPad->Visible = false;
}

void TSM_SuDoKu::ToggleShrink() {
  Shrunk = !Shrunk;
  if (Shrunk) {
    ShrinkButton->SetupPicture("BtnMaxSwitch", ShrinkButton->X, ShrinkButton->Y, 17, 17, false);
    return;
  }
  ShrinkButton->SetupPicture("BtnMinSwitch5", ShrinkButton->X, ShrinkButton->Y, 17, 17, false);
  const TPoint panel = TitlePanel->GetAbsolutePos();
  // The title panel sits at 693, 0 inside the form, so taking 693 off its screen position gives
  // the corner at which the form lines up with it again.
  SetPosition(panel.X - 693, panel.Y);
}

// Tells whether the cell's digit is free of duplicates in its row, column and box. Blank and
// out-of-range cells count as valid.
bool TSM_SuDoKu::IsCellValid(int32_t Cell) const {
  if (Cell < 1 || Cell > kCells) return true;
  const TCell& c = Cells[size_t(Cell)];
  if (c.Value == 0) return true;
  for (int32_t i = 1; i <= kCells; ++i) {
    const TCell& o = Cells[size_t(i)];
    if (i != Cell && o.Value == c.Value && (o.Column == c.Column || o.Row == c.Row || o.Box == c.Box))
      return false;
  }
  return true;
}

// No solution is stored: any full board without a clash counts as solved.
bool TSM_SuDoKu::CheckSolved() const {
  for (int32_t i = 1; i <= kCells; ++i)
    if (Cells[size_t(i)].Value == 0 || !IsCellValid(i)) return false;
  return true;
}

void TSM_SuDoKu::PushHistory(int32_t Cell, int32_t OldValue, int32_t NewValue) {
  // A full history drops its oldest entry.
  if (HistoryTop > kHistory) {
    for (int32_t i = 1; i < kHistory; ++i) History[size_t(i)] = History[size_t(i + 1)];
    HistoryTop = kHistory;
  }
  History[size_t(HistoryTop)] = {Cell, OldValue, NewValue};
  ++HistoryTop;
  // A new move discards what could still be redone. After five moves and two undos the top is 4;
  // the new move takes entry 4 and entry 5 is emptied.
  for (int32_t i = HistoryTop; i <= kHistory; ++i) History[size_t(i)] = {};
}

// Writes a digit, or 0 to blank the cell, and records it for undo. A clashing digit stays visible
// only for the flash, after which StepFlash puts the old value back.
void TSM_SuDoKu::SetValue(int32_t Cell, int32_t Digit) {
  if (Flash != 0 || Cell < 1 || Cell > kCells || !Cells[size_t(Cell)].Editable || Digit < 0 || Digit > 9)
    return;
  TCell& c = Cells[size_t(Cell)];
  FlashCell = Cell;
  FlashOldValue = c.Value;
  PushHistory(Cell, c.Value, Digit);
  // Stored before the check, because IsCellValid reads the digit from the cell.
  c.Value = Digit;
  if (Digit != 0) {
    if (IsCellValid(Cell)) {
      c.Notes = {};
    } else {
      Flash = 1;
      FlashStamp = Now();
      // Takes the rejected move out of the history again, so Undo does not step onto it.
      --HistoryTop;
      History[size_t(HistoryTop)] = {};
    }
  }
  if (!CheckSolved()) return;
  for (TCell& each : Cells) each.Notes = {};
  // Stops UpdateClock, which leaves the elapsed time on display.
  Playing = false;
  StartTime = platform::Now();
  Flash = 2;
  FlashStamp = Now();
}

// Adds the digit, or removes it if already noted. Notes are not recorded in the history, so Undo
// does not bring them back.
void TSM_SuDoKu::ToggleNote(int32_t Cell, int32_t Digit) {
  if (Cell < 1 || Cell > kCells || Digit < 0 || Digit > 9) return;
  auto& notes = Cells[size_t(Cell)].Notes;
  if (Digit == 0) {
    notes = {};
    return;
  }
  for (int32_t j = 1; j <= kNotes; ++j)
    if (notes[size_t(j)] == Digit) {
      notes[size_t(j)] = 0;
      return;
    }
  for (int32_t j = 1; j <= kNotes; ++j)
    if (notes[size_t(j)] == 0) {
      notes[size_t(j)] = Digit;
      return;
    }
  // With every slot taken, the new digit replaces the one in the last slot.
  notes[kNotes] = Digit;
}

void TSM_SuDoKu::Undo() {
  if (!Playing) return;
  // Steps back first, since the top points past the latest move. At 1 it stays, and entry 1's old
  // value is merely written again.
  if (HistoryTop != 1) --HistoryTop;
  // Past the entries (an empty history) there is no cell to give back.
  const TEntry& e = History[size_t(std::min(HistoryTop, kHistory))];
  if (e.Cell >= 1 && e.Cell <= kCells) Cells[size_t(e.Cell)].Value = e.OldValue;
}

void TSM_SuDoKu::Redo() {
  // At 30 and past it there is nothing further to redo.
  if (!Playing || HistoryTop >= kHistory) return;
  const TEntry& e = History[size_t(HistoryTop)];
  // An emptied entry has cell 0, which marks the end of what can be redone.
  if (e.Cell < 1 || e.Cell > kCells) return;
  Cells[size_t(e.Cell)].Value = e.NewValue;
  ++HistoryTop;
}

void TSM_SuDoKu::UndoAll() {
  if (!Playing) return;
  // One call more than there are moves: three moves leave the top at 4, and the fourth call only
  // repeats the first entry.
  for (int32_t n = HistoryTop; n > 0; --n) Undo();
}

void TSM_SuDoKu::RedoAll() {
  if (!Playing || HistoryTop >= kHistory) return;
  for (int32_t n = kHistory + 1 - HistoryTop; n > 0; --n) Redo();
}

// Ends the flash once kFlashMs has passed, and for kind 1 restores the value that the clashing
// digit replaced. It is called from Render, so a hidden or shrunk form does not advance it.
void TSM_SuDoKu::StepFlash() {
  if (Flash == 0 || Now() - FlashStamp < kFlashMs) return;
  if (Flash == 1 && FlashCell >= 1 && FlashCell <= kCells) Cells[size_t(FlashCell)].Value = FlashOldValue;
  Flash = 0;
}

void TSM_SuDoKu::UpdateClock() {
  if (!Playing) return;
  // Time is measured in days, hence 86400. It is worked out from the start rather than counted up,
  // so undrawn frames lose nothing: 3725 seconds become 1 h, 2 min, 5 s.
  const int64_t seconds = int64_t((platform::Now() - StartTime) * 86400.0);
  ElapsedHours = int32_t(seconds / 3600);
  ElapsedMinutes = int32_t(seconds / 60 % 60);
  ElapsedSeconds = int32_t(seconds % 60);
}

bool TSM_SuDoKu::HitTest(int32_t PointX, int32_t PointY) {
  // While shrunk, only the title panel reacts to the mouse, matching what Render draws.
  return Shrunk ? TitlePanel->HitTest(PointX, PointY) : TSe_Form::HitTest(PointX, PointY);
}

void TSM_SuDoKu::DrawCells(TSe_HInputDevice& Input) {
  // Without a held selection, the selected cell is found anew each frame from the button under the
  // mouse.
  if (!SelectionHeld) SelectedCell = 0;
  for (int32_t i = 1; i <= kCells; ++i) {
    const TSM_SuDoBtn* b = CellButtons[size_t(i)];
    const TCell& c = Cells[size_t(i)];
    const TPoint at = b->GetAbsolutePos();
    const TRect r{at.X + 1, at.Y + 1, at.X + kCellSide - 2, at.Y + kCellSide - 2};
    // Odd box numbers are the corners and the centre, which gives a chequered pattern.
    if (c.Box % 2 == 1) Fill(r, kLightBox);
    // Painted after the light box so that it covers it. Both cells of a clashing pair are marked.
    if (!IsCellValid(i)) Fill(r, kInvalid);
    if (StripFont && c.Value != 0)
      StripFont->DrawNumber(at.X + 15, at.Y + 16, std::to_string(c.Value), c.Editable ? 10 : 8, 10);
    // Slot offsets from 1 on: top left, top right, bottom left, bottom right. Entry 0 is unused.
    static constexpr int32_t kNoteX[kNotes + 1] = {0, 5, 27, 5, 27}, kNoteY[kNotes + 1] = {0, 7, 7, 25, 25};
    for (int32_t j = 1; j <= kNotes; ++j)
      if (StripFont && c.Notes[size_t(j)] != 0)
        StripFont->DrawNumber(at.X + kNoteX[j], at.Y + kNoteY[j], std::to_string(c.Notes[size_t(j)]), 7, 10);
    if (c.Editable && Input.FStopObject == b) {
      if (!SelectionHeld) SelectedCell = i;
      DrawPicture("icon_WeaponLvCase_B", at.X - 3, at.Y - 3);
    }
  }
}

void TSM_SuDoKu::Render(TSe_HInputDevice& Input) {
  if (!Visible) return;
  if (Shrunk) return TitlePanel->Render(Input);
  const bool pad = NumPad->Visible;
  // Hidden during the form's own pass, because the digits are painted after it and would cover the
  // pad. It is restored and drawn last.
  NumPad->Visible = false;
  TSe_Form::Render(Input);
  const TPoint at = GetAbsolutePos();
  DrawPicture("icon_TimerPanel", at.X + 616, at.Y + 250);
  DrawPicture("icon_Hard", at.X + 616, at.Y + 351);
  UpdateClock();
  DrawPicture("icon_Hour", at.X + 663, at.Y + 255);
  DrawPicture("icon_Min", at.X + 714, at.Y + 255);
  DrawPicture("icon_Sec", at.X + 760, at.Y + 255);
  if (StripFont) {
    // Hours wrap at 100 to fit two digits: 123 shows as 23.
    StripFont->DrawNumber(at.X + 644, at.Y + 272, TwoDigits(ElapsedHours % 100), 6, 5);
    StripFont->DrawNumber(at.X + 692, at.Y + 272, TwoDigits(ElapsedMinutes % 60), 6, 5);
    StripFont->DrawNumber(at.X + 740, at.Y + 272, TwoDigits(ElapsedSeconds % 60), 6, 5);
  }
  DrawCells(Input);
  if (Flash == 2) puzzle::BigLetters("Perfect");
  if (Flash == 3) puzzle::BigLetters("START");
  StepFlash();
  NumPad->Visible = pad;
  if (pad) NumPad->Render(Input);
}
