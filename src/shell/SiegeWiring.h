#pragma once

class TFConnect;

// Wires the siege engines, posts, city-war troops and camp battles: their messages, the clicks on
// engines and troops, the right click on figures, the seat drawing and the questions they ask.
void WireSiege(TFConnect& connect);
