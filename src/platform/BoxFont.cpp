/*
 * Loads one face through FreeType and uses it to measure, wrap and draw UTF-8 text. The
 * constructor leaves face_ null when any step fails, and the methods then measure 0, cover nothing
 * and draw nothing. Measuring and drawing decode text with DecodeUtf8 and move by the same
 * whole-pixel advances, so widths from TextWidth match what Draw puts down. Draw does not break
 * lines; text goes through Wrap first.
 */
#include "platform/BoxFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace platform {

namespace {

FT_Face Face(void* face) {
  return static_cast<FT_Face>(face);
}

// Judges by the lead byte alone: 0xE4 gives 3. A continuation byte or an invalid lead gives 0,
// which callers must handle to keep moving forward.
size_t Utf8Length(std::string_view text, size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

// Mixes each colour channel on its own; the 127 rounds to nearest. Coverage 0 keeps what is under,
// 255 gives the new colour, and the top byte comes out 0.
uint32_t Blend(uint32_t under, uint32_t over, unsigned coverage) {
  uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const unsigned a = (under >> shift) & 0xFF, b = (over >> shift) & 0xFF;
    out |= ((a * (255 - coverage) + b * coverage + 127) / 255) << shift;
  }
  return out;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view utf8) {
  std::u32string out;
  for (size_t i = 0; i < utf8.size();) {
    const size_t n = Utf8Length(utf8, i);
    if (n == 0 || i + n > utf8.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    char32_t c =
        n == 1 ? static_cast<unsigned char>(utf8[i]) : static_cast<unsigned char>(utf8[i]) & (0x7F >> n);
    bool good = true;
    for (size_t k = 1; k < n; ++k) {
      const auto b = static_cast<unsigned char>(utf8[i + k]);
      good = good && (b & 0xC0) == 0x80;
      c = (c << 6) | (b & 0x3F);
    }
    out.push_back(good ? c : 0xFFFD);
    // After a bad sequence only one byte is skipped, so a valid character right behind it is still
    // decoded.
    i += good ? n : 1;
  }
  return out;
}

const std::vector<std::string>& BoxFont::KnownFaces() {
  static const std::vector<std::string> faces = {
      "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
      "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
      "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
      "/usr/share/fonts/truetype/arphic/uming.ttc",
  };
  return faces;
}

BoxFont::BoxFont(int pixelSize, const std::string& path) {
  std::string chosen = path;
  std::error_code error;
  for (const std::string& known : KnownFaces()) {
    // A path given by the caller is taken as it is, with no fallback to the known faces if it
    // fails to open.
    if (!chosen.empty()) break;
    if (std::filesystem::is_regular_file(known, error)) chosen = known;
  }
  FT_Library library = nullptr;
  if (chosen.empty() || FT_Init_FreeType(&library) != 0) return;
  library_ = library;
  FT_Face face = nullptr;
  if (FT_New_Face(library, chosen.c_str(), 0, &face) != 0) return;
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
  face_ = face;
  // FreeType's metrics are in 1/64 pixel, so the shift gives whole pixels: 896 becomes 14.
  ascent_ = static_cast<int>(face->size->metrics.ascender >> 6);
  lineHeight_ = std::max(pixelSize + 4, static_cast<int>(face->size->metrics.height >> 6));
}

BoxFont::~BoxFont() {
  // The face belongs to the library, so it must go first.
  if (face_) FT_Done_Face(Face(face_));
  if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

bool BoxFont::Covers(std::string_view utf8) const {
  if (!face_) return false;
  for (const char32_t c : DecodeUtf8(utf8)) {
    if (c == '\n' || c == '\r') continue;
    // Glyph index 0 is the font's missing-character glyph.
    if (FT_Get_Char_Index(Face(face_), c) == 0) return false;
  }
  return true;
}

int BoxFont::Advance(char32_t c) const {
  if (!face_ || FT_Load_Char(Face(face_), c, FT_LOAD_DEFAULT) != 0) return 0;
  return static_cast<int>(Face(face_)->glyph->advance.x >> 6);
}

int BoxFont::TextWidth(std::string_view utf8Line) const {
  int width = 0;
  for (const char32_t c : DecodeUtf8(utf8Line)) width += Advance(c);
  return width;
}

std::vector<std::string> BoxFont::Wrap(std::string_view utf8, int maxWidth) const {
  // Starting with one line means empty text still yields one empty line.
  std::vector<std::string> lines(1);
  int width = 0;
  for (size_t i = 0; i < utf8.size();) {
    // At least one byte is taken even for an invalid lead, and never more than remain, so the loop
    // always ends.
    const size_t n = std::max<size_t>(1, std::min(Utf8Length(utf8, i), utf8.size() - i));
    const std::string_view one = utf8.substr(i, n);
    i += n;
    if (one == "\r") continue;
    if (one == "\n") {
      lines.emplace_back();
      width = 0;
      continue;
    }
    const int advance = TextWidth(one);
    // A character wider than maxWidth gets a line to itself, because an empty line is never
    // broken. At maxWidth 40, two 16-pixel characters fit and the third starts a new line.
    if (width > 0 && width + advance > maxWidth) {
      lines.emplace_back();
      width = 0;
    }
    lines.back() += one;
    width += advance;
  }
  return lines;
}

void BoxFont::Draw(uint32_t* pixels, int width, int height, int stridePixels, int x, int y,
                   std::string_view utf8Line, uint32_t color) const {
  if (!face_ || !pixels) return;
  FT_Face face = Face(face_);
  int penX = x;
  const int baseline = y + ascent_;
  for (const char32_t c : DecodeUtf8(utf8Line)) {
    // A glyph that fails to load takes no space, as in Advance.
    if (FT_Load_Char(face, c, FT_LOAD_RENDER) != 0) continue;
    const FT_GlyphSlot glyph = face->glyph;
    const FT_Bitmap& bitmap = glyph->bitmap;
    // bitmap_top counts upwards from the baseline while rows run downwards, hence the subtraction.
    const int left = penX + glyph->bitmap_left, top = baseline - glyph->bitmap_top;
    for (int row = 0; row < static_cast<int>(bitmap.rows); ++row) {
      const int py = top + row;
      if (py < 0 || py >= height) continue;
      for (int col = 0; col < static_cast<int>(bitmap.width); ++col) {
        const int px = left + col;
        if (px < 0 || px >= width) continue;
        unsigned coverage = 0;
        const unsigned char* source = bitmap.buffer + row * bitmap.pitch;
        if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
          // One bit per pixel, highest bit first: column 10 is mask 0x20 in byte 1.
          coverage = (source[col >> 3] & (0x80 >> (col & 7))) ? 255 : 0;
        } else {
          coverage = source[col];
        }
        if (coverage == 0) continue;
        uint32_t& target = pixels[static_cast<size_t>(py) * stridePixels + px];
        target = Blend(target, color, coverage);
      }
    }
    penX += static_cast<int>(glyph->advance.x >> 6);
  }
}

}  // namespace platform
