#include "shell/AmbientSound.h"
#include "shell/Form1.h"
#include "shell/Ogg.h"
#include "shell/SharedUtils.h"

void TForm1::AboutSound() {
  RunAmbientSoundStep(Ogg.get(), ProgramFolder());
}

// The desktop's own volume belongs to the user: the start-up wave volume is not applied.
void TForm1::SetSystemVolume(int) {}
