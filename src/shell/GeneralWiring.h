#pragma once

// Wires what the player figures ask of their companion generals: the bonus block with or without
// the owner's sources, and the stat refresh.
void WireGenerals();
