// The chess table's pictures in menu\skins\default\: the board "ZMChess" (800 x 600), the piece sheet
// "ZMC_Piece" (7 x 5 cells of 62: faces of both colours, the lit faces, the backs), the seat plate
// "ZMC_Status", the result marks "ZMC_Bingo1".."7", the effects "ZMC_Eff1".."6", the action buttons
// "ZMC_Btn1".."4" (77 x 77, three rows, the third also the greyed look), the list "Form_ZMChess",
// the head plate "ZMC_PlayerHeadBG", the result window "panel25", the buttons "btn_Continue",
// "btn_QuitGame" and "bin_EnterGame"; and the rules txt\ZMChess.txt.
#include <cmath>
#include <fstream>
#include <iostream>
#include <string>

#include "SampleCanvas.h"
#include "SampleLabel.h"
#include "SampleRegistry.h"
#include "SampleStateButton.h"
#include "platform/AnsiText.h"

namespace {

using pictures_test::Rgb;
namespace fs = std::filesystem;
using Canvas = SampleRgbCanvas;

// Paints the table's pictures in four groups, each by a function that saves its own files, and
// then writes the rules as a text file. The writer at the end creates the skin folder before the
// groups run and the txt folder before the rules are written, since saving creates neither. All
// lettering goes through one SampleLabel handed down by reference.
constexpr Rgb kKey{0, 255, 0};
constexpr Rgb kGold{230, 200, 130};
constexpr Rgb kInk{255, 250, 235};
constexpr int kCell = 62;

// Scans only the box around the disc, widened by one pixel because the casts to int cut off
// fractions. Parts outside the canvas are dropped by Set.
void Disc(Canvas& c, double Cx, double Cy, double R, Rgb Colour) {
  for (int y = int(Cy - R) - 1; y <= int(Cy + R) + 1; ++y)
    for (int x = int(Cx - R) - 1; x <= int(Cx + R) + 1; ++x)
      if (std::hypot(x + 0.5 - Cx, y + 0.5 - Cy) <= R) c.Set(x, y, Colour);
}

// Kinds 1..7 in the two colours' words.
const char32_t* kRed[8] = {U"", U"帥", U"仕", U"相", U"俥", U"傌", U"炮", U"兵"};
// Index 0 is empty in both tables so that a kind indexes them directly.
const char32_t* kBlack[8] = {U"", U"將", U"士", U"象", U"車", U"馬", U"包", U"卒"};

// Sheet rows 1 to 4 hold the faces and row 5 the backs. A disc of radius 29 covers pixels 2 to 59
// of its 62-pixel cell, so it never touches a neighbour.
void WritePieces(SampleLabel& l, const fs::path& Skin) {
  Canvas c(7 * kCell, 5 * kCell, kKey);
  for (int row = 1; row <= 4; ++row)
    for (int kind = 1; kind <= 7; ++kind) {
      // Rows alternate the colours and the lit pair follows the plain one. Row 3 with kind 5 is
      // colour 1, lit, at (248, 124).
      const int colour = (row - 1) % 2 + 1;
      const bool lit = row >= 3;
      const int x = (kind - 1) * kCell, y = (row - 1) * kCell;
      Disc(c, x + 31, y + 31, 29, lit ? Rgb{250, 236, 170} : Rgb{226, 200, 150});
      Disc(c, x + 31, y + 31, 24, lit ? Rgb{255, 246, 200} : Rgb{240, 222, 180});
      const Rgb ink = colour == 1 ? Rgb{190, 30, 30} : Rgb{30, 30, 40};
      l.Centred(c, x, y, kCell, kCell, 30, colour == 1 ? kRed[kind] : kBlack[kind], ink);
    }
  // Backs: own and wall, top, left, right seat.
  const Rgb backs[4] = {{120, 70, 40}, {110, 66, 38}, {104, 62, 36}, {100, 60, 34}};
  // Only four cells of the last row are used; the other three stay in the key colour.
  for (int col = 1; col <= 4; ++col) {
    const int x = (col - 1) * kCell, y = 4 * kCell;
    Disc(c, x + 31, y + 31, 29, backs[col - 1]);
    Disc(c, x + 31, y + 31, 22, Lift(backs[col - 1], 30));
  }
  c.Save(Skin / "ZMC_Piece.bmp");
}

void WriteBoard(SampleLabel& l, const fs::path& Skin) {
  Canvas c(800, 600, {30, 90, 60});
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) {
      // The distance is 0 in the middle, 1 at the middle of an edge and about 1.41 in a corner,
      // where the colour drops by 63 to {0, 47, 7}. This loop sets every pixel, so the frames and
      // the title must come after it.
      const double d = std::hypot((x - 400) / 400.0, (y - 300) / 300.0);
      c.Set(x, y, Lift({40, 110, 70}, int(-45 * d)));
    }
  c.Frame(8, 8, 784, 584, kGold);
  c.Frame(12, 12, 776, 576, Lift(kGold, -60));
  c.Frame(140, 190, 520, 190, Lift(kGold, -80));
  l.Centred(c, 0, 540, 800, 40, 20, U"霜垣自摸棋", Lift(kGold, -20));
  c.Save(Skin / "ZMChess.bmp");
}

// The inner frame starts two pixels in, which leaves one pixel of the base colour between the two
// lines.
Canvas Plate(int W, int H, Rgb Base) {
  Canvas c(W, H, Base);
  c.Frame(0, 0, W, H, kGold);
  c.Frame(2, 2, W - 4, H - 4, Lift(kGold, -70));
  return c;
}

