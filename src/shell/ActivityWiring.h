#pragma once

class TFConnect;
class TForm1;
class TFuncsManage;
class TSe_Component;

// The activity window, its rules window, the award table and preview and the festival pages:
// their rows of the window table, family 80 and 68/4, the activity notice's hooks, the player's
// activity, the mark switches and the reset to login.
TSe_Component* BuildActivitySceneList(TForm1& Form);
TSe_Component* BuildActionRule(TForm1& Form);
TSe_Component* BuildActivityAwardManager(TForm1& Form);
TSe_Component* BuildActivityAwardUI(TForm1& Form);
TSe_Component* BuildFestivalInfoForm(TForm1& Form);
void WireActivities(TFConnect& Connect);
void WireActivitySwitches(TFuncsManage& Funcs);
void FreeActivityForms();
