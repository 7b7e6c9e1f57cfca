#pragma once

class TForm1;
class TSe_Component;

// Connects the item and skill tooltips to the window registry's per-frame pass, the server clock,
// the feature switches, the effect names of the role counters and the shell's skill lists.
void WireTooltips();

// The rows of the window-building table for the two tooltips.
TSe_Component* BuildPopInfoForm(TForm1& Form);
TSe_Component* BuildPopSkillInfoForm(TForm1& Form);
void FreeTooltipForms();
