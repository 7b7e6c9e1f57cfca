#pragma once

class TFConnect;
class TForm1;
class TFuncsManage;
class TSe_Component;

// The escort agency window: built hidden with the game windows, opened by 73/4; it stages the
// recipient and slots of 73/1 and 73/2, names the recipient for the player's result texts and
// shows his consigned store as 73/1 and 73/2 change it.
TSe_Component* BuildEscortWindow(TForm1& Form);
void FreeEscortWindow();
void WireEscort(TFConnect& Connect);
