/*
 * Builds the sudoku window once and lets the game list toggle it; freeing clears that hook before
 * destroying the window.
 */
#include "shell/SudokuWiring.h"

#include <memory>

#include "hud/SM_GameListForm.h"
#include "minigames/SM_SuDoKu.h"

TSe_Component* BuildSudoku(TForm1&) {
  if (!SM_SuDoKu) SM_SuDoKu = std::make_unique<TSM_SuDoKu>();
  GameListHooks.ToggleSudoku = [] {
    if (SM_SuDoKu) SM_SuDoKu->ToggleVisible();
  };
  return SM_SuDoKu.get();
}

void FreeSudoku() {
  GameListHooks.ToggleSudoku = nullptr;
  SM_SuDoKu.reset();
}
