#pragma once

class TForm1;
class TFuncsManage;
class TSe_Component;

// The mission windows: the log, the tracker, the kill tracker, the tree with its hint panel, the
// dungeon count reset window and the developers' mission windows, built hidden with the game
// windows. The player's quest changes, the system bar's mission button (Ctrl+Q), the main windows'
// showing, the hint of a hovered label, the daily counts and the reset to login reach them here.
void WireMissions();
// After 1/17: the tree re-checks its page against the map switches.
void WireMissionSwitches(TFuncsManage& Funcs);
TSe_Component* BuildMissionForm(TForm1& Form);
TSe_Component* BuildMissionTracker(TForm1& Form);
TSe_Component* BuildKillTracker(TForm1& Form);
TSe_Component* BuildMissionBranch(TForm1& Form);
TSe_Component* BuildMissionDesc(TForm1& Form);
TSe_Component* BuildDailyCountForm(TForm1& Form);
TSe_Component* BuildTaskView(TForm1& Form);
TSe_Component* BuildGetTask(TForm1& Form);
TSe_Component* BuildMixItem(TForm1& Form);
void FreeMissionForms();
