// The personal trash can's pictures: "Form_TrashCan" (450 x 310, the trash grid on the left, the
// carried grid on the right, 5 x 5 cells of 36 px from y 79) and "Btn_TidyUp" (72 x 25, three
// state rows). The arrows and close buttons come from the relay-station and dialog writers.
#include <algorithm>
#include <string>

#include "SampleCanvas.h"
#include "SampleLabel.h"
#include "SampleRegistry.h"
#include "SampleStateButton.h"

namespace {

using pictures_test::Rgb;
namespace fs = std::filesystem;
using Canvas = SampleRgbCanvas;

constexpr Rgb kInk{255, 250, 235};

Canvas TrashForm(SampleLabel& l) {
  Canvas c(450, 310, {150, 120, 70});
  c.Fill(3, 3, 444, 304, {36, 32, 44});
  c.Fill(3, 3, 444, 34, {60, 48, 32});
  l.Centred(c, 0, 6, 450, 28, 16, U"隨身垃圾桶", {255, 225, 140});
  l.Centred(c, 27, 50, 180, 24, 14, U"垃圾桶", kInk);
  l.Centred(c, 242, 50, 180, 24, 14, U"身上物品", kInk);
  for (int n = 0; n < 25; ++n) {
    const int x = 36 * (n % 5), y = 79 + 36 * (n / 5);
    c.Frame(30 + x, y - 1, 34, 34, {110, 90, 60});
    c.Frame(245 + x, y - 1, 34, 34, {110, 90, 60});
  }
  return c;
}

}  // namespace

KV9_SAMPLE_WRITER(TrashCan) {
  const fs::path skin = root / "menu" / "skins" / "default";
  fs::create_directories(skin);
  SampleLabel l(fontPath);
  TrashForm(l).Save(skin / "Form_TrashCan.bmp");
  StateButton(l, 72, 25, {110, 70, 50}, U"清空").Save(skin / "Btn_TidyUp.bmp");
}
