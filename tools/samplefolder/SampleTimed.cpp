// Pictures of the timed widgets and the number quiz in menu\skins\default\:
//   Num_YRN .. Num_B1        ten number strips (layouts 1, 2 and 3), on the picture numbers' grid
//                            where those read them too
//   Word_MYC .. Word_MBL     six letter strips (capitals of 27 rows, small letters of 26)
//   iconTimeBarB, iconBarLifeMake, panel13-1
//   Form_WainQA, Panel_01, btn_Correction, btn_Determine (the quiz's "btn_Delete" is the mail
//   windows' "刪除", written with the relationship window's pictures)
// Glyphs come from a 5 x 7 dot font scaled up, so every cell has known opaque columns.
#include "SampleTimed.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "SampleCanvas.h"
#include "SampleDotDigits.h"
#include "support/PictureFixtures.h"

namespace {

using pictures_test::Rgb;
namespace fs = std::filesystem;

constexpr Rgb kKey{0, 255, 0};

using Canvas = SampleRgbCanvas;

// 5 x 7 dots, one string of 35 per glyph, '#' set.
const char* Dots(char c) {
  if (c >= '0' && c <= '9') return DotDigit(c - '0');
  switch (c) {
    case '+':
      return "       #    #  #####  #    #       ";
    case '-':
      return "               #####               ";
    case '*':
      return "     # # #  ###  ###  # # #        ";
    case '/':
      return "    #    #   #   #   #    #        ";
    case '=':
      return "          #####     #####          ";
    default:
      return nullptr;
  }
}

// Capital letters as 5 x 7 dots (small letters reuse them, drawn lower and smaller).
const char* Letter(char c) {
  static const char* const kLetters[26] = {
      " ### #   ##   #######   ##   ##   #", "#### #   ##   ##### #   ##   ##### ",
      " ### #   ##    #    #    #   # ### ", "#### #   ##   ##   ##   ##   ##### ",
      "######    #    #### #    #    #####", "######    #    #### #    #    #    ",
      " ### #   ##    # ####   ##   # ### ", "#   ##   ##   #######   ##   ##   #",
      " ###   #    #    #    #    #   ### ", "  ###   #    #    #    # #  #  ##  ",
      "#   ##  # # #  ##   # #  #  # #   #", "#    #    #    #    #    #    #####",
      "#   ### ### # ## # ##   ##   ##   #", "#   ###  ## # ##  ###   ##   ##   #",
      " ### #   ##   ##   ##   ##   # ### ", "#### #   ##   ##### #    #    #    ",
      " ### #   ##   ##   ## # ##  #  ## #", "#### #   ##   ##### # #  #  # #   #",
      " #####    #     ###     #    ##### ", "#####  #    #    #    #    #    #  ",
      "#   ##   ##   ##   ##   ##   # ### ", "#   ##   ##   ##   ##   # # #   #  ",
      "#   ##   ##   ## # ## # ### ###   #", "#   ##   # # #   #   # # #   ##   #",
      "#   ##   # # #   #    #    #    #  ", "#####    #   #   #   #   #    #####",
  };
  return c >= 'A' && c <= 'Z' ? kLetters[c - 'A'] : nullptr;
}

// Draws a glyph's dots at a dot size, with a dark outline one pixel wide.
void Glyph(Canvas& c, const char* dots, int x, int y, int dot, Rgb colour) {
  if (!dots) return;
  const Rgb outline{40, 20, 10};
  for (int pass = 0; pass < 2; ++pass) {
    for (int row = 0; row < 7; ++row)
      for (int col = 0; col < 5; ++col) {
        if (dots[row * 5 + col] != '#') continue;
        if (pass == 0) {
          c.Fill(x + col * dot - 1, y + row * dot - 1, dot + 2, dot + 2, outline);
        } else {
          c.Fill(x + col * dot, y + row * dot, dot, dot, colour);
        }
      }
  }
}

struct NumberStrip {
  const char* name;
  int cells;
  int layout;
  int dot;
  Rgb colour;
  int cellW = 0, cellH = 0;  // 0: from the dot size; else the cell of the picture numbers' grid
};

void NumberStrips(const fs::path& skin) {
  // Strips the picture numbers read too lie on their grid (20 x 23 and 11 x 12 cells); the others
  // only the strip fonts read, which divide the strip by its cells.
  const NumberStrip strips[] = {
      {"Num_YRN", 10, 1, 3, {240, 200, 60}, 20, 23},
      {"Num_YBNs", 15, 2, 1, {90, 160, 250}, 11, 12},
      {"Num_YRNs", 15, 2, 1, {240, 80, 70}, 11, 12},
      {"Num_MBN", 11, 3, 3, {90, 160, 250}},
      {"Num_MWN", 11, 3, 3, {245, 245, 245}},
      {"Num_MYN", 11, 3, 3, {250, 220, 80}},
      {"Number_Gold", 10, 1, 1, {230, 190, 40}, 11, 12},
      {"Num_Y1", 10, 1, 3, {250, 230, 90}, 20, 23},
      {"Num_R1", 10, 1, 2, {240, 70, 60}},
      {"Num_B1", 10, 1, 2, {80, 150, 250}},
  };
  const std::string signs = "0123456789+-*/=";
  for (const NumberStrip& s : strips) {
    const int glyphW = 5 * s.dot + 2, glyphH = 7 * s.dot + 2;  // with the outline
    const int cellW = s.cellW ? s.cellW : glyphW + 2, cellH = s.cellH ? s.cellH : glyphH + 2;
    const bool vertical = s.layout == 3;
    Canvas c(vertical ? cellW : cellW * s.cells, vertical ? cellH * s.cells : cellH, kKey);
    for (int j = 0; j < s.cells; ++j) {
      // Each glyph in the middle of its cell; the proportional digits sit on their own columns.
      const int x = (vertical ? 0 : j * cellW) + (cellW - glyphW) / 2 + 1;
      const int y = (vertical ? j * cellH : 0) + (cellH - glyphH) / 2 + 1;
      Glyph(c, Dots(signs[static_cast<size_t>(j)]), x, y, s.dot, s.colour);
    }
    c.Save(skin / (std::string(s.name) + ".bmp"));
  }
}

void LetterStrips(const fs::path& skin) {
  const struct {
    const char* capitals;
    const char* smalls;
    Rgb colour;
  } fonts[] = {{"Word_MYC", "Word_MYL", {250, 220, 80}},
               {"Word_MWC", "Word_MWL", {245, 245, 245}},
               {"Word_MBC", "Word_MBL", {90, 160, 250}}};
  for (const auto& f : fonts) {
    const int dot = 3, cellW = 5 * dot + 4, cellH = 7 * dot + 4;
    Canvas caps(cellW, cellH * 27, kKey);
    Canvas smalls(cellW, cellH * 26, kKey);
    for (int j = 0; j < 26; ++j) {
      Glyph(caps, Letter(static_cast<char>('A' + j)), 2, j * cellH + 2, dot, f.colour);
      Glyph(smalls, Letter(static_cast<char>('A' + j)), 2, j * cellH + 2, dot, f.colour);
    }
    caps.Save(skin / (std::string(f.capitals) + ".bmp"));
    smalls.Save(skin / (std::string(f.smalls) + ".bmp"));
  }
}

// A button of three state rows (normal, hover, pressed) with a dot-font label.
void Button(const fs::path& path, int w, int h, const std::string& label, Rgb base) {
  Canvas c(w, h * 3, kKey);
  for (int row = 0; row < 3; ++row) {
    const int lift = row == 1 ? 30 : row == 2 ? -30 : 0;
    const Rgb face{static_cast<uint8_t>(std::clamp(base.r + lift, 0, 255)),
                   static_cast<uint8_t>(std::clamp(base.g + lift, 0, 254)),
                   static_cast<uint8_t>(std::clamp(base.b + lift, 0, 255))};
    c.Fill(1, row * h + 1, w - 2, h - 2, face);
    c.Frame(0, row * h, w, h, Rgb{30, 25, 20});
    const int dot = h >= 25 ? 2 : 1;
    const int textW = static_cast<int>(label.size()) * (5 * dot + dot) - dot;
    int x = (w - textW) / 2 + (row == 2 ? 1 : 0);
    for (char ch : label) {
      const char* dots = Dots(ch) ? Dots(ch) : Letter(static_cast<char>(std::toupper(ch)));
      Glyph(c, dots, x, row * h + (h - 7 * dot) / 2 + (row == 2 ? 1 : 0), dot, Rgb{250, 245, 230});
      x += 6 * dot;
    }
  }
  c.Save(path);
}

void Bars(const fs::path& skin) {
  Canvas frame(223, 25, kKey);
  frame.Fill(0, 0, 223, 25, Rgb{60, 45, 30});
  frame.Frame(0, 0, 223, 25, Rgb{200, 170, 90});
  frame.Fill(22, 3, 179, 19, Rgb{20, 15, 10});
  frame.Save(skin / "iconTimeBarB.bmp");
  Canvas fill(177, 17, kKey);
  for (int x = 0; x < 177; ++x) {
    const uint8_t g = static_cast<uint8_t>(120 + x * 100 / 177);
    fill.Fill(x, 0, 1, 17, Rgb{250, g, 40});
  }
  fill.Fill(0, 0, 177, 3, Rgb{255, 240, 180});
  fill.Save(skin / "iconBarLifeMake.bmp");
}

void Panels(const fs::path& skin) {
  Canvas panel(120, 120, Rgb{70, 52, 36});
  panel.Frame(0, 0, 120, 120, Rgb{210, 180, 100});
  panel.Frame(3, 3, 114, 114, Rgb{140, 110, 60});
  panel.Save(skin / "panel13-1.bmp");
  Canvas slot(28, 28, Rgb{30, 26, 22});
  slot.Frame(0, 0, 28, 28, Rgb{210, 180, 100});
  slot.Save(skin / "Panel_01.bmp");
}

void QuizForm(const fs::path& skin) {
  Canvas form(256, 361, Rgb{82, 60, 40});
  form.Frame(0, 0, 256, 361, Rgb{220, 190, 110});
  form.Frame(4, 4, 248, 353, Rgb{150, 120, 70});
  form.Fill(13, 10, 230, 28, Rgb{60, 42, 28});   // the countdown strip
  form.Fill(13, 60, 230, 44, Rgb{60, 42, 28});   // the equation
  form.Fill(13, 300, 230, 44, Rgb{60, 42, 28});  // the worked example
  form.Save(skin / "Form_WainQA.bmp");
  // The digit keys "Btn_1".."Btn_9" are the password keyboard's "btn_1".."btn_9".
  Button(skin / "btn_Correction.bmp", 46, 25, "UNDO", Rgb{110, 90, 60});
  Button(skin / "btn_Determine.bmp", 72, 25, "OK", Rgb{70, 110, 60});
}

}  // namespace

void WriteSampleTimed(const fs::path& root) {
  const fs::path skin = root / "menu" / "skins" / "default";
  fs::create_directories(skin);
  NumberStrips(skin);
  LetterStrips(skin);
  Bars(skin);
  Panels(skin);
  QuizForm(skin);
}
