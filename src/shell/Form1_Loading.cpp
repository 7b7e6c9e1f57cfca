#include "shell/Form1.h"

// The loading screen (rail, bar, animation and tip) is drawn here once the text layer exists.
void TForm1::DrawLoadingScreen() {}
