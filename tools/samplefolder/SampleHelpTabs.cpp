// The online help window's four tabs "TagPrompt", "TagNewBie", "TagSystem" and "TagDesc": 76 x 29,
// three state rows (normal, hover, pressed), each with its caption.
#include <algorithm>
#include <string>

#include "SampleCanvas.h"
#include "SampleLabel.h"
#include "SampleRegistry.h"

namespace {

using pictures_test::Rgb;
using Canvas = SampleRgbCanvas;

constexpr int kW = 76, kH = 29;
constexpr Rgb kRim{232, 216, 160};
constexpr Rgb kInk{255, 250, 235};

}  // namespace

KV9_SAMPLE_WRITER(HelpTabs) {
  const std::filesystem::path skin = root / "menu" / "skins" / "default";
  std::filesystem::create_directories(skin);
  SampleLabel label(fontPath);
  const struct {
    const char* name;
    Rgb body;
    std::u32string caption;
  } tabs[] = {{"TagPrompt", {0x70, 0x50, 0x20}, U"提示"},
              {"TagNewBie", {0x30, 0x60, 0x30}, U"新手"},
              {"TagSystem", {0x30, 0x48, 0x70}, U"系統"},
              {"TagDesc", {0x60, 0x30, 0x50}, U"說明"}};
  for (const auto& t : tabs) {
    // The three state rows are stacked in one picture, so row r starts at y = r * 29 and the
    // canvas is 76 x 87.
    Canvas c(kW, kH * 3, t.body);
    for (int row = 0; row < 3; ++row) {
      const int push = row == 2 ? 1 : 0;
      // The lift is 0, 24 and 48 for the three rows, so pressed gets the largest. The fill covers
      // the whole row, so the rim and caption must be drawn after it.
      c.Fill(0, row * kH, kW, kH, Lift(t.body, row * 24));
      c.Frame(0, row * kH, kW, kH, kRim);
      // In the pressed row the caption's box moves one pixel right and down, while the rim stays
      // put.
      label.Centred(c, push, row * kH + push, kW, kH, 16, t.caption, kInk);
    }
    c.Save(skin / (std::string(t.name) + ".bmp"));
  }
}
