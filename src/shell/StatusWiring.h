#pragma once

class TForm1;
class TFuncsManage;
class TSe_Component;

// Connects the character status window to the system bar, the status panel, Ctrl+A, the feature
// switches, the general manager, the fight, the attribute summary and the cursor.
void WireStatusForm();
// The button places that feature byte 25 gives.
void WireStatusSwitches(TFuncsManage& Funcs);

// The row of the window-building table for the status window.
TSe_Component* BuildStatusInfoForm(TForm1& Form);
void FreeStatusForms();
