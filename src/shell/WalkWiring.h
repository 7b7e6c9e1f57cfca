#pragma once

class TFConnect;

// Wires the local player's walk starts, city-war lines, production stop and pose turning to the
// main window's keys and clicks and to the connection.
void WireWalkTargets(TFConnect& connect);
