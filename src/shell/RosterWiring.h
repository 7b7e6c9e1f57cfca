#pragma once

class TFConnect;

// Wires the general manager: the general messages of families 15, 19 and 28 and the set-up of a
// new general of the local player.
void WireRoster(TFConnect& connect);
