/*
 * Draws numbers and Latin letters from picture strips, centred on a given point. The constructor
 * finds the strips, works out cell sizes and, for proportional fonts, records the first and last
 * opaque column of each glyph. The width methods add up those columns, and the draw methods use
 * the same tables to place the pen. Font numbers start at 1 and scales are in tenths, 10 being
 * natural size.
 */
#include "widgets/CL_Font.h"

#include "render/Se_CachePicDB.h"
#include "runtime/MemoLines.h"
#include "runtime/RunTime.h"

namespace {

// Layouts 1 and 2 are horizontal strips with equal cells, layout 2 also holding signs. Layout 3
// stacks its cells vertically and spaces them by their opaque columns.
struct NumberFontRow {
  const char* Picture;
  int Cells;
  uint8_t Layout;
};

// Indexed from 0, while font numbers start at 1, so font 1 is the first row here.
constexpr NumberFontRow kNumberFontRows[TCL_Font::kNumberFonts] = {
    {"Num_YRN", 10, 1}, {"Num_YBNs", 15, 2},    {"Num_YRNs", 15, 2}, {"Num_MBN", 11, 3}, {"Num_MWN", 11, 3},
    {"Num_MYN", 11, 3}, {"Number_Gold", 10, 1}, {"Num_Y1", 10, 1},   {"Num_R1", 10, 1},  {"Num_B1", 10, 1},
};

// BaselineOffset is in unscaled pixels and moves the small letters down against the capitals.
struct LetterFontRow {
  const char* Capitals;
  const char* Smalls;
  int32_t BaselineOffset;
};

constexpr LetterFontRow kLetterFontRows[TCL_Font::kLetterFonts] = {
    {"Word_MYC", "Word_MYL", 2}, {"Word_MWC", "Word_MWL", 2}, {"Word_MBC", "Word_MBL", 2}};

// The capital strip is divided into 27 rows although only 26 letters are measured; dividing by 26
// would give a wrong cell height.
constexpr int kCapitalRows = 27;
constexpr int kSmallRows = 26;

// Works in tenths and drops the fraction: 18 at scale 15 is 27, and 5 at scale 15 is 7.
int32_t Scaled(int32_t natural, int32_t scale) {
  return natural * scale / 10;
}

// Zero becomes one tenth of natural size, not the full size. Applying it twice changes nothing, so
// the draw methods can pass an adjusted scale on to the width methods.
int32_t ScaleOf(int32_t scale) {
  return scale == 0 ? 1 : scale;
}

}  // namespace

TCL_Font::TCL_Font(std::function<void(const std::string&)> ShowMessage)
    : showMessage_(std::move(ShowMessage)) {
  LoadNumberFonts();
  LoadLetterFonts();
}

void TCL_Font::ReadError(const std::string& Name) {
  const std::string text = rtl::Format("%s read error", Name);
  Memo1.Add(text);
  if (showMessage_) showMessage_(text);
}

// Returns the cell index inside the strip. Signs exist only in layout 2; -1 means no glyph, and
// DrawNumber then leaves a blank cell.
int TCL_Font::GlyphOf(char C, uint8_t Layout) {
  if (C >= '0' && C <= '9') return C - '0';
  if (Layout != 2) return -1;
  switch (C) {
    case '+':
      return 10;
    case '-':
      return 11;
    case '*':
      return 12;
    case '/':
      return 13;
    case '=':
      return 14;
    default:
      return -1;
  }
}

void TCL_Font::LoadNumberFonts() {
  if (!Se_CachePicDB) return;
  // Only layout 3 fonts take a width table, numbered from 1 in the order they are found.
  uint8_t tables = 1;
  for (int f = 1; f <= kNumberFonts; ++f) {
    const NumberFontRow& row = kNumberFontRows[f - 1];
    NumberFont& font = Numbers[f];
    // Reset first, so a font whose picture is missing holds no values from an earlier load.
    font = NumberFont{};
    const int32_t picture = Se_CachePicDB->FindPicture(row.Picture);
    if (picture < 0) continue;
    const int32_t w = Se_CachePicDB->PictureWidth(picture);
    const int32_t h = Se_CachePicDB->PictureHeight(picture);
    font.Picture = picture;
    font.Layout = row.Layout;
    if (row.Layout != 3) {
      font.CellHeight = static_cast<uint16_t>(h);
      font.CellWidth = static_cast<uint16_t>(w / row.Cells);
      // A remainder is reported but the font stays in use with the rounded-down cell: 105 px over
      // 10 cells gives 10 px each.
      if (w % row.Cells != 0) ReadError(row.Picture);
      continue;
    }
    if (h % row.Cells != 0) ReadError(row.Picture);
    font.CellHeight = static_cast<uint16_t>(h / row.Cells);
    font.CellWidth = static_cast<uint16_t>(w);
    // The picture has to be loaded before its columns can be searched for opaque pixels.
    Se_CachePicDB->EnsureLoaded(picture);
    font.WidthTable = tables;
    // The limit of 15 keeps the index inside the width table whatever cell count a row gives.
    for (int j = 0; j < row.Cells && j < 15; ++j) {
      const TRect cell{0, j * font.CellHeight, font.CellWidth, (j + 1) * font.CellHeight};
      NumberWidths[tables][j] = {static_cast<uint8_t>(Se_CachePicDB->FirstOpaqueColumn(picture, cell)),
                                 static_cast<uint8_t>(Se_CachePicDB->LastOpaqueColumn(picture, cell))};
    }
    ++tables;
  }
}

