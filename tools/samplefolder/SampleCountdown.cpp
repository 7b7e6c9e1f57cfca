// The mission countdown's pictures in menu\skins\default\: its backdrop "Main_MissionCountDown"
// (214 x 46), the list panel "Main_MissionList" (200 x 184) with the hover bar
// "Main_MissionCountDownSel", the stamp "MissionTimeout" and the red digits "Number_Red" (ten cells
// of 11 x 12, one every 11 pixels). Its expand and collapse buttons are the status panel's
// (SampleHud.cpp).
#include <algorithm>
#include <string>

#include "SampleCanvas.h"
#include "SampleLabel.h"
#include "SampleRegistry.h"

namespace {

using pictures_test::Rgb;
using Canvas = SampleRgbCanvas;

constexpr Rgb kKey{0, 255, 0};
constexpr Rgb kBody{40, 30, 22};
constexpr Rgb kRim{200, 170, 100};

Canvas Panel(int w, int h) {
  Canvas c(w, h, kBody);
  c.Frame(0, 0, w, h, kRim);
  return c;
}

// Digits with a dark outline so they read on the map as well as on the backdrop.
Canvas Digits(SampleLabel& label, Rgb colour) {
  Canvas ink(110, 12, kKey);
  for (int d = 0; d < 10; ++d) label.Centred(ink, d * 11, 0, 11, 12, 12, std::u32string(1, U'0' + d), colour);
  const auto inked = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < 110 && y < 12 && ink.px[size_t(y) * 110 + x].g != kKey.g;
  };
  Canvas c(110, 12, kKey);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 110; ++x) {
      if (inked(x, y))
        c.Set(x, y, colour);
      else if (inked(x - 1, y) || inked(x + 1, y) || inked(x, y - 1) || inked(x, y + 1))
        c.Set(x, y, Rgb{30, 10, 8});
    }
  return c;
}

}  // namespace

KV9_SAMPLE_WRITER(Countdown) {
  const std::filesystem::path skin = root / "menu" / "skins" / "default";
  std::filesystem::create_directories(skin);
  SampleLabel label(fontPath);
  Panel(214, 46).Save(skin / "Main_MissionCountDown.bmp");
  Panel(200, 184).Save(skin / "Main_MissionList.bmp");
  Canvas bar(179, 46, Rgb{110, 80, 30});
  bar.Frame(0, 0, 179, 46, kRim);
  bar.Save(skin / "Main_MissionCountDownSel.bmp");
  Canvas stamp(150, 40, kKey);
  stamp.Frame(0, 0, 150, 40, Rgb{220, 40, 30});
  stamp.Frame(2, 2, 146, 36, Rgb{220, 40, 30});
  label.Centred(stamp, 0, 0, 150, 40, 24, U"時間到", Rgb{230, 50, 35});
  stamp.Save(skin / "MissionTimeout.bmp");
  Digits(label, Rgb{235, 60, 40}).Save(skin / "Number_Red.bmp");
}
