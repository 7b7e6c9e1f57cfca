#pragma once

// Gives the portrait and preview elements their figures: THuman copies that draw, the local player's
// look, its benched generals and the dye-code unpacking.
void WirePortraits();
