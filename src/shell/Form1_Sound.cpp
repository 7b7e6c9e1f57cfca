#include "shell/Form1.h"

// The least forms until the area sounds exist.
void TForm1::AboutSound() {}
void TForm1::SetSystemVolume(int) {}
