#pragma once

class TDispatcher;
class TForm1;
class TSe_Component;

// Wires the hint window, the marquee and the star row to the local player, the prompt table, the
// figure layer's lights and the reset, and registers the server messages they show.
void WirePeriphery(TDispatcher& routes);

// The creation table's builds of the skin chooser, the hint window and the marquee.
TSe_Component* BuildSkinChooser(TForm1& Form);
TSe_Component* BuildPromptWindow(TForm1& Form);
TSe_Component* BuildMarqueeStrip(TForm1& Form);
// Frees them (before the registry goes).
void FreePeripheryWindows();
