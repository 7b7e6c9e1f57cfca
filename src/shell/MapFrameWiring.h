#pragma once

class TForm1;
class TSe_Component;

// Wires the map window to the local player, the messages and the scene changes, and the minimap's
// ground objects.
void WireMapFrame();

// The map window of the creation table; it hands its zoom back to the player settings before they
// are saved.
TSe_Component* BuildMapFrame(TForm1& Form);
