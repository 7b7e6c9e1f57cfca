#pragma once

class TFConnect;
class TForm1;
class TSe_Component;

// The chess table: its family-60 and 57/4 routes, 57/1's seat step, the windows' rows in the window
// table and the neighbours that ask about it (the mini-game list, the close question, the line
// switch, the own record and the bank).
TSe_Component* BuildChessBoard(TForm1& Form);
TSe_Component* BuildChessResult(TForm1& Form);
TSe_Component* BuildChessWait(TForm1& Form);
TSe_Component* BuildChessList(TForm1& Form);
void FreeChessForms();
void WireChessTable(TFConnect& Connect);
