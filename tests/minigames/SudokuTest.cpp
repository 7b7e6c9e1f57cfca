/*
 * Tests the Sudoku game's entries, notes, undo history, puzzle making and clicks against a small
 * solver of its own. Cells are numbered 1 to 81 row by row and index 0 is unused, both in the game
 * and in the solver's grid. Most tests load stored grid 1, make its blanks editable and then enter
 * digits. A wrong entry flashes for 600 ms, during which further entries are ignored, so the
 * fixture's clock has to be moved on between entries.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "PuzzleFixture.h"
#include "minigames/SM_SuDoKu.h"

namespace minigames_test {
namespace {

using Grid = std::array<int32_t, 82>;

// Tells whether v can stand in the cell without repeating in its row, column or box. The cell
// itself is skipped, so a digit already there does not clash with itself. Cell 21 gives r = 20 / 9
// = 2 and c = 20 % 9 = 2, counted from 0, and so the first box.
bool Fits(const Grid& g, int cell, int v) {
  const int r = (cell - 1) / 9, c = (cell - 1) % 9;
  for (int i = 1; i <= 81; ++i) {
    if (i == cell || g[size_t(i)] != v) continue;
    const int ri = (i - 1) / 9, ci = (i - 1) % 9;
    if (ri == r || ci == c || (ri / 3 == r / 3 && ci / 3 == c / 3)) return false;
  }
  return true;
}

// Fills the blanks by backtracking: it takes the first blank from the given cell on, tries each
// digit that fits and recurses. On success the grid holds a full solution; on failure it is as it
// was passed in.
bool Solve(Grid& g, int from = 1) {
  while (from <= 81 && g[size_t(from)] != 0) ++from;
  if (from > 81) return true;
  for (int v = 1; v <= 9; ++v) {
    if (!Fits(g, from, v)) continue;
    g[size_t(from)] = v;
    if (Solve(g, from + 1)) return true;
  }
  // The cell must be blank again before going back, or its last digit would count against the
  // caller's next try and the cell would be skipped as filled.
  g[size_t(from)] = 0;
  return false;
}

class SudokuTest : public PuzzleTest {
 protected:
  void SetUp() override {
    PuzzleTest::SetUp();
    s = std::make_unique<TSM_SuDoKu>();
  }
  void TearDown() override {
    s.reset();
    PuzzleTest::TearDown();
  }
  // Grid 1 as stored, its blanks editable, the clock running.
  void Play() {
    s->LoadGrid(1);
    // The unused cell 0 has column 0 and must stay uneditable, or Blanks and the game could treat
    // it as a real cell.
    for (auto& c : s->Cells) c.Editable = c.Column != 0 && c.Value == 0;
    s->Playing = true;
  }
  int32_t Value(int cell) const { return s->Cells[size_t(cell)].Value; }
  // Makes an entry and then waits out the full flash, so that the next entry is not ignored. A
  // wrong digit is taken back by the time this returns.
  void Enter(int cell, int digit) {
    s->SetValue(cell, digit);
    clock.Advance(600);
    s->StepFlash();
  }
  // Blank cells of grid 1, in order.
  std::vector<int> Blanks() const {
    std::vector<int> out;
    for (int i = 1; i <= 81; ++i)
      if (s->Cells[size_t(i)].Editable) out.push_back(i);
    return out;
  }

  std::unique_ptr<TSM_SuDoKu> s;
};

TEST_F(SudokuTest, ADigitRepeatedInItsBoxFlashesRedAndTheOldValueReturns) {
  Play();
  // Cell 21 is row 3, column 3. The digit shows while it flashes, but HistoryTop stays 1, so a
  // wrong entry is never recorded.
  s->SetValue(21, 2);  // box 1 holds a 2; row 3 and column 3 do not
  EXPECT_EQ(Value(21), 2);
  EXPECT_FALSE(s->IsCellValid(21));
  EXPECT_EQ(s->Flash, 1);
  EXPECT_EQ(s->HistoryTop, 1);
  s->SetValue(19, 3);  // ignored while the flash shows
  EXPECT_EQ(Value(19), 0);
  // At 599 ms the wrong digit still stands, and the one further millisecond removes it.
  clock.Advance(599);
  s->StepFlash();
  EXPECT_EQ(Value(21), 2);
  clock.Advance(1);
  s->StepFlash();
  EXPECT_EQ(Value(21), 0);
  EXPECT_EQ(s->Flash, 0);
  Enter(21, 5);
  EXPECT_EQ(Value(21), 5);
  EXPECT_EQ(s->HistoryTop, 2);
  Enter(2, 5);  // a given cell
  EXPECT_EQ(Value(2), 2);
}

TEST_F(SudokuTest, NotesFillFourSlotsAFifthReplacesTheLastAndAValidEntryClearsThem) {
  Play();
  // 1, 3, 4 and 5 take slots 1 to 4, then 6 replaces the 5 in slot 4. Index 0 is unused.
  for (int d : {1, 3, 4, 5, 6}) s->ToggleNote(1, d);
  EXPECT_EQ(s->Cells[1].Notes, (std::array<int32_t, 5>{0, 1, 3, 4, 6}));
  // Toggling a note that is set leaves a hole in its slot without moving the others up, and the
  // next new note, 8, fills that hole.
  s->ToggleNote(1, 3);
  EXPECT_EQ(s->Cells[1].Notes, (std::array<int32_t, 5>{0, 1, 0, 4, 6}));
  s->ToggleNote(1, 8);
  EXPECT_EQ(s->Cells[1].Notes[2], 8);
  Enter(1, 1);
  EXPECT_EQ(s->Cells[1].Notes, (std::array<int32_t, 5>{}));
  s->ToggleNote(3, 9);
  s->ToggleNote(3, 0);
  EXPECT_EQ(s->Cells[3].Notes, (std::array<int32_t, 5>{}));
}

TEST_F(SudokuTest, AFullHistoryDropsItsOldestEntryAndUndoingEverythingStopsThere) {
  Play();
  const std::vector<int> blanks = Blanks();
  ASSERT_GE(blanks.size(), 31u);
  // 31 entries that break no rule: clearing entries (digit 0) on blank cells.
  for (int i = 0; i < 31; ++i) Enter(blanks[size_t(i)], 0);
  // HistoryTop is the next free index, so 31 means that all 30 places are taken. The 31st entry
  // pushed out blanks[0], and blanks[1] moved to index 1.
  EXPECT_EQ(s->HistoryTop, 31);
  EXPECT_EQ(s->History[1].Cell, blanks[1]);
  EXPECT_EQ(s->History[30].Cell, blanks[30]);
  Enter(1, 1);  // an entry with a value: the oldest goes
  EXPECT_EQ(s->History[30].Cell, 1);
  EXPECT_EQ(s->History[1].Cell, blanks[2]);
  s->Redo();  // past the entries: nothing to redo
  EXPECT_EQ(s->HistoryTop, 31);
  s->UndoAll();
  EXPECT_EQ(s->HistoryTop, 1);
  EXPECT_EQ(Value(1), 0);
  s->RedoAll();
  EXPECT_EQ(s->HistoryTop, 30);  // redo stops short of the last entry
  // Entry 30, which put the 1 into cell 1, is the one that redo leaves out, so the cell stays
  // blank.
  EXPECT_EQ(Value(1), 0);
}

TEST_F(SudokuTest, AnEntryAfterUndoingLeavesNothingToRedo) {
  Play();
  Grid g{};
  for (int i = 1; i <= 81; ++i) g[size_t(i)] = Value(i);
  ASSERT_TRUE(Solve(g));
  const std::vector<int> b = Blanks();
  // The digits come from a full solution, so none of them flashes and each one is recorded.
  // HistoryTop goes to 4, the two undos bring it to 2, and the new entry makes it 3.
  for (int i = 0; i < 3; ++i) Enter(b[size_t(i)], g[size_t(b[size_t(i)])]);
  s->Undo();
  s->Undo();
  EXPECT_EQ(Value(b[1]), 0);
  EXPECT_EQ(Value(b[2]), 0);
  Enter(b[3], g[size_t(b[3])]);
  EXPECT_EQ(s->HistoryTop, 3);
  s->Redo();
  s->RedoAll();
  EXPECT_EQ(Value(b[1]), 0);
  EXPECT_EQ(Value(b[2]), 0);
  EXPECT_EQ(s->HistoryTop, 3);
  s->Playing = false;
  // With the game stopped, undo must do nothing, so the last digit stays.
  s->Undo();
  EXPECT_EQ(Value(b[3]), g[size_t(b[3])]);
}

TEST_F(SudokuTest, AnUndoOnAnEmptyHistoryChangesNoCell) {
  Play();
  const Grid before = [this] {
    Grid g{};
    for (int i = 1; i <= 81; ++i) g[size_t(i)] = Value(i);
    return g;
  }();
  s->Undo();
  s->UndoAll();
  for (int i = 1; i <= 81; ++i) EXPECT_EQ(Value(i), before[size_t(i)]) << i;
}

TEST_F(SudokuTest, SolvingFreezesTheClockAndClearsTheNotes) {
  Play();
  Grid g{};
  for (int i = 1; i <= 81; ++i) g[size_t(i)] = Value(i);
  ASSERT_TRUE(Solve(g));
  s->StartClick();
  // Any flash still showing after the start has to run out, or the entries below would be ignored.
  clock.Advance(600);
  s->StepFlash();
  s->ToggleNote(1, 4);
  const std::vector<int> blanks = Blanks();
  // SetValue is enough here without the wait of Enter, as digits from one solution break no rule.
  // The last of them ends the game and starts flash 2.
  for (int cell : blanks) s->SetValue(cell, g[size_t(cell)]);
  EXPECT_FALSE(s->Playing);
  EXPECT_EQ(s->Flash, 2);
  for (const auto& c : s->Cells) EXPECT_EQ(c.Notes, (std::array<int32_t, 5>{}));
  EXPECT_TRUE(s->CheckSolved());
}

TEST_F(SudokuTest, DisguisedPuzzlesKeepTheRulesAndTheirGivens) {
  for (unsigned seed : {1u, 7u, 42u, 1234u}) {
    for (int k = 1; k <= 3; ++k) {
      s->Random.seed(seed);
      s->SelectDifficulty(k);
      s->NewPuzzle();
      int givens = 0;
      Grid g{};
      for (int i = 1; i <= 81; ++i) {
        const auto& c = s->Cells[size_t(i)];
        EXPECT_TRUE(s->IsCellValid(i)) << seed << " " << i;
        EXPECT_EQ(c.Editable, c.Value == 0);
        // Boxes count from 1, left to right and then down: row 7, column 5 gives 4 / 3 + 3 * (6 /
        // 3) + 1 = 8.
        EXPECT_EQ(c.Box, (c.Column - 1) / 3 + 3 * ((c.Row - 1) / 3) + 1);
        givens += c.Value != 0;
        g[size_t(i)] = c.Value;
      }
      // No Sudoku with fewer than 17 givens has a single solution. Solve only shows that a
      // solution exists, not that it is the only one.
      EXPECT_GE(givens, 17);
      EXPECT_TRUE(Solve(g)) << seed << " " << k;
    }
  }
}

TEST_F(SudokuTest, TheDifficultyHoldsWhilePlayingAndANewPuzzleStopsTheClock) {
  s->Show();
  EXPECT_EQ(s->Difficulty, 1);
  s->SelectDifficulty(3);
  s->StartClick();
  EXPECT_TRUE(s->Playing);
  EXPECT_FALSE(s->StartButton->Enabled);
  // A choice made during play is refused, and button 3 must stay down to match the difficulty in
  // force.
  s->SelectDifficulty(2);
  EXPECT_EQ(s->Difficulty, 3);
  EXPECT_TRUE(s->DifficultyButtons[3]->Down);
  s->NewPuzzle();
  EXPECT_FALSE(s->Playing);
  EXPECT_TRUE(s->StartButton->Enabled);
  s->SelectDifficulty(2);
  EXPECT_EQ(s->Difficulty, 2);
  EXPECT_FALSE(s->DifficultyButtons[3]->Down);
}

TEST_F(SudokuTest, ClicksBeforeTheStartOrOnGivenCellsOpenNoPad) {
  Play();
  s->Playing = false;
  s->CellClick(1);
  EXPECT_FALSE(s->NumPad->Visible);
  s->Playing = true;
  s->CellClick(2);  // a given
  EXPECT_FALSE(s->NumPad->Visible);
  // A right click opens the pad in mode 2, where the digit becomes a note and the cell's value
  // stays 0. A left click opens it in mode 1, where the digit is entered.
  s->CellRightClick(1);
  EXPECT_TRUE(s->NumPad->Visible);
  EXPECT_EQ(s->InputMode, 2);
  EXPECT_TRUE(s->GuessButton->Down);
  s->PadClick(6);
  EXPECT_EQ(s->Cells[1].Notes[1], 6);
  EXPECT_EQ(Value(1), 0);
  EXPECT_FALSE(s->NumPad->Visible);
  s->CellClick(1);
  EXPECT_EQ(s->InputMode, 1);
  EXPECT_EQ(s->NumPad->X, s->CellButtons[1]->X - 61);
  s->PadClick(1);
  EXPECT_EQ(Value(1), 1);
}

}  // namespace
}  // namespace minigames_test
