#pragma once

class TFConnect;
class TForm1;
class TFuncsManage;
class TSe_Component;

// Connects the HUD frame (status panel, system bar, skill choosers, restore button) to the player, the fight,
// the protocol and the windows it opens.
void WireHud(TFConnect& Connect);

// The rows of the window-building table for these windows.
TSe_Component* BuildMainStatus(TForm1& Form);
TSe_Component* BuildSysTemBar(TForm1& Form);
TSe_Component* BuildMiniSkillForm(TForm1& Form);
TSe_Component* BuildNPCSkillForm(TForm1& Form);
TSe_Component* BuildUIHideMainUI(TForm1& Form);
void FreeHudForms();
