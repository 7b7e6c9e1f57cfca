#pragma once

class TFConnect;
class TForm1;
class TSe_Component;

// The dye window and the two try-on previews: built hidden with the game windows; the dye window
// opens from a used dye item and, like the fitting and NPC-figure previews, from a right-click on an
// item icon; it copies the player's look whenever that changes.
TSe_Component* BuildHairdyeForm(TForm1& Form);
TSe_Component* BuildFitForm(TForm1& Form);
TSe_Component* BuildMallNpcForm(TForm1& Form);
void FreeDyeForms();
// After the HUD's wiring: the look refresh is chained after the HUD's portraits.
void WireDyeWindows(TFConnect& Connect);
