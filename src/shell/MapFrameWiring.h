#pragma once

// Wires the map window to the local player, the messages and the scene changes, and the minimap's
// ground objects.
void WireMapFrame();
