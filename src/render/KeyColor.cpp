/*
 * Holds the process-wide 16-bit colour that keyed stretches leave undrawn.
 */
#include "render/Surface16.h"

uint16_t KeyColor = 0;

void SetKeyColor(uint16_t value) {
  KeyColor = value;
}
