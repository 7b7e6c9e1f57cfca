#include "shell/Form1.h"

// The least form until the main form's input routing exists.
void TForm1::KeyboardWalk() {}
