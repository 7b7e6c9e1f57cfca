#pragma once

class TDispatcher;

// Wires the scene effects: their messages (23/120, 23/141, the scene weather) and what the
// connection, the figures and the reset ask of them.
void WireEffects(TDispatcher& routes);
