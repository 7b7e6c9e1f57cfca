#pragma once

class TForm1;

// Wires the cut-scene player to the movie state, the windows, the sound and the text, and the
// callers that start, click and stop cut-scenes.
void WireMovie(TForm1& form);
