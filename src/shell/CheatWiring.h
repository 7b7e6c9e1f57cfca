#pragma once

class TFConnect;
class TForm1;
class TFuncsManage;
class TSe_Component;

// Connects the auto-play tool to family 65, the connection, the player's frame, the fight, the
// status panel, the system bar, Ctrl+L, the map clicks and the item requests.
void WireCheat(TFConnect& Connect);

// The row of the window-building table for the auto-play window.
TSe_Component* BuildCheat(TForm1& Form);
void FreeCheatForm();
