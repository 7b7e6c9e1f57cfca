#pragma once

class TFConnect;
class TForm1;
class TSe_Component;

// The table games: the switchboard's routes (families 57, 58, 59 and 61), its hooks into the main
// form, the map and the figures, and the rows of their windows in the window table.
TSe_Component* BuildDiceTable(TForm1& Form);
TSe_Component* BuildDiceHelp(TForm1& Form);
TSe_Component* BuildDiceBet(TForm1& Form);
TSe_Component* BuildThreeDiceHelp(TForm1& Form);
TSe_Component* BuildThreeDiceStake(TForm1& Form);
TSe_Component* BuildThreeDiceTable(TForm1& Form);
TSe_Component* BuildLottoHelp(TForm1& Form);
TSe_Component* BuildLottoMain(TForm1& Form);
TSe_Component* BuildLottoMachine(TForm1& Form);
void FreeTableGameForms();
void WireTableGames(TFConnect& Connect);
