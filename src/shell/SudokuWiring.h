#pragma once

class TForm1;
class TSe_Component;

// The sudoku window: its row of the window table; the game list's sudoku tile toggles it.
TSe_Component* BuildSudoku(TForm1& Form);
void FreeSudoku();
