#pragma once

// Gives every item icon its glow sprite on the combined-picture manager: started when the icon's
// glow level changes, drawn under its picture, freed with the icon. Unwiring frees the sprites
// while the manager still lives.
void WireItemGlows();
void UnwireItemGlows();
