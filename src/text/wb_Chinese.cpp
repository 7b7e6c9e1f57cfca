/*
 * Passes the line to the shared DrawFont; when that is null nothing is drawn and only y moves on.
 */
#include "text/wb_Chinese.h"

#include "text/DrawFont.h"

int Twb_Chinese::TextOut(int x, int y, int /*mode*/, uint32_t textColor, uint32_t outlineColor,
                         int /*maxWidth*/, int lineHeight, std::string_view text, rSurface16* /*surface*/,
                         int /*extra*/) {
  if (DrawFont) DrawFont->TextOut16(x, y, text, textColor, outlineColor, 3, false);
  return y + lineHeight;
}
