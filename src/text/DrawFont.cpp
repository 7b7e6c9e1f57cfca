/*
 * Draws mixed single- and double-byte text in sizes 12 and 16 from 1-bit font files into a 16-bit
 * target, and holds the font data and target for the 24-pixel path as well. The text methods lead
 * to DrawText, which splits the text into characters, follows colour codes and asks a glyph cache
 * for a cell by glyph, style and colours. A cell not yet built is painted and measured first, then
 * copied to the target. A target has to be set beforehand, since without one nothing is copied.
 */
#include "text/DrawFont.h"

#include <algorithm>
#include <cstdio>

#include "platform/FileRead.h"
#include "platform/Paths.h"
#include "render/PixelRoutines.h"
#include "runtime/MemoLines.h"
#include "text/Big5GB.h"
#include "text/GlyphCache.h"

std::unique_ptr<TDrawFont> DrawFont;

TDrawFont& CreateDrawFont(const std::string& programFolder) {
  if (!DrawFont) {
    const auto folder = platform::ResolveExisting(programFolder, "Font");
    // The fallback is plain concatenation, so programFolder is expected to end in a separator.
    DrawFont = std::make_unique<TDrawFont>(folder ? *folder : programFolder + "Font");
  }
  return *DrawFont;
}

namespace {

constexpr int kHalfGlyphWidth = 8;  // sizes 12 and 16 both draw the 8 x 16 single-byte glyphs
constexpr int kHalfGlyphHeight = 16;
constexpr int kHalfGlyphBytes = kHalfGlyphWidth * kHalfGlyphHeight / 8;
constexpr int kHalfCellWidth = kHalfGlyphWidth + 2;
constexpr int kHalfCellHeight = kHalfGlyphHeight + 2;

struct Offset {
  int dx, dy;
};
constexpr Offset kShadow[] = {{1, 1}, {0, 1}};
constexpr Offset kOutline[] = {{-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}};

// The full-width glyph's number in its font, 0 for a pair outside the Big5 grid.
int32_t FullGlyphIndex(uint8_t lead, uint8_t trail) {
  if (lead == 0xA3 && trail == 0xBC) {  // drawn with the glyph of A1 48
    lead = 0xA1;
    trail = 0x48;
  }
  if (lead < 0xA1 || lead > 0xFE) return 0;
  const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
  const int index = Big5Index(std::string_view(pair, 2));
  // Index 0 is also the pair A1 40, and PaintCell leaves full-width glyph 0 blank, so a bad pair
  // shows as an empty cell.
  return index < 0 ? 0 : index;
}

bool IsBlank(char c) {
  // The cast matters where char is signed: Big5 lead bytes would be negative and count as blanks.
  return static_cast<unsigned char>(c) <= ' ';
}

// A font that cannot be read draws nothing, as a missing one does.
std::vector<uint8_t> ReadFontFile(const std::string& path) {
  platform::FileContents file = platform::ReadWholeFile(path);
  if (file.Unreadable()) {
    Memo1.Add("Font file could not be read: " + path);
  } else if (file.bytes.empty()) {
    Memo1.Add("Font file is empty: " + path);
  }
  return std::move(file.bytes);
}

}  // namespace

// The result is wider than a 565 colour so that -1 cannot clash with one.
int32_t CodeColor(char code) {
  switch (code) {
    case '1':
      return 0xFB2C;
    case '2':
      return 0xFD6A;
    case '3':
      return 0xFF6A;
    case '4':
      return 0x97EA;
    case '5':
      return 0x57FC;
    case '6':
      return 0xAF3F;
    case '7':
      return 0xDD9F;
    case '8':
      return 0xFBDF;
    case '9':
      return 0xEF5D;
    case 'A':
      return 0xFA08;
    case 'B':
      return 0xF9FF;
    case 'C':
      return 0x8410;
    case 'D':
      return 0x07FF;
    case 'P':
      return 0x8010;
    case 'R':
      return 0xF800;
    case 'Y':
      return 0xFFE0;
    default:
      return -1;
  }
}

TDrawFont::TDrawFont(std::string folder) : folder_(std::move(folder)) {
  if (folder_.empty() || (folder_.back() != '/' && folder_.back() != '\\')) folder_ += '/';
  LoadFonts();
  // Set even when font files are missing; it tells that loading was tried, not that glyphs exist.
  Loaded = 1;
}

TDrawFont::~TDrawFont() {
  FreeFonts();
}

