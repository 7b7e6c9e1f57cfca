#pragma once

class TFConnect;
class TForm1;
class TSe_Component;

// The dye window: built hidden with the game windows, opened by a used dye item and by a right-click
// on a dye or face item (preview only); it copies the player's look whenever that changes.
TSe_Component* BuildHairdyeForm(TForm1& Form);
void FreeDyeForms();
// After the HUD's wiring: the look refresh is chained after the HUD's portraits.
void WireDyeWindows(TFConnect& Connect);
