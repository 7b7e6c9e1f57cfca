#pragma once
#include "render/Surface16.h"

// The glow colour tables, what the figure drawer reads of the world (the connection controller's
// fight and hold state, the local player's scene, the mouse) and whom it tells about the hovered
// figure, and what the portraits read of the item table and the game-master kinds. The sets
// themselves are made by CreateFigureSets on the loading thread.
void CreateFigureServices(rSurface16* backBuffer);
// Frees the sets and the glow tables and unhooks the drawer.
void FreeFigureServices();
