#pragma once

class TForm1;
class TSe_Component;

// The bag window: built hidden with the game windows and known to the window registry. The status
// panel's bag button and the bag-position item's use check are wired with the item managers.
TSe_Component* BuildBackPack(TForm1& Form);
void FreeBackPack();
