// The chat and system logs' pictures: the bottom-right buttons "Btn_TalkDn", "Btn_TalkUp",
// "Btn_TalkSave", the lock "Btn_LockTalk" / "Btn_UnLockTalk", the fight switch "Btn_TalkMsg" /
// "Btn_WarMsg" (24 x 24, three state rows), the corner handle "btn_size" (13 x 13, three rows)
// and the side window's divider "line01".
#include <string>

#include "SampleCanvas.h"
#include "SampleLabel.h"
#include "SampleRegistry.h"

namespace {

using pictures_test::Rgb;
using Canvas = SampleRgbCanvas;

// Paints the log buttons, the corner handle and the divider on canvases in memory and saves each
// as a BMP in the skin folder, which is created first. Buttons and handle share one shading rule
// for their three states.
constexpr Rgb kKey{0, 255, 0};
constexpr Rgb kGold{230, 200, 130};
constexpr Rgb kInk{255, 250, 235};

// Normal, lighter and darker by row: {60, 80, 120} becomes {100, 120, 160} in row 1 and {40, 53,
// 80} in row 2.
Rgb Shade(Rgb c, int row) {
  if (row == 1)
    return {uint8_t(std::min(255, c.r + 40)), uint8_t(std::min(255, c.g + 40)),
            uint8_t(std::min(255, c.b + 40))};
  if (row == 2) return {uint8_t(c.r * 2 / 3), uint8_t(c.g * 2 / 3), uint8_t(c.b * 2 / 3)};
  return c;
}

// The size is the side of one square state, so 24 gives a picture of 24 x 72.
Canvas Button(SampleLabel& l, int size, Rgb base, const std::u32string& label) {
  Canvas c(size, size * 3, kKey);
  for (int row = 0; row < 3; ++row) {
    c.Fill(1, row * size + 1, size - 2, size - 2, Shade(base, row));
    c.Frame(0, row * size, size, size, kGold);
    if (!label.empty())
      l.Centred(c, row == 2 ? 1 : 0, row * size + (row == 2 ? 1 : 0), size, size, 14, label, kInk);
  }
  return c;
}

}  // namespace

KV9_SAMPLE_WRITER(ChatLog) {
  const std::filesystem::path skin = root / "menu" / "skins" / "default";
  std::filesystem::create_directories(skin);
  SampleLabel l(fontPath);
  auto save = [&](const std::string& name, const Canvas& c) { c.Save(skin / (name + ".bmp")); };
  const Rgb blue{60, 80, 120}, red{140, 60, 50}, green{60, 120, 70};
  save("Btn_TalkDn", Button(l, 24, blue, U"下"));
  save("Btn_TalkUp", Button(l, 24, blue, U"上"));
  save("Btn_TalkSave", Button(l, 24, blue, U"存"));
  save("Btn_UnLockTalk", Button(l, 24, green, U"捲"));
  save("Btn_LockTalk", Button(l, 24, red, U"鎖"));
  // This pair shares one character, so only the base colour tells the two apart.
  save("Btn_TalkMsg", Button(l, 24, blue, U"戰"));
  save("Btn_WarMsg", Button(l, 24, red, U"戰"));
  Canvas handle(13, 39, kKey);
  for (int row = 0; row < 3; ++row) {
    handle.Fill(0, row * 13, 13, 13, Shade({90, 80, 60}, row));
    // In each cell x + y stays 12, which makes a diagonal rising from (2, 10) to (10, 2). The two
    // strokes after it meet at that upper end and form the arrowhead.
    for (int k = 2; k <= 10; ++k) handle.Fill(k, row * 13 + 12 - k, 1, 1, kInk);
    handle.Fill(6, row * 13 + 2, 5, 1, kInk);
    handle.Fill(10, row * 13 + 2, 1, 5, kInk);
  }
  save("btn_size", handle);
  Canvas divider(64, 4, {90, 70, 40});
  divider.Fill(0, 1, 64, 2, kGold);
  save("line01", divider);
}
