#pragma once

class TFConnect;
class TForm1;
class TSe_Component;

// Fight souls: the soul window with its store, the level-up window and the soul trade window, built
// hidden with the game windows; the family-62 and 25/61..65 routes; the store answering the
// general bonuses, item use, the equipment window, the trade windows and the roster.
TSe_Component* BuildFightSoulWindow(TForm1& Form);
TSe_Component* BuildFightSoulLevelUp(TForm1& Form);
TSe_Component* BuildFightSoulTrade(TForm1& Form);
void FreeFightSoulWindows();
void WireFightSouls(TFConnect& Connect);
