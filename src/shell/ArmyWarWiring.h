#pragma once

class TForm1;
class TFConnect;
class TSe_Component;

// The army war: its records and news (39/79, 39/80, 39/82, 39/87), the side and battlefield
// look-ups of the figures, the fight and the scene change, and the war panel.
void WireArmyWar(TFConnect& Connect);
TSe_Component* BuildBattleForm(TForm1& Form);
void FreeBattleForm();