void WriteMarks(SampleLabel& l, const fs::path& Skin) {
  Canvas status = Plate(170, 75, {40, 30, 24});
  status.Save(Skin / "ZMC_Status.bmp");
  // Bingo 1..5: the win codes; 6 winner, 7 loser.
  const char32_t* bingo[8] = {U"", U"一般胡", U"將帥胡", U"一條龍", U"莊家", U"自摸", U"贏家", U"放槍"};
  for (int n = 1; n <= 7; ++n) {
    Canvas b(90, 22, kKey);
    b.Fill(0, 0, 90, 22, n == 7 ? Rgb{120, 40, 40} : Rgb{150, 100, 30});
    b.Frame(0, 0, 90, 22, kGold);
    l.Centred(b, 0, 0, 90, 22, 14, bingo[n], kInk);
    b.Save(Skin / ("ZMC_Bingo" + std::to_string(n) + ".bmp"));
  }
  const char32_t* effects[7] = {U"", U"開局", U"自摸", U"放槍", U"流局", U"胡牌", U""};
  // The sixth effect has no words, so the loop stops at 5 and the glow is drawn separately below.
  for (int n = 1; n <= 5; ++n) {
    Canvas e(200, 70, kKey);
    e.Fill(10, 8, 180, 54, {170, 40, 30});
    e.Frame(10, 8, 180, 54, kGold);
    l.Centred(e, 10, 8, 180, 54, 36, effects[n], {255, 230, 120});
    e.Save(Skin / ("ZMC_Eff" + std::to_string(n) + ".bmp"));
  }
  Canvas glow(290, 180, kKey);
  // Goes from the largest disc to the smallest, as the reverse order would cover the inner ones.
  // Green falls from 230 at the rim to 158 in the middle, shading from yellow to orange.
  for (int r = 80; r > 0; r -= 8) Disc(glow, 145, 90, r, {255, uint8_t(150 + r), 60});
  glow.Save(Skin / "ZMC_Eff6.bmp");
  const char32_t* actions[5] = {U"", U"吃", U"胡", U"摸", U"過"};
  for (int a = 1; a <= 4; ++a) {
    Canvas b(77, 77 * 3, kKey);
    for (int row = 0; row < 3; ++row) {
      // The third row is plain grey whatever the action, while the second only lightens the red.
      const Rgb face = row == 2 ? Rgb{110, 110, 110} : Lift({190, 60, 40}, row == 1 ? 40 : 0);
      // 38.5 is the middle of a 77-pixel cell.
      Disc(b, 38.5, row * 77 + 38.5, 36, kGold);
      Disc(b, 38.5, row * 77 + 38.5, 32, face);
      l.Centred(b, 0, row * 77, 77, 77, 36, actions[a], kInk);
    }
    b.Save(Skin / ("ZMC_Btn" + std::to_string(a) + ".bmp"));
  }
}

void WriteWindows(SampleLabel& l, const fs::path& Skin) {
  Canvas list = Plate(549, 539, {36, 28, 22});
  for (int room = 1; room <= 6; ++room) {
    // Two rows of three rooms: room 5 starts at (198, 268). The step of 165 leaves seven pixels
    // between boxes 158 wide.
    const int x = 33 + 165 * ((room - 1) % 3), y = room <= 3 ? 73 : 268;
    list.Fill(x, y, 158, 190, {56, 42, 30});
    list.Frame(x, y, 158, 190, Lift(kGold, -50));
  }
  l.Centred(list, 0, 20, 549, 36, 22, U"霜垣自摸棋", kGold);
  list.Save(Skin / "Form_ZMChess.bmp");
  Canvas head = Plate(50, 50, {70, 60, 50});
  head.Save(Skin / "ZMC_PlayerHeadBG.bmp");
  Canvas result = Plate(342, 321, {40, 30, 24});
  l.Centred(result, 0, 4, 342, 24, 16, U"結果", kGold);
  result.Save(Skin / "panel25.bmp");
  StateButton(l, 72, 25, {60, 120, 90}, U"繼續").Save(Skin / "btn_Continue.bmp");
  StateButton(l, 72, 25, {120, 60, 60}, U"離開").Save(Skin / "btn_QuitGame.bmp");
  StateButton(l, 72, 25, {170, 90, 40}, U"加入").Save(Skin / "bin_EnterGame.bmp");
}

}  // namespace

KV9_SAMPLE_WRITER(ChessTable) {
  const fs::path skin = root / "menu" / "skins" / "default";
  fs::create_directories(skin);
  SampleLabel l(fontPath);
  WritePieces(l, skin);
  WriteBoard(l, skin);
  WriteMarks(l, skin);
  WriteWindows(l, skin);
  fs::create_directories(root / "txt");
  // Collects the rules as ANSI bytes, with a CR LF after each line, the last included.
  std::string text;
  // Each rule fits one line of the rules window (26 bytes beside the indent).
  for (const char* line : {"四人一桌，以象棋子為牌。", "每人四子，摸一子打一子。", "湊成胡牌可自摸或胡人。",
                           "底金依房間而定，抽一成。"})
    text += platform::Utf8ToAnsi(line) + "\r\n";
  // Binary mode keeps the line ends as they are; text mode on Windows would turn each CR LF into
  // CR CR LF.
  std::ofstream(root / "txt" / "ZMChess.txt", std::ios::binary) << text;
  std::cout << "chess table: board, pieces, marks, list, result window and rules\n";
}
