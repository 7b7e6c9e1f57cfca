#pragma once

class TFConnect;

// Wires the local player and the figures to the connection: the walk reports out, the walks and
// move locks of the server in, and the main window's clicks and walks into the world.
void WireWorld(TFConnect& connect);
