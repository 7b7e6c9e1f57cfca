#pragma once

class TFConnect;
class TForm1;
class TSe_Component;

// The online-time chest: built hidden with the game windows; 23/145 fills its list and the
// player's 23/144 counters show or hide it.
TSe_Component* BuildOnlineTreasureForm(TForm1& Form);
void FreeOnlineTreasureForm();
void WireChest(TFConnect& Connect);
