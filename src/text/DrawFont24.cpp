// The 24-pixel path: 4-bit anti-aliased glyphs blended straight into the target, no cache.
#include <algorithm>

#include "text/DrawFont.h"

namespace {

constexpr int kFullSize = 24;
constexpr int kHalfWidth = 12;
// Two pixels share a byte, so a full-width glyph takes 288 bytes and a half-width one 144.
constexpr size_t kFullGlyphBytes = kFullSize * kFullSize / 2;
constexpr size_t kHalfGlyphBytes = kHalfWidth * kFullSize / 2;

struct Offset {
  int dx, dy;
};
constexpr Offset kShadow[] = {{1, 1}, {0, 1}};
constexpr Offset kOutline[] = {{-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}};

bool IsTrail(uint8_t b) {
  return (b >= 0x40 && b <= 0x7E) || (b >= 0xA1 && b <= 0xFE);
}

// A pointer to the glyph, or nullptr when the font data does not hold it.
const uint8_t* GlyphAt(const std::vector<uint8_t>& font, size_t index, size_t glyphBytes) {
  const size_t offset = index * glyphBytes;
  if (offset + glyphBytes > font.size()) return nullptr;
  return font.data() + offset;
}

}  // namespace

// Draws the extra passes or the background first, then the text over them, and the style 4 bar
// last. Styles 0 and 3 are the plain text alone, and colour codes are not parsed.
void TDrawFont::TextOut24(int x, int y, std::string_view text, uint32_t textColor, uint32_t outlineColor,
                          int style) {
  if (text.empty() || style < 0 || style > 5) return;
  const int textWidth = kHalfWidth * static_cast<int>(text.size());
  const int left = std::max(x, 0);
  // The last column is included: 3 bytes of text at x 10 fill columns 10 to 45 if the target is
  // wide enough.
  const int right = std::min(left + textWidth, Width) - 1;
  switch (style) {
    case 1:
      for (Offset o : kShadow) DrawText24(x + o.dx, y + o.dy, text, outlineColor);
      break;
    case 2:
      for (Offset o : kOutline) DrawText24(x + o.dx, y + o.dy, text, outlineColor);
      break;
    case 5:
      FillTarget(left, std::max(y, 0), right, std::min(y + 23, Height - 1), ColorTo565(outlineColor));
      break;
    default:
      break;
  }
  DrawText24(x, y, text, textColor);
  if (style == 4 && y + 23 >= 0 && y + 23 < Height) {
    FillTarget(left, y + 23, right, y + 23, ColorTo565(outlineColor));
  }
}

void TDrawFont::DrawText24(int x, int y, std::string_view text, uint32_t colour) {
  // A pass that starts left of or above the target, or reaches below it, is skipped whole. At x 0
  // the outline passes shifted to the left are therefore left out.
  if (!Pixels || x < 0 || y < 0 || y + kFullSize > Height) return;
  const std::vector<uint8_t>& half = FontData(Font24Half);
  const std::vector<uint8_t>& full = FontData(Font24Full);
  for (size_t pos = 0; pos < text.size();) {
    const uint8_t byte = static_cast<uint8_t>(text[pos]);
    if (byte < 0x80) {
      // Control bytes draw nothing but still take 12 pixels.
      if (byte >= 0x20) {
        const uint8_t* glyph = GlyphAt(half, byte - 32u, kHalfGlyphBytes);
        if (!glyph) return;
        BlendGlyph16(x, y, glyph, kHalfWidth, colour);
      }
      x += kHalfWidth;
      ++pos;
      continue;
    }
    // A full-width glyph is never cut at the right edge; the pass ends before it.
    if (x + kFullSize > Width) return;
    const uint8_t trail = pos + 1 < text.size() ? static_cast<uint8_t>(text[pos + 1]) : 0;
    if (byte >= 0xA1 && byte <= 0xFE && IsTrail(trail)) {
      // Rows of 157 glyphs per lead byte, with trails from A1 following the 63 lower ones: A1 A1
      // gives 63 and A4 40 gives 3 * 157 = 471.
      const int index = (byte - 0xA1) * 157 + (trail <= 0x7E ? trail - 0x40 : 63 + trail - 0xA1);
      const uint8_t* glyph = GlyphAt(full, static_cast<size_t>(index), kFullGlyphBytes);
      if (!glyph) return;
      BlendGlyph16(x, y, glyph, kFullSize, colour);
    }
    // An invalid pair leaves a gap of the same width.
    x += kFullSize;
    pos += 2;
  }
}

void TDrawFont::BlendGlyph16(int x, int y, const uint8_t* glyph, int glyphWidth, uint32_t colour) {
  // Keeps the top 5, 6 and 5 bits of the red, green and blue bytes, matching the target's 565
  // channels.
  const int cr = (colour >> 3) & 0x1F, cg = (colour >> 10) & 0x3F, cb = (colour >> 19) & 0x1F;
  const int rowBytes = glyphWidth / 2;
  // A half-width glyph may cross the right edge: its columns there are not written.
  const int visible = std::min(glyphWidth, Width - x);
  for (int row = 0; row < kFullSize; ++row) {
    const uint8_t* src = glyph + row * rowBytes;
    uint16_t* dst = Pixels + static_cast<size_t>(y + row) * Width + x;
    for (int group = 0; group < rowBytes; group += 2) {
      // Two bytes hold four pixels; when all are zero the target would not change, so the group is
      // skipped.
      if ((src[group] | src[group + 1]) == 0) continue;
      for (int k = 0; k < 4; ++k) {
        const int column = group * 2 + k;
        if (column >= visible) break;
        // The high half of a byte is the left pixel.
        const int nibble = (src[column / 2] >> (column % 2 == 0 ? 4 : 0)) & 0x0F;
        const uint16_t t = dst[column];
        const int tr = t >> 11, tg = (t >> 5) & 0x3F, tb = t & 0x1F;
        // Coverage 0 keeps the target as it is, while 15 still leaves a sixteenth of it. With a
        // colour channel of 31 over 0, coverage 8 gives 31 + ((-31 * 8) >> 4) = 15, as the shift
        // rounds down.
        const int inv = 16 - nibble;
        const int r = cr + (((tr - cr) * inv) >> 4);
        const int g = cg + (((tg - cg) * inv) >> 4);
        const int b = cb + (((tb - cb) * inv) >> 4);
        dst[column] = static_cast<uint16_t>(r << 11 | g << 5 | b);
      }
    }
  }
}

// All four edges are inclusive and clipped to the target; a box left without rows or columns
// writes nothing.
void TDrawFont::FillTarget(int left, int top, int right, int bottom, uint16_t value) {
  if (!Pixels) return;
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, Width - 1);
  bottom = std::min(bottom, Height - 1);
  if (left > right) return;
  for (int row = top; row <= bottom; ++row) {
    std::fill(Pixels + static_cast<size_t>(row) * Width + left,
              Pixels + static_cast<size_t>(row) * Width + right + 1, value);
  }
}
