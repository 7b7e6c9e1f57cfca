#pragma once

class TFConnect;
class TForm1;
class TSe_Component;

// Connects the generals roster to its refresh route (19/4 and the party and general updates), the
// system bar's team button, Ctrl+F, the fight's command phase and the party menus.
void WireTeamForm(TFConnect& Connect);

// The row of the window-building table for the roster.
TSe_Component* BuildTeamForm(TForm1& Form);
void FreeTeamForms();
