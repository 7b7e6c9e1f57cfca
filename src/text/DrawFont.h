#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "render/Pixel16.h"
#include "render/Surface16.h"

struct GlyphCell;
struct PixelRoutines;

// Colour values are 24-bit with red in the low byte ($00BBGGRR); ColorTo565 (render/Pixel16.h)
// makes them 5-6-5.
// The 565 colour of a "%C" code character, -1 for a character that is no code.
int32_t CodeColor(char code);

// Text drawn into a buffer of its own (RenderToBuffer); Surface.Pixels points into Storage.
struct RenderedText {
  rSurface16 Surface;
  std::unique_ptr<uint16_t[]> Storage;
};

// The bitmap fonts: 12-, 16- and 24-pixel Big5 text in six styles into a 16-bit 5-6-5 target.
// Sizes 12 and 16 draw 1-bit glyphs through the glyph cell caches; size 24 blends 4-bit
// anti-aliased glyphs straight into the target.
class TDrawFont {
 public:
  enum FontSlot { Font12Half, Font12Full, Font16Half, Font16Full, Font24Half, Font24Full, FontSlotCount };

  // Folder: the native path of the font folder; the six files are looked up in it without regard
  // to case. A missing file leaves its font empty.
  explicit TDrawFont(std::string folder);
  virtual ~TDrawFont();
  TDrawFont(const TDrawFont&) = delete;
  TDrawFont& operator=(const TDrawFont&) = delete;

  virtual int NullHook(int, int) { return 0; }

  // "" when widthKind or series is above 1; full-width names get an "S" in a Simplified locale.
  static std::string FontFileName(int size, int widthKind, int series);
  void LoadFonts();
  void FreeFonts();
  // Installs a font's whole file contents (LoadFonts does this for each file it finds).
  void SetFontData(FontSlot slot, std::vector<uint8_t> bytes);
  const std::vector<uint8_t>& FontData(FontSlot slot) const { return fonts_[slot]; }

  void SetTarget(int32_t width, int32_t height, uint16_t* pixels);
  // The main form's back buffer: becomes the target now and again after RenderToBuffer.
  void SetMainTarget(int32_t width, int32_t height, uint16_t* pixels);

  void TextOut16(int x, int y, std::string_view text, uint32_t textColor, uint32_t outlineColor, int style,
                 bool parseCodes);
  void TextOut12(int x, int y, std::string_view text, uint32_t textColor, uint32_t outlineColor, int style,
                 bool parseCodes);
  void TextOutSized(int size, int x, int y, std::string_view text, uint32_t textColor, uint32_t outlineColor,
                    int style, bool parseCodes);
  void DrawText(int size, int x, int y, std::string_view text, uint32_t textColor, uint32_t outlineColor,
                int style, int spacing, bool parseCodes);
  void TextOut24(int x, int y, std::string_view text, uint32_t textColor, uint32_t outlineColor, int style);
  RenderedText RenderToBuffer(int size, std::string_view text, uint32_t textColor, int style,
                              bool parseCodes);
  static int TextWidth(std::string_view text, int size);

  int32_t Width = 0;
  int32_t Height = 0;
  uint16_t* Pixels = nullptr;
  uint8_t Loaded = 0;
  // Copies every cell whole instead of its ink box: the plain form the tests hold the fast one to.
  bool WholeCells = false;

 private:
  // Builds a cell's picture; false when the glyph's font is missing or the glyph lies past its end.
  bool BuildCell(GlyphCell& cell, bool fullWidth, int size, int32_t code, uint16_t textColor,
                 uint16_t secondColor, int style);
  bool PaintCell(GlyphCell& cell, bool fullWidth, int size, int32_t code, uint16_t textColor,
                 uint16_t secondColor, int style);
  void CopyCell(const PixelRoutines& rows, const GlyphCell& cell, int cellWidth, int cellHeight, int left,
                int top);
  // One pass of the 24-pixel font in one colour; false once a glyph cannot be read.
  void DrawText24(int x, int y, std::string_view text, uint32_t colour);
  void BlendGlyph16(int x, int y, const uint8_t* glyph, int glyphWidth, uint32_t colour);
  void FillTarget(int left, int top, int right, int bottom, uint16_t value);

  std::string folder_;
  std::vector<uint8_t> fonts_[FontSlotCount];
  int32_t mainWidth_ = 0;
  int32_t mainHeight_ = 0;
  uint16_t* mainPixels_ = nullptr;
};

// The one font service of the client, created at start-up (or by the first screen-mode set-up).
extern std::unique_ptr<TDrawFont> DrawFont;
// Creates DrawFont with the program folder's "Font" folder unless it exists; returns it.
TDrawFont& CreateDrawFont(const std::string& programFolder);
