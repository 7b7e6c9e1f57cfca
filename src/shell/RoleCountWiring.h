#pragma once

class TForm1;
class TSe_Component;

// Gives the stat calculator the role-counter bonuses and lets the role-counter updates recompute
// the player's and the active general's totals.
void WireRoleCountSummary();

// The row of the window-building table for the attribute summary.
TSe_Component* BuildRoleCountAttrUI(TForm1& Form);
void FreeRoleCountForms();
