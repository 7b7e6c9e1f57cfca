#pragma once

class TForm1;
class TFConnect;
class TFuncsManage;
class TSe_Component;

// The war windows and the ranking ladder: the battle information and declaration answer, the
// hostility-end window, the city-war score panel, the minimap's two overview windows and the
// ladder; their messages (39/83, 39/86, 41/54, 41/56, 41/57, 81/1-3) and the seams that wait for them.
void WireWarWindows(TFConnect& Connect);
TSe_Component* BuildOrganBattleForm(TForm1& Form);
TSe_Component* BuildNeetBattleForm(TForm1& Form);
TSe_Component* BuildHostileBreakForm(TForm1& Form);
TSe_Component* BuildCityWarScore(TForm1& Form);
TSe_Component* BuildGPSCityScoreForm(TForm1& Form);
TSe_Component* BuildGPSCityGarForm(TForm1& Form);
TSe_Component* BuildLadderForm(TForm1& Form);
void FreeWarWindows();