// Returns false when the picture is missing, leaving the strip reset and the table number free for
// the next strip. Callers must have checked Se_CachePicDB already, as it is used here without a
// test.
bool TCL_Font::LoadLetterStrip(const char* Name, int Rows, LetterStrip& Strip, int TableNumber) {
  Strip = LetterStrip{};
  const int32_t picture = Se_CachePicDB->FindPicture(Name);
  if (picture < 0) return false;
  Se_CachePicDB->EnsureLoaded(picture);
  const int32_t w = Se_CachePicDB->PictureWidth(picture);
  const int32_t h = Se_CachePicDB->PictureHeight(picture);
  if (h % Rows != 0) ReadError(Name);
  Strip.Picture = picture;
  Strip.CellHeight = static_cast<uint16_t>(h / Rows);
  Strip.CellWidth = static_cast<uint16_t>(w);
  for (int letter = 0; letter < 26; ++letter) {
    const TRect row{0, letter * Strip.CellHeight, Strip.CellWidth, (letter + 1) * Strip.CellHeight};
    LetterWidths[TableNumber][letter] = {static_cast<uint8_t>(Se_CachePicDB->FirstOpaqueColumn(picture, row)),
                                         static_cast<uint8_t>(Se_CachePicDB->LastOpaqueColumn(picture, row))};
  }
  Strip.WidthTable = static_cast<uint8_t>(TableNumber);
  return true;
}

void TCL_Font::LoadLetterFonts() {
  if (!Se_CachePicDB) return;
  // Capitals and small letters draw from one run of table numbers, so with all strips present font
  // 1 uses tables 1 and 2 and font 2 uses 3 and 4.
  int tables = 1;
  for (int f = 1; f <= kLetterFonts; ++f) {
    if (LoadLetterStrip(kLetterFontRows[f - 1].Capitals, kCapitalRows, Capitals[f], tables)) ++tables;
    if (LoadLetterStrip(kLetterFontRows[f - 1].Smalls, kSmallRows, Smalls[f], tables)) ++tables;
  }
}

int32_t TCL_Font::NumberWidth(std::string_view Text, int Font, int32_t Scale) const {
  if (Font < 1 || Font > kNumberFonts) return 0;
  const NumberFont& font = Numbers[Font];
  Scale = ScaleOf(Scale);
  const int32_t cell = Scaled(font.CellWidth, Scale);
  int32_t width = 0;
  for (char c : Text) {
    // Equal-cell layouts count a full cell for any character, matching DrawNumber, which moves on
    // by a cell even without a glyph.
    if (font.Layout == 1 || font.Layout == 2) {
      width += cell;
    } else if (font.Layout == 3) {
      const int glyph = GlyphOf(c, 3);
      if (glyph < 0) {
        width += cell;
        continue;
      }
      const Columns& col = NumberWidths[font.WidthTable][glyph];
      // Only the span between the opaque columns counts: first 3 and last 13 add 10 px at scale 10
      // and 20 px at scale 20.
      width += Scale * (col.Last - col.First) / 10;
    }
  }
  return width;
}

