#pragma once
// Checks a text the client drew with its 12- or 16-pixel bitmap font in a grabbed frame: every row
// of each full-width glyph must be on the screen. Two places can cut rows: the font file (a glyph
// placed too high in its cell) and the drawing (a cell copied too high or clipped).
#include <cstdint>
#include <string>
#include <vector>

namespace screens {

struct DrawnLabel {
  int X = 0, Y = 0;  // where the client drew the text (the top of the glyphs)
  int Size = 12;     // 12 or 16
  std::string Big5;
  uint32_t TextColor = 0;  // as the client passed it (red in the low byte)
};

// "" when, for each full-width character of the label, the font file's glyph keeps every row
// of WenQuanYi's own bitmap of the character (when that font is installed) and every set bit of
// the glyph shows in the text colour at its place in the grab; else what is cut.
std::string CheckLabel(const std::vector<uint16_t>& Grab, int Width, int Height, const std::string& Folder,
                       const DrawnLabel& Label);
// CheckLabel over several labels; prints each fault on stderr; true when there was none.
bool LabelsKeepTheirRows(const std::vector<uint16_t>& Grab, int Width, int Height, const std::string& Folder,
                         const std::vector<DrawnLabel>& Labels);

}  // namespace screens
