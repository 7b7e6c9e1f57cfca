// The irrigation and connect-the-paths games' pictures and rules texts:
//   Form_Farmer (800 x 550)          the irrigation window; Farm0 (50 x 50) an empty field cell;
//                                    Farm0-1..11 the dry pipe pieces and Farm1-1..11 the wet ones
//                                    (their arms reach the sides the piece opens to); Farm_Gate0
//                                    and Farm_Gate1 the closed and open gate; Farm_Pipe the supply
//                                    pipe; Farm_Panel1..3 the field frames for 6, 7 and 8 cells a side
//   Form_Circuit (800 x 550)         the circuit window; Panel_Circuit (450 x 450) the board;
//                                    Circuit0-1..15 and Circuit1-1..15 the dark and lit tiles;
//                                    Circuit0, Circuit1 the lamp overlays; Circuit_Cell the source;
//                                    Btn_Blink five 52 x 52 frames of the hover ring
//   txt\Irrigation.txt, Direction.txt  the rules
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "SampleCanvas.h"
#include "SampleLabel.h"
#include "SampleRegistry.h"
#include "platform/AnsiText.h"

namespace {

using pictures_test::Rgb;
namespace fs = std::filesystem;
using Canvas = SampleRgbCanvas;

constexpr Rgb kKey{0, 255, 0};
constexpr Rgb kGold{230, 200, 130};
constexpr Rgb kLabel{244, 232, 145};

void WriteLines(const fs::path& path, const std::vector<const char*>& lines) {
  std::string text;
  for (const char* line : lines) text += platform::Utf8ToAnsi(line) + "\r\n";
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

Canvas Window(SampleLabel& l, const std::u32string& Title, Rgb Body) {
  Canvas c(800, 550, {120, 96, 60});
  c.Fill(4, 4, 792, 542, Body);
  c.Frame(6, 6, 788, 538, kGold);
  l.Draw(c, 24, 12, 20, Title, kLabel);  // the clock takes the middle of the top edge
  return c;
}

// A 50 x 50 piece whose arms reach the open sides (bits: right 1, down 2, left 4, up 8).
Canvas Piece(uint8_t Sides, Rgb Ground, Rgb Pipe, bool Keyed) {
  Canvas c(50, 50, Keyed ? kKey : Ground);
  const int a = 18, b = 32;  // the pipe's width across the cell
  c.Fill(a, a, b - a, b - a, Pipe);
  if (Sides & 1) c.Fill(b, a, 50 - b, b - a, Pipe);
  if (Sides & 2) c.Fill(a, b, b - a, 50 - b, Pipe);
  if (Sides & 4) c.Fill(0, a, a, b - a, Pipe);
  if (Sides & 8) c.Fill(a, 0, b - a, a, Pipe);
  return c;
}

}  // namespace

KV9_SAMPLE_WRITER(PipeGames) {
  const fs::path skin = root / "menu" / "skins" / "default";
  fs::create_directories(skin);
  SampleLabel l(fontPath);

  // The irrigation game: pieces 1..11 by their open sides.
  constexpr uint8_t kFarmSides[12] = {0, 3, 7, 6, 11, 15, 14, 9, 13, 12, 10, 5};
  Canvas farm = Window(l, U"霜垣快樂農家", {70, 90, 50});
  l.Draw(farm, 40, 70, 14, U"得分", kLabel);
  l.Draw(farm, 60, 140, 14, U"下一個水管", kLabel);
  farm.Save(skin / "Form_Farmer.bmp");
  Canvas soil(50, 50, {120, 86, 50});
  soil.Frame(0, 0, 50, 50, {90, 62, 36});
  soil.Save(skin / "Farm0.bmp");
  for (int k = 1; k <= 11; ++k) {
    Piece(kFarmSides[k], {}, {170, 170, 160}, true).Save(skin / ("Farm0-" + std::to_string(k) + ".bmp"));
    Piece(kFarmSides[k], {}, {60, 140, 240}, true).Save(skin / ("Farm1-" + std::to_string(k) + ".bmp"));
  }
  for (int open = 0; open <= 1; ++open) {
    Canvas gate(98, 44, kKey);
    gate.Fill(0, 0, 98, 44, {110, 110, 120});
    gate.Fill(36, 8, 26, 36, open ? Rgb{60, 140, 240} : Rgb{60, 60, 70});
    gate.Save(skin / ("Farm_Gate" + std::to_string(open) + ".bmp"));
  }
  Canvas supply(120, 30, {170, 170, 160});
  supply.Fill(0, 9, 120, 12, {60, 140, 240});
  supply.Save(skin / "Farm_Pipe.bmp");
  for (int k = 1; k <= 3; ++k) {
    const int side = 50 * (5 + k) + 8;
    Canvas frame(side, side, kKey);
    for (int t = 0; t < 4; ++t) frame.Frame(t, t, side - 2 * t, side - 2 * t, {90, 62, 36});
    frame.Save(skin / ("Farm_Panel" + std::to_string(k) + ".bmp"));
  }

  // The circuit: tiles 1..15 by their open sides, the lamps 12..15 with one.
  constexpr uint8_t kCircuitSides[16] = {0, 3, 7, 6, 11, 15, 14, 9, 13, 12, 10, 5, 2, 8, 1, 4};
  Canvas circuit = Window(l, U"四通八達", {36, 44, 60});
  circuit.Save(skin / "Form_Circuit.bmp");
  Canvas board(450, 450, {24, 30, 40});
  for (int i = 0; i <= 9; ++i) {
    board.Fill(50 * i - (i == 9), 0, 1, 450, {60, 70, 90});
    board.Fill(0, 50 * i - (i == 9), 450, 1, {60, 70, 90});
  }
  board.Save(skin / "Panel_Circuit.bmp");
  for (int k = 1; k <= 15; ++k) {
    Piece(kCircuitSides[k], {30, 36, 48}, {120, 120, 130}, false).Save(skin / ("Circuit0-" + std::to_string(k) + ".bmp"));
    Piece(kCircuitSides[k], {30, 36, 48}, {250, 220, 80}, false).Save(skin / ("Circuit1-" + std::to_string(k) + ".bmp"));
  }
  for (int lit = 0; lit <= 1; ++lit) {
    Canvas lamp(50, 50, kKey);
    lamp.Fill(15, 15, 20, 20, lit ? Rgb{255, 240, 120} : Rgb{80, 80, 90});
    lamp.Frame(14, 14, 22, 22, {200, 200, 200});
    lamp.Save(skin / ("Circuit" + std::to_string(lit) + ".bmp"));
  }
  Canvas source(50, 50, kKey);
  source.Fill(12, 12, 26, 26, {230, 70, 60});
  l.Centred(source, 12, 12, 26, 26, 14, U"電", {255, 255, 255});
  source.Save(skin / "Circuit_Cell.bmp");
  Canvas blink(52, 52 * 5, kKey);
  for (int f = 0; f < 5; ++f)
    for (int t = 0; t < 2 + f % 3; ++t) blink.Frame(t, 52 * f + t, 52 - 2 * t, 52 - 2 * t, {255, 250, 200});
  blink.Save(skin / "Btn_Blink.bmp");

  const fs::path txt = root / "txt";
  fs::create_directories(txt);
  WriteLines(txt / "Irrigation.txt", {"一、點擊空地，系統會放上下一段水管。", "二、接上水閘的水管才有水。",
                                      "%C2三、整片田地都有水即為完美。%E"});
  WriteLines(txt / "Direction.txt", {"一、左鍵逆時針、右鍵順時針旋轉圖塊。", "二、讓電流點亮全部格子與燈泡。"});
}
