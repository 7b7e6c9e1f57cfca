#pragma once

class TFConnect;
class TForm1;
class TSe_Component;

// The army's city treasury: built hidden with the game windows, known to the window registry,
// opened by the server's 23/46 and toggled by the main form's button.
TSe_Component* BuildWareMenu(TForm1& Form);
void FreeWareMenu();
void WireTreasury(TFConnect& Connect);
// The main form's treasury button.
void Button38Click(TForm1& Form);
