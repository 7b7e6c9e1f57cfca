#include "shell/Form1.h"

// The least forms until screen transitions and the click marker exist.
void TForm1::Transition() {}
void TForm1::CopyStillBufToBuf() {}
void TForm1::shakeStillBuf() {}
void TForm1::MouseArrowPlay() {}
