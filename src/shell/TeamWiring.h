#pragma once

class TFConnect;

// Wires the party manager (its routes, requests and the seams that wait for it) and the local
// player's navigation between scenes.
void WireTeam(TFConnect& connect);
