#pragma once

class TFConnect;
class TForm1;
class TSe_Component;

// The game-master and developer tools: the GM form and the target holder (built with the
// TAC_GMForm row, the form registered as a drawn window), the mark, money and item tools and the
// developer menu; the family-16 and 199 replies; the rights, the click routines, the builder's
// sources and the GM form's check box for shouts; the question window and the fight test console,
// which the fight hides at its end.
void WireGmTools(TFConnect& Connect);
TSe_Component* BuildGmForms(TForm1& Form);
TSe_Component* BuildGoldForm(TForm1& Form);
TSe_Component* BuildGmMissionForm(TForm1& Form);
TSe_Component* BuildDebugGetItem(TForm1& Form);
TSe_Component* BuildThingMenu(TForm1& Form);
TSe_Component* BuildDebugMenu(TForm1& Form);
TSe_Component* BuildQuestion(TForm1& Form);
TSe_Component* BuildFightForm1(TForm1& Form);
TSe_Component* BuildPoseListMenu(TForm1& Form);
TSe_Component* BuildActionListMenu(TForm1& Form);
TSe_Component* BuildFightPlayerMenu(TForm1& Form);
TSe_Component* BuildFightEnemyMenu(TForm1& Form);
TSe_Component* BuildSkillListMenu(TForm1& Form);
TSe_Component* BuildSoundListMenu(TForm1& Form);
void FreeGmForms();
// Ctrl+F12 in the world: shows or hides the developer and game-master menu.
void ToggleDeveloperMenu();
