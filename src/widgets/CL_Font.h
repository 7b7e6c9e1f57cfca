#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

// Picture fonts: each font is a strip of glyph cells in the picture cache. Texts are drawn centred
// on a point at a scale in tenths (10 = natural size), stretched and colour-keyed.
class TCL_Font {
 public:
  static constexpr int kNumberFonts = 10;
  static constexpr int kLetterFonts = 3;

  struct NumberFont {
    int32_t Picture = -1;
    uint16_t CellHeight = 0;
    uint16_t CellWidth = 0;
    uint8_t Layout = 0;  // 1 equal cells, 2 equal cells with signs, 3 proportional column; 0 missing
    uint8_t WidthTable = 0;
  };
  struct LetterStrip {
    int32_t Picture = -1;
    uint16_t CellHeight = 0;
    uint16_t CellWidth = 0;
    uint8_t WidthTable = 0;
  };
  // First and last opaque column of each glyph.
  struct Columns {
    uint8_t First = 0;
    uint8_t Last = 0;
  };

  // ShowMessage: the modal box for a strip that does not divide into its cells.
  explicit TCL_Font(std::function<void(const std::string&)> ShowMessage = {});

  void DrawNumber(int32_t X, int32_t Y, std::string_view Text, int Font, int32_t Scale);
  int32_t NumberWidth(std::string_view Text, int Font, int32_t Scale) const;
  void DrawLetters(int32_t X, int32_t Y, std::string_view Text, int Font, int32_t Scale);
  int32_t LettersWidth(std::string_view Text, int Font, int32_t Scale) const;

  // Cell of a character in a number font, -1 for none.
  static int GlyphOf(char C, uint8_t Layout);

  std::array<NumberFont, kNumberFonts + 1> Numbers{};  // 1..10
  std::array<LetterStrip, kLetterFonts + 1> Capitals{};
  std::array<LetterStrip, kLetterFonts + 1> Smalls{};
  std::array<std::array<Columns, 15>, 4> NumberWidths{};  // 1..3
  std::array<std::array<Columns, 26>, 7> LetterWidths{};  // 1..6

 private:
  void LoadNumberFonts();
  void LoadLetterFonts();
  bool LoadLetterStrip(const char* Name, int Rows, LetterStrip& Strip, int TableNumber);
  void ReadError(const std::string& Name);

  std::function<void(const std::string&)> showMessage_;
};

inline std::unique_ptr<TCL_Font> StripFont;