void TCL_Font::DrawNumber(int32_t X, int32_t Y, std::string_view Text, int Font, int32_t Scale) {
  if (Font < 1 || Font > kNumberFonts || !Se_CachePicDB) return;
  const NumberFont& font = Numbers[Font];
  if (font.Picture < 0) return;
  Scale = ScaleOf(Scale);
  const int32_t w = Scaled(font.CellWidth, Scale);
  const int32_t h = Scaled(font.CellHeight, Scale);
  // X and Y are the centre: a 60 px number at X 100 starts at 70.
  int32_t pen = X - NumberWidth(Text, Font, Scale) / 2;
  const int32_t top = Y - h / 2;
  for (char c : Text) {
    const int glyph = GlyphOf(c, font.Layout);
    if (glyph < 0) {
      pen += w;
      continue;
    }
    if (font.Layout == 3) {
      const Columns& col = NumberWidths[font.WidthTable][glyph];
      const TRect source{0, font.CellHeight * glyph, font.CellWidth, font.CellHeight * (glyph + 1)};
      // Steps back over the empty left columns so the glyph's first opaque column lands on the
      // pen. Adding Last afterwards leaves a net advance of Last - First, as NumberWidth counted.
      pen -= Scale * col.First / 10;
      Se_CachePicDB->StretchDraw(font.Picture, TRect{pen, top, pen + w, top + h}, source, nullptr, 255);
      pen += Scale * col.Last / 10;
      continue;
    }
    const TRect source{font.CellWidth * glyph, 0, font.CellWidth * (glyph + 1), font.CellHeight};
    Se_CachePicDB->StretchDraw(font.Picture, TRect{pen, top, pen + w, top + h}, source, nullptr, 255);
    pen += w;
  }
}

int32_t TCL_Font::LettersWidth(std::string_view Text, int Font, int32_t Scale) const {
  if (Font < 1 || Font > kLetterFonts) return 0;
  Scale = ScaleOf(Scale);
  int32_t width = 0;
  for (char c : Text) {
    // A character that is no letter, or whose strip was not found, keeps out of the table lookup,
    // which needs a valid strip and a letter index from 0 to 25.
    const LetterStrip* strip = nullptr;
    int letter = 0;
    if (c >= 'A' && c <= 'Z') {
      strip = &Capitals[Font];
      letter = c - 'A';
    } else if (c >= 'a' && c <= 'z') {
      strip = &Smalls[Font];
      letter = c - 'a';
    }
    if (!strip || strip->Picture < 0) continue;
    const Columns& col = LetterWidths[strip->WidthTable][letter];
    width += Scale * (col.Last - col.First) / 10;
  }
  return width;
}

void TCL_Font::DrawLetters(int32_t X, int32_t Y, std::string_view Text, int Font, int32_t Scale) {
  if (Font < 1 || Font > kLetterFonts || !Se_CachePicDB) return;
  Scale = ScaleOf(Scale);
  const LetterStrip& caps = Capitals[Font];
  const LetterStrip& smalls = Smalls[Font];
  const int32_t wC = Scaled(caps.CellWidth, Scale), hC = Scaled(caps.CellHeight, Scale);
  const int32_t wS = Scaled(smalls.CellWidth, Scale), hS = Scaled(smalls.CellHeight, Scale);
  const int32_t half = hC / 2;
  // With 20 px capitals at scale 10 and an offset of 2, half is 10 and smallTop is 8, so small
  // letters start 2 px lower. The offset grows with the scale.
  const int32_t smallTop = half - Scale * kLetterFontRows[Font - 1].BaselineOffset / 10;
  int32_t pen = X - LettersWidth(Text, Font, Scale) / 2;
  for (char c : Text) {
    const LetterStrip* strip = nullptr;
    int letter = 0;
    int32_t top = 0, w = 0, h = 0;
    if (c >= 'A' && c <= 'Z') {
      strip = &caps;
      letter = c - 'A';
      top = Y - half;
      w = wC;
      h = hC;
    } else if (c >= 'a' && c <= 'z') {
      strip = &smalls;
      letter = c - 'a';
      top = Y - smallTop;
      w = wS;
      h = hS;
    }
    if (!strip) {
      pen += wS;  // a blank
      continue;
    }
    // A missing strip neither draws nor moves the pen, in step with LettersWidth, which adds
    // nothing for it.
    if (strip->Picture < 0) continue;
    const Columns& col = LetterWidths[strip->WidthTable][letter];
    const TRect source{0, strip->CellHeight * letter, strip->CellWidth, strip->CellHeight * (letter + 1)};
    // The full cell is drawn, but the pen is first moved left by its empty columns so that
    // neighbouring letters close up.
    pen -= Scale * col.First / 10;
    Se_CachePicDB->StretchDraw(strip->Picture, TRect{pen, top, pen + w, top + h}, source, nullptr, 255);
    pen += Scale * col.Last / 10;
  }
}
