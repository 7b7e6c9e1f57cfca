#pragma once

class TFConnect;
class TForm1;
class TSe_Component;

// The skill windows: built hidden with the game windows; the HUD's skill lists, buttons and
// tooltips, the status window and the item and event code reach them through the hooks wired here.
TSe_Component* BuildSkillForm(TForm1& Form);
TSe_Component* BuildSkillTreeForm(TForm1& Form);
TSe_Component* BuildSkillLevelUpForm(TForm1& Form);
TSe_Component* BuildFNpcSkillLvUpForm(TForm1& Form);
TSe_Component* BuildSkillRegressForm(TForm1& Form);
void FreeSkillForms();
void WireSkills(TFConnect& Connect);
