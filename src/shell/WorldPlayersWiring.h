#pragma once

class TFConnect;

// Wires the world-player table: other players' records and look copies, their figures on the map,
// the handlers of their changes and of the world notices, and the windows a scene change closes.
void WireWorldPlayers(TFConnect& connect);
