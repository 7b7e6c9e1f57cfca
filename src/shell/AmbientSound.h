#pragma once
#include <string>

class TOgg;

// The date-time of the last ambient step (days, as the clock's "now"); 0 at program start, so the
// first step runs on the first tick.
extern double LastAmbientStep;

// One tick of the map's area sounds (the main form's AboutSound): the options apply their sound
// switches every tick; twice a second, outside fights, the listener moves to the local player and
// the sound of the area under the player starts. Sound files are "<programFolder>sound\<n>.ogg".
void RunAmbientSoundStep(TOgg* ogg, const std::string& programFolder);
