/*
 * Checks a screen grab against the Big5 bitmap font of its labels. LabelsKeepTheirRows runs
 * CheckLabel on each label and prints the faults; an empty result string means that none was
 * found. CheckLabel walks the text, takes each full-width glyph's row masks from the font file and
 * tests two things: whether FreeType renders more inked rows for the character, and whether the
 * glyph's ink has the text colour in the grab. The FreeType comparison takes part only when
 * KV9_GLYPH_CHECK_FREETYPE is defined.
 */
#include "GlyphCheck.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "platform/AnsiText.h"
#include "render/Pixel16.h"
#include "text/Big5GB.h"

#ifdef KV9_GLYPH_CHECK_FREETYPE
#include <ft2build.h>
#include FT_FREETYPE_H
#endif

namespace screens {

namespace {

constexpr char kWenQuanYi[] = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc";

std::vector<uint8_t> ReadFont(const std::string& folder, int size) {
  std::ifstream in(folder + "/Font/" + (size == 12 ? "CM1212.fnt" : "CM1616.fnt"), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The glyph's rows as bit masks, most significant bit the leftmost pixel.
std::vector<uint32_t> GlyphRows(const std::vector<uint8_t>& font, int index, int size) {
  const size_t bytes = static_cast<size_t>(size * size + 7) / 8;
  const size_t at = static_cast<size_t>(index) * bytes;
  std::vector<uint32_t> rows(static_cast<size_t>(size), 0);
  // An index outside the font gives blank rows, so CheckLabel finds no ink pixels to look for in
  // the grab.
  if (index < 0 || at + bytes > font.size()) return rows;
  for (int i = 0; i < size * size; ++i) {
    // Rows follow one another without padding: at size 12 a glyph takes 18 bytes, and row 1 starts
    // at bit 12, in the middle of byte 1.
    if (font[at + static_cast<size_t>(i / 8)] & (0x80 >> (i % 8)))
      rows[i / size] |= 1u << (size - 1 - i % size);
  }
  return rows;
}

int InkRows(const std::vector<uint32_t>& rows) {
  int n = 0;
  for (uint32_t r : rows) n += r != 0;
  return n;
}

// How many rows WenQuanYi's own bitmap of the character has ink in at this size; -1 when unknown.
int OwnInkRows(const std::string& utf8, int size) {
#ifdef KV9_GLYPH_CHECK_FREETYPE
  static FT_Library lib = nullptr;
  static FT_Face face = nullptr;
  if (!lib && FT_Init_FreeType(&lib) != 0) return -1;
  if (!face) {
    // The sample fonts come from the face with hand-made bitmap strikes ("Sharp").
    for (FT_Long i = 0; i < 8 && !face; ++i) {
      FT_Face f = nullptr;
      if (FT_New_Face(lib, kWenQuanYi, i, &f) != 0) break;
      if (std::string(f->style_name ? f->style_name : "").find("Sharp") != std::string::npos ||
          std::string(f->family_name ? f->family_name : "").find("Sharp") != std::string::npos) {
        face = f;
      } else {
        FT_Done_Face(f);
      }
    }
    if (!face) return -1;
  }
  char32_t cp = 0;
  const auto* u = reinterpret_cast<const unsigned char*>(utf8.data());
  // Only three-byte UTF-8 is decoded, for example E4 B8 AD to U+4E2D; another length leaves cp at
  // 0 and the answer unknown.
  if (utf8.size() == 3) cp = (u[0] & 0x0F) << 12 | (u[1] & 0x3F) << 6 | (u[2] & 0x3F);
  if (cp == 0) return -1;
  // The face is kept between calls, so the size has to be set again each time.
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size));
  if (FT_Load_Char(face, cp, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) return -1;
  const FT_Bitmap& bm = face->glyph->bitmap;
  int n = 0;
  for (unsigned row = 0; row < bm.rows; ++row) {
    bool ink = false;
    for (unsigned col = 0; col < bm.width && !ink; ++col)
      ink = (bm.buffer[row * bm.pitch + col / 8] >> (7 - col % 8)) & 1;
    n += ink;
  }
  return n;
#else
  (void)utf8;
  (void)size;
  return -1;
#endif
}

}  // namespace

std::string CheckLabel(const std::vector<uint16_t>& Grab, int Width, int Height, const std::string& Folder,
                       const DrawnLabel& Label) {
  const std::vector<uint8_t> font = ReadFont(Folder, Label.Size);
  if (font.empty()) return "no font file of size " + std::to_string(Label.Size);
  const uint16_t colour = ColorTo565(Label.TextColor);
  // A full-width character advances 14 pixels at size 12 (12 + 2 + 0) and 16 at size 16 (16 + 2 -
  // 2); a half-width one advances 8 at both.
  const int spacing = Label.Size == 12 ? 0 : -2;
  std::ostringstream faults;
  int advance = 0;
  for (size_t pos = 0; pos < Label.Big5.size();) {
    const auto lead = static_cast<uint8_t>(Label.Big5[pos]);
    if (lead <= 0x80 || pos + 1 >= Label.Big5.size()) {  // a half-width character
      advance += Label.Size / 2 + 2 + spacing;
      ++pos;
      continue;
    }
    const std::string pair = Label.Big5.substr(pos, 2);
    const std::string utf8 = platform::AnsiToUtf8(pair);
    const std::vector<uint32_t> rows = GlyphRows(font, Big5Index(pair), Label.Size);
    const int own = OwnInkRows(utf8, Label.Size);
    // An unknown count is -1, which is never above InkRows, so it raises no fault.
    if (own > InkRows(rows))
      faults << " " << utf8 << ": the font keeps " << InkRows(rows) << " of its " << own << " rows;";
    int cutRows = 0;
    for (int r = 0; r < Label.Size; ++r) {
      bool cut = false;
      for (int c = 0; c < Label.Size && !cut; ++c) {
        if (!(rows[static_cast<size_t>(r)] >> (Label.Size - 1 - c) & 1)) continue;
        const int x = Label.X + advance + c, y = Label.Y + r;
        // The bounds are tested first so that Grab is indexed only inside the picture; ink beyond
        // an edge counts as cut.
        cut =
            x < 0 || y < 0 || x >= Width || y >= Height || Grab[static_cast<size_t>(y) * Width + x] != colour;
      }
      cutRows += cut;
    }
    if (cutRows) faults << " " << utf8 << ": " << cutRows << " rows not drawn;";
    advance += Label.Size + 2 + spacing;
    pos += 2;
  }
  return faults.str();
}

bool LabelsKeepTheirRows(const std::vector<uint16_t>& Grab, int Width, int Height, const std::string& Folder,
                         const std::vector<DrawnLabel>& Labels) {
  bool ok = true;
  for (const DrawnLabel& label : Labels) {
    const std::string fault = CheckLabel(Grab, Width, Height, Folder, label);
    // The loop goes on after a fault, so one run reports the faults of all labels.
    if (fault.empty()) continue;
    std::cerr << "label \"" << platform::AnsiToUtf8(label.Big5) << "\" at " << label.X << "," << label.Y
              << ":" << fault << "\n";
    ok = false;
  }
  return ok;
}

}  // namespace screens
