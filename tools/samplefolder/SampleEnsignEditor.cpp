// The army window's emblem editor page: the palette "icon_Pallette" (the 16 emblem colours as 9 x 9
// swatches 15 px apart, two rows of eight, colour 15 keyed), the tool button "btn_module1" (a
// nine-slice frame), the tool icons "icon_pen" .. "icon_Del", the file icons "icon_loadFile",
// "icon_SaveFile", "icon_UpLoad", the labels "icon_Teaching", "icon_SampleEnsigns",
// "icon_EnsignGrids", and two sample emblems in "Public\Ensign\" (a red cross and a blue ring).
#include <cmath>
#include <fstream>
#include <string>

#include "SampleCanvas.h"
#include "SampleLabel.h"
#include "SampleRegistry.h"

namespace {

using pictures_test::Rgb;
namespace fs = std::filesystem;
using Canvas = SampleRgbCanvas;

constexpr Rgb kKey{0, 255, 0};
constexpr Rgb kGold{230, 200, 130};
constexpr Rgb kInk{255, 250, 235};
constexpr Rgb kLabel{244, 232, 145};
// The emblem palette in 5-6-5; 0 is keyed (colour 15, the blank).
constexpr uint16_t kPalette[16] = {0x8000, 0xF800, 0xFC00, 0xFFE0, 0x07E0, 0x0400, 0x041F, 0x841F,
                                   0x0014, 0x8010, 0xF810, 0xFC18, 0x0020, 0x8410, 0xFFFF, 0x0000};

Rgb FromWord(uint16_t v) {
  return {uint8_t(((v >> 11) & 31) * 255 / 31), uint8_t(((v >> 5) & 63) * 255 / 63), uint8_t((v & 31) * 255 / 31)};
}

Canvas Icon(SampleLabel& l, int w, int h, const std::u32string& text, Rgb colour) {
  Canvas c(w, h, kKey);
  l.Centred(c, 0, 0, w, h, 12, text, colour);
  return c;
}

// A 288-byte emblem: pixel p = 24 x + y, two pixels a byte, even p in the high nibble.
std::string Emblem(uint8_t (*ColourAt)(int x, int y)) {
  std::string bytes(288, '\0');
  for (int p = 0; p < 576; ++p) {
    const uint8_t c = ColourAt(p / 24, p % 24);
    char& b = bytes[size_t(2 * (p / 4) + (p % 4) / 2)];
    b = char(p % 2 == 0 ? (uint8_t(b) & 0x0F) | c << 4 : (uint8_t(b) & 0xF0) | c);
  }
  return bytes;
}

}  // namespace

KV9_SAMPLE_WRITER(EnsignEditor) {
  const fs::path skin = root / "menu" / "skins" / "default";
  fs::create_directories(skin);
  SampleLabel l(fontPath);
  Canvas palette(124, 34, {40, 34, 46});
  palette.Frame(0, 0, 124, 34, kGold);
  for (int c = 0; c < 16; ++c) {
    const int x = (c % 8) * 15 + 4, y = (c / 8) * 15 + 4;
    palette.Frame(x - 1, y - 1, 11, 11, {90, 80, 70});
    palette.Fill(x, y, 9, 9, c == 15 ? Rgb{0, 0, 0} : FromWord(kPalette[c]));
  }
  palette.Save(skin / "icon_Pallette.bmp");
  Canvas button(20, 20, {70, 58, 44});
  button.Frame(0, 0, 20, 20, kGold);
  button.Frame(1, 1, 18, 18, {120, 100, 70});
  button.Save(skin / "btn_module1.bmp");
  const struct {
    const char* name;
    const char32_t* text;
  } icons[] = {{"icon_pen", U"點"},      {"icon_drawLine", U"線"}, {"icon_DrawRect", U"方"}, {"icon_DrawCircle", U"圓"},
               {"icon_fill", U"填"},     {"icon_Undo", U"復"},     {"icon_Redo", U"重"},     {"icon_Del", U"清"},
               {"icon_loadFile", U"載入"}, {"icon_SaveFile", U"儲存"}, {"icon_UpLoad", U"上傳"}};
  for (const auto& i : icons) {
    const std::u32string text = i.text;
    Icon(l, text.size() == 1 ? 16 : 32, 16, text, kInk).Save(skin / (std::string(i.name) + ".bmp"));
  }
  Icon(l, 120, 20, U"團徽編輯說明", kLabel).Save(skin / "icon_Teaching.bmp");
  Icon(l, 120, 20, U"團徽範本", kLabel).Save(skin / "icon_SampleEnsigns.bmp");
  Canvas grids(240, 100, kKey);
  for (int s = 0; s < 24; ++s) grids.Frame(28 * (s % 8) + 13, 28 * (s / 8) + 14, 26, 26, {110, 90, 60});
  grids.Save(skin / "icon_EnsignGrids.bmp");

  const fs::path ensigns = root / "Public" / "Ensign";
  fs::create_directories(ensigns);
  std::ofstream(ensigns / "cross.ens", std::ios::binary) << Emblem([](int x, int y) -> uint8_t {
    return (x >= 10 && x <= 13) || (y >= 10 && y <= 13) ? 1 : 15;
  });
  std::ofstream(ensigns / "ring.ens", std::ios::binary) << Emblem([](int x, int y) -> uint8_t {
    const double d = std::hypot(x - 11.5, y - 11.5);
    return d >= 7 && d <= 10.5 ? 6 : d < 7 ? 14 : 15;
  });
}
