#pragma once

class TFConnect;
class TForm1;
class TSe_Component;

// Connects the general upgrade window to 15/25, the general manager's 15/23 and roster changes,
// the fight and event states, the chat log and the reset to the login state.
void WireUpgradeForm(TFConnect& Connect);

// The row of the window-building table for the upgrade window.
TSe_Component* BuildUpgradeForm(TForm1& Form);
void FreeUpgradeForms();
