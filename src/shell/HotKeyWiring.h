#pragma once

class TFConnect;
class TForm1;
class TSe_Component;

// Connects the hot-key bar to the protocol (40/1), the main form's keys and mouse mode, the map's
// target clicks, the emote window's drops, the fight and the player's settings.
void WireHotKeys(TFConnect& Connect);

// The row of the window-building table for the bar.
TSe_Component* BuildHotKeyForm(TForm1& Form);
void FreeHotKeyForms();
