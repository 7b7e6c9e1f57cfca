#pragma once

class TFConnect;
class TForm1;
class TSe_Component;

// The skill book's F1..F8 pop-up, the rename, birthplace, fight-list, gathering and kill-count windows: their rows of the window table, the skill
// book's hook, the rename demand's route and the rename request's source.
TSe_Component* BuildPopHotSkillMenu(TForm1& Form);
TSe_Component* BuildChangeName(TForm1& Form);
TSe_Component* BuildChangeBirthplace(TForm1& Form);
TSe_Component* BuildFightList(TForm1& Form);
TSe_Component* BuildGather(TForm1& Form);
TSe_Component* BuildFNpcExtExpForm(TForm1& Form);
void FreeMiniGameForms();
void WireMiniGameForms(TFConnect& Connect);
