#pragma once
#include <cstdint>
#include <string_view>

#include "render/Surface16.h"

// The text layer's line-drawing entry point for windows: one line of Big5 text with the 16-pixel
// font in style 3, colour codes off, into the font's current target. Mode, MaxWidth, Surface and
// Extra are accepted for the callers' sake and not used (no wrapping, no other surface).
class Twb_Chinese {
 public:
  // Returns y + lineHeight, also when nothing was drawn.
  static int TextOut(int x, int y, int mode, uint32_t textColor, uint32_t outlineColor, int maxWidth,
                     int lineHeight, std::string_view text, rSurface16* surface, int extra);
};