// The digits are cell width and height: size 16 in series 0 gives "EM0816.fnt" for half width and
// "CM1616.fnt" for full width, and size 24 in series 1 gives "EQ1224.fnt".
std::string TDrawFont::FontFileName(int size, int widthKind, int series) {
  if (widthKind < 0 || widthKind > 1 || series < 0 || series > 1) return "";
  char digits[48];
  std::snprintf(digits, sizeof digits, "%.2d%.2d.fnt", widthKind == 0 ? size / 2 : size, size);
  std::string name = std::string(widthKind == 0 ? "E" : "C") + (series == 0 ? "M" : "Q") + digits;
  if (widthKind == 1 && IsSimplifiedChineseLocale()) name = "S" + name;
  return name;
}

void TDrawFont::LoadFonts() {
  struct Entry {
    FontSlot slot;
    int size, widthKind, series;
  };
  static constexpr Entry kFonts[] = {{Font12Half, 12, 0, 0}, {Font12Full, 12, 1, 0}, {Font16Half, 16, 0, 0},
                                     {Font16Full, 16, 1, 0}, {Font24Half, 24, 0, 1}, {Font24Full, 24, 1, 1}};
  for (const Entry& e : kFonts) {
    const auto path = platform::ResolveExisting(folder_, FontFileName(e.size, e.widthKind, e.series));
    if (path) SetFontData(e.slot, ReadFontFile(*path));
  }
}

void TDrawFont::FreeFonts() {
  // Swapping with an empty vector gives the memory back, which clear() need not do.
  for (auto& font : fonts_) std::vector<uint8_t>().swap(font);
}

void TDrawFont::SetFontData(FontSlot slot, std::vector<uint8_t> bytes) {
  fonts_[slot] = std::move(bytes);
}

void TDrawFont::SetTarget(int32_t width, int32_t height, uint16_t* pixels) {
  // Without pixels the size becomes 0, so clipping against the target leaves no room to draw.
  Width = pixels ? std::max(width, 0) : 0;
  Height = pixels ? std::max(height, 0) : 0;
  Pixels = pixels;
}

void TDrawFont::SetMainTarget(int32_t width, int32_t height, uint16_t* pixels) {
  mainWidth_ = width;
  mainHeight_ = height;
  mainPixels_ = pixels;
  SetTarget(width, height, pixels);
}

void TDrawFont::TextOut16(int x, int y, std::string_view text, uint32_t textColor, uint32_t outlineColor,
                          int style, bool parseCodes) {
  // Spacing -2 takes back the two border pixels of a cell: a full-width character advances 16 + 2
  // - 2 = 16 pixels and a half-width one 8.
  DrawText(16, x, y, text, textColor, outlineColor, style, -2, parseCodes);
}

void TDrawFont::TextOut12(int x, int y, std::string_view text, uint32_t textColor, uint32_t outlineColor,
                          int style, bool parseCodes) {
  // Spacing 0 keeps the border in the advance: 12 + 2 = 14 pixels for a full-width character and 6
  // + 2 = 8 for a half-width one.
  DrawText(12, x, y, text, textColor, outlineColor, style, 0, parseCodes);
}

void TDrawFont::TextOutSized(int size, int x, int y, std::string_view text, uint32_t textColor,
                             uint32_t outlineColor, int style, bool parseCodes) {
  if (text.empty()) return;
  DrawText(size, x, y, text, textColor, outlineColor, style, -2, parseCodes);
}

// Works on bytes, so a two-byte character counts twice and colour codes count too: at size 16 one
// letter and one Big5 character are 3 bytes, or 24 pixels.
int TDrawFont::TextWidth(std::string_view text, int size) {
  const int n = static_cast<int>(text.size());
  return size == 12 ? n * 7 : size == 24 ? n * 12 : n * 8;
}

RenderedText TDrawFont::RenderToBuffer(int size, std::string_view text, uint32_t textColor, int style,
                                       bool parseCodes) {
  RenderedText out;
  rSurface16& s = out.Surface;
  s.Width = static_cast<int32_t>(text.size()) * (size / 2);
  s.Height = size;
  s.Pitch = s.Width * 2;
  s.PixelCount = s.Width * s.Height;
  s.ByteSize = s.PixelCount * 2;
  // Bytes are rounded up to a multiple of 8 and then counted in 16-bit units: 3 bytes of text at
  // size 16 make 24 x 16 pixels, 768 bytes and 384 units. The array starts zeroed, and empty text
  // still gets one unit.
  const size_t words = ((static_cast<size_t>(s.ByteSize) + 7) / 8) * 4;
  out.Storage = std::make_unique<uint16_t[]>(std::max<size_t>(words, 1));
  s.Pixels = out.Storage.get();
  SetTarget(s.Width, s.Height, s.Pixels);
  TextOutSized(size, 0, 0, text, textColor, 0, style, parseCodes);
  // Goes back to the main target, not to the one set before the call; a caller drawing elsewhere
  // has to set its target again.
  SetTarget(mainWidth_, mainHeight_, mainPixels_);
  return out;
}

