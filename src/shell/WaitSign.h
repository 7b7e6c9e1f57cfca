#pragma once
#include "render/Surface16.h"

class TForm1;

// Out of the world with the game connection open, no transition running and no window up (the
// overlays drawn above all windows aside): the client waits for the server's answer (to a login,
// to a new character).
bool WaitingForServer(const TForm1& Form);
// The wait sign, centred on the back buffer: a box with a turning ring of dots and a line of text.
void DrawWaitSign(const rSurface16& BackBuffer);
