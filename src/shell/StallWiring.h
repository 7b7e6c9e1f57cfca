#pragma once

class TFConnect;
class TForm1;
class TSe_Component;

// Connects the stalls: the general stall manager's family-15 routes, the stall windows' family-23
// routes, the stall signs' clicks and what the player and item windows ask of the stall windows.
void WireStalls(TFConnect& Connect);
// The own item stall, the stall purchase window, the card sale window, and the two general stall
// windows, built with the game windows.
TSe_Component* BuildVenderMenu(TForm1& Form);
TSe_Component* BuildBuyVenderMenu(TForm1& Form);
TSe_Component* BuildVendeCardMenu(TForm1& Form);
TSe_Component* BuildFNpcVenderMenu(TForm1& Form);
TSe_Component* BuildBuyFNpcVenderMenu(TForm1& Form);
void FreeStallWindows();