void TDrawFont::DrawText(int size, int x, int y, std::string_view text, uint32_t textColor,
                         uint32_t outlineColor, int style, int spacing, bool parseCodes) {
  // Text made up of blanks and control bytes alone draws nothing, not even the bar or background
  // of styles 4 and 5.
  const auto first = std::find_if_not(text.begin(), text.end(), IsBlank);
  if (first == text.end()) return;
  if (size != 12 && size != 16) return;

  const uint16_t baseColor = ColorTo565(textColor);
  const uint16_t secondColor = ColorTo565(outlineColor);
  uint16_t colour = baseColor;
  const int fullCell = size + 2;
  const int32_t fullGlyphBytes = (size * size + 7) / 8;
  const uint8_t cellStyle = static_cast<uint8_t>(style);
  GlyphCache& halfCache = HalfWidthGlyphCache();
  GlyphCache& fullCache = FullWidthGlyphCache(size);
  const PixelRoutines& rows = ActivePixelRoutines();
  size_t pos = 0;
  int advance = 0;
  while (pos < text.size()) {
    // A recognised code changes the colour and takes no room: "%CRAB" draws "AB" in F800, and "%E"
    // returns to the caller's colour. An unknown letter after "%C" leaves the characters to be
    // drawn as text.
    if (parseCodes && text[pos] == '%' && pos + 1 < text.size()) {
      if (text[pos + 1] == 'C' && pos + 2 < text.size() && CodeColor(text[pos + 2]) != -1) {
        colour = static_cast<uint16_t>(CodeColor(text[pos + 2]));
        pos += 3;
      } else if (text[pos + 1] == 'E') {
        colour = baseColor;
        pos += 2;
      }
      if (pos >= text.size()) break;
    }
    const uint8_t byte = static_cast<uint8_t>(text[pos]);
    const bool fullWidth = IsBig5LeadByte(byte);
    int32_t glyph;
    GlyphCache* cache;
    int cellWidth, cellHeight, top;
    if (fullWidth) {
      // A lead byte at the very end gets trail 0, which is outside the grid and gives the blank
      // glyph.
      const uint8_t trail = pos + 1 < text.size() ? static_cast<uint8_t>(text[pos + 1]) : 0;
      glyph = FullGlyphIndex(byte, trail);
      cache = &fullCache;
      cellWidth = cellHeight = fullCell;
      top = y - 1;
    } else {
      glyph = byte >= 32 && byte <= 127 ? byte - 32 : 0;
      cache = &halfCache;
      cellWidth = kHalfCellWidth;
      cellHeight = kHalfCellHeight;
      // The half-width glyph is 16 rows high even at size 12, so it is raised by 2 to centre it on
      // the 12-row characters; the further 1 is the cell's border.
      top = (size == 12 ? y - 2 : y) - 1;
    }
    // The glyph's byte offset in its font: 'A' is glyph 33 at 33 * 16 = 528, and the pair A1 48 is
    // glyph 8, at 8 * 32 = 256 in size 16 or 8 * 18 = 144 in size 12.
    const int32_t code = glyph * (fullWidth ? fullGlyphBytes : kHalfGlyphBytes);
    GlyphCell& cell = FindGlyphCell(*cache, glyph, code, cellStyle, colour, secondColor);
    // Code -1 marks a cell that still has to be built. If that fails, the mark stays for a later
    // attempt and the rest of the text is not drawn.
    if (cell.Code == -1 && !BuildCell(cell, fullWidth, size, code, colour, secondColor, style)) {
      cell.Code = -1;
      return;
    }
    CopyCell(rows, cell, cellWidth, cellHeight, x + advance - 1, top);
    if (fullWidth) {
      pos += 2;
      advance += size + 2 + spacing;
    } else {
      pos += 1;
      advance += size / 2 + 2 + spacing;
    }
  }
}

bool TDrawFont::BuildCell(GlyphCell& cell, bool fullWidth, int size, int32_t code, uint16_t textColor,
                          uint16_t secondColor, int style) {
  if (!PaintCell(cell, fullWidth, size, code, textColor, secondColor, style)) return false;
  const int glyphSize = fullWidth ? size : kHalfGlyphHeight;
  // PaintCell does not set the ink fields that CopyCell relies on, so measuring has to follow each
  // successful paint.
  FindInk(cell, (fullWidth ? size : kHalfGlyphWidth) + 2, glyphSize + 2);
  return true;
}

