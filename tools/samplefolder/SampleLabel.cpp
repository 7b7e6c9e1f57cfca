/*
 * Turns text into plotted pixels through FreeType. Centred measures the text with Width and passes
 * the resulting corner to Draw, which calls plot for each pixel covered strongly enough. If the
 * library or the font fails to load, face_ stays null and Draw returns at once, so pictures simply
 * carry no text.
 */
#include "SampleLabel.h"

#include <ft2build.h>
#include FT_FREETYPE_H

SampleLabel::SampleLabel(const std::string& fontPath) {
  if (FT_Init_FreeType(&lib_) != 0) {
    lib_ = nullptr;
    return;
  }
  if (FT_New_Face(lib_, fontPath.c_str(), 0, &face_) != 0) face_ = nullptr;
}

SampleLabel::~SampleLabel() {
  if (face_) FT_Done_Face(face_);
  if (lib_) FT_Done_FreeType(lib_);
}

int SampleLabel::Width(const std::u32string& text, int size) const {
  int w = 0;
  for (char32_t cp : text) w += cp < 0x80 ? size / 2 + 1 : size;
  return w;
}

void SampleLabel::Draw(const Plot& plot, int x, int y, int size, const std::u32string& text) {
  if (!face_) return;
  FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(size));
  for (char32_t cp : text) {
    if (FT_Load_Char(face_, cp, FT_LOAD_RENDER) == 0) {
      const FT_Bitmap& bm = face_->glyph->bitmap;
      const int left = x + face_->glyph->bitmap_left;
      const int top = y + size - size / 6 - face_->glyph->bitmap_top;
      for (unsigned row = 0; row < bm.rows; ++row)
        for (unsigned col = 0; col < bm.width; ++col)
          if (bm.buffer[row * bm.pitch + col] >= 110) plot(left + int(col), top + int(row));
    }
    // The step must match Width or centring drifts: at size 16 ASCII takes 9 pixels, anything else
    // 16. A glyph that fails to load still keeps its space.
    x += cp < 0x80 ? size / 2 + 1 : size;
  }
}

void SampleLabel::Centred(const Plot& plot, int x, int y, int w, int h, int size,
                          const std::u32string& text) {
  Draw(plot, x + (w - Width(text, size)) / 2, y + (h - size) / 2, size, text);
}
