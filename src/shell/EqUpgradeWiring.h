#pragma once

class TFConnect;
class TForm1;
class TSe_Component;

// The strengthening and socket-clearing windows: built hidden with the game windows, reached by the
// equipment window's upgrade button, tool picks and socket-tool pick, and by the answers 47/1..47/7;
// the equipment window's refining tab takes 47/8 and its successive panel 47/9.
TSe_Component* BuildEqUpgrade(TForm1& Form);
TSe_Component* BuildEquipClearFeather(TForm1& Form);
void FreeEqUpgradeForms();
void WireEqUpgrade(TFConnect& Connect);