bool TDrawFont::PaintCell(GlyphCell& cell, bool fullWidth, int size, int32_t code, uint16_t textColor,
                          uint16_t secondColor, int style) {
  // Half-width text uses the 16-pixel font at both sizes, so Font12Half is not read here.
  const std::vector<uint8_t>& font = fonts_[fullWidth ? (size == 12 ? Font12Full : Font16Full) : Font16Half];
  const int glyphWidth = fullWidth ? size : kHalfGlyphWidth;
  const int glyphHeight = fullWidth ? size : kHalfGlyphHeight;
  const size_t glyphBytes = (static_cast<size_t>(glyphWidth) * glyphHeight + 7) / 8;
  // A glyph past the end of a short or missing font file cannot be drawn.
  if (font.empty() || static_cast<size_t>(code) + glyphBytes > font.size()) return false;

  const int cellWidth = glyphWidth + 2, cellHeight = glyphHeight + 2;
  const int stride = GlyphCellStride(cellWidth);
  // The buffer stays with the cell and is reused when the cell is painted again.
  if (!cell.Pixels) cell.Pixels = AllocateGlyphPixels(static_cast<size_t>(stride) * cellHeight);
  cell.Code = code;
  cell.TextColor = textColor;
  cell.SecondColor = secondColor;
  cell.Style = static_cast<uint8_t>(style);
  uint16_t* pixels = cell.Pixels.get();
  // Pixels left at the key value are transparent when the cell is copied.
  std::fill(pixels, pixels + stride * cellHeight, kGlyphKey);
  // The blank full-width glyph ends here, so styles 4 and 5 add no bar or background to it.
  if (fullWidth && code == 0) return true;

  const uint8_t* bits = font.data() + code;
  auto glyphAt = [&](Offset o, uint16_t c) {
    // The added 1 is the border: an offset of -1 lands in row or column 0, so outlines stay inside
    // the cell.
    DrawGlyphBits(cellWidth, cellHeight, stride, pixels, glyphHeight, glyphWidth, c, 1 + o.dy, 1 + o.dx,
                  bits);
  };
  // Everything in the second colour is painted first, so that the glyph in the text colour ends up
  // on top.
  switch (style) {
    case 1:
      for (Offset o : kShadow) glyphAt(o, secondColor);
      break;
    case 2:
      for (Offset o : kOutline) glyphAt(o, secondColor);
      break;
    case 3:
      // Style 3 shifts half-width glyphs one pixel right and down and draws them once; full-width
      // glyphs are drawn plain.
      if (!fullWidth) {
        glyphAt({1, 1}, textColor);
        return true;
      }
      break;
    case 4:
      // The bar takes the cell's bottom border row, below the glyph itself.
      std::fill_n(pixels + (cellHeight - 1) * stride, cellWidth, secondColor);
      break;
    case 5:
      for (int row = 0; row < cellHeight; ++row) std::fill_n(pixels + row * stride, cellWidth, secondColor);
      break;
    default:
      break;
  }
  glyphAt({0, 0}, textColor);
  return true;
}

void TDrawFont::CopyCell(const PixelRoutines& rows, const GlyphCell& cell, int cellWidth, int cellHeight,
                         int left, int top) {
  if (!Pixels) return;
  const int stride = GlyphCellStride(cellWidth);
  TRect box{0, 0, cellWidth, cellHeight};
  // Only the box around the painted pixels is copied, moved by its place in the cell: ink at left
  // 3 with width 8 covers columns 3 to 10 and starts at left + 3 on the target. A cell without ink
  // needs no copy.
  if (!WholeCells) {
    if (cell.InkWidth == 0) return;
    box = TRect{cell.InkLeft, cell.InkTop, cell.InkLeft + cell.InkWidth, cell.InkTop + cell.InkHeight};
  }
  const int x = left + box.Left, y = top + box.Top;
  const int width = box.Right - box.Left, height = box.Bottom - box.Top;
  // A box wholly inside the target (nearly every one) goes in one call to the keyed rows.
  if (x >= 0 && y >= 0 && x + width <= Width && y + height <= Height) {
    rows.KeyedRect(Pixels + static_cast<ptrdiff_t>(y) * Width + x, Width,
                   cell.Pixels.get() + box.Top * stride + box.Left, stride, width, height, kGlyphKey);
    return;
  }
  SetKeyColor(kGlyphKey);
  // A box crossing an edge is clipped here. Pitches are in bytes, hence the doubling, while
  // KeyedRect above takes them in pixels. The key colour is set just for this call and goes back
  // to 0, not to an earlier value.
  CopyRectKeyed16(Width, Height, Pixels, cell.Pixels.get(), Width * 2, stride * 2, x, y, box);
  SetKeyColor(0);
}
