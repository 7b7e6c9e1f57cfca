// The pictures of the text editor, the emoticons and the dialog controls, in menu\skins\default\:
// the caret "inputCursor", the 30 emoticons "icon_expre_<n>" (four frames stacked), the check and
// radio boxes (three state rows), the chosen marker and the slider's track, ball and gauges.
#include "SampleDialogs.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "SampleCanvas.h"

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kKey = 0x00FF00;  // the transparent colour

using Picture = SampleCanvas;

// A face whose mouth opens a little more in every frame; the hue tells the codes apart.
Picture Emoticon(int n) {
  const int size = n % 3 == 0 ? 24 : 16;  // some wide ones, as the real set has
  Picture p(size, size * 4, kKey);
  const uint32_t face = 0xF0C000 + uint32_t((n * 37) % 64) * 0x000100;
  for (int f = 0; f < 4; ++f) {
    const int top = f * size;
    const double c = size / 2.0;
    p.SmoothDisc(c, top + c, c - 1, face);
    p.Rect(int(c - size / 4), top + size / 3, int(c - size / 4) + 2, top + size / 3 + 2, 0x202020);
    p.Rect(int(c + size / 4) - 2, top + size / 3, int(c + size / 4), top + size / 3 + 2, 0x202020);
    p.Rect(int(c - size / 5), top + size * 2 / 3, int(c + size / 5), top + size * 2 / 3 + 1 + f % 3,
           0x802020);
  }
  return p;
}

// A 16 x 16 box of three state rows; checked ones carry a mark.
Picture Box(bool round, bool checked) {
  Picture p(16, 48, kKey);
  const uint32_t rims[3] = {0xA08050, 0xE0C080, 0xFFE0A0};
  for (int row = 0; row < 3; ++row) {
    const int top = row * 16;
    if (round) {
      p.SmoothDisc(8, top + 8, 7, rims[row]);
      p.SmoothDisc(8, top + 8, 5.5, 0x302818);
      if (checked) p.SmoothDisc(8, top + 8, 3, 0xFFFF60);
    } else {
      p.Rect(1, top + 1, 15, top + 15, rims[row]);
      p.Rect(3, top + 3, 13, top + 13, 0x302818);
      if (checked)
        for (int i = 0; i < 7; ++i)
          p.Rect(4 + i, top + 11 - (i < 3 ? 3 - i : i - 3) - 1, 6 + i, top + 11 - (i < 3 ? 3 - i : i - 3) + 1,
                 0xFFFF60);
    }
  }
  return p;
}

}  // namespace

void WriteSampleDialogs(const fs::path& root) {
  const fs::path skin = root / "menu" / "skins" / "default";
  fs::create_directories(skin);

  Picture caret(7, 24, kKey);
  caret.Rect(1, 1, 3, 23, 0xFFFFFF);
  caret.Write(skin / "inputCursor.bmp");

  for (int n = 1; n <= 30; ++n) Emoticon(n).Write(skin / ("icon_expre_" + std::to_string(n) + ".bmp"));

  Box(false, true).Write(skin / "Btn_Check.bmp");
  Box(false, false).Write(skin / "Btn_UnCheck.bmp");
  Box(true, true).Write(skin / "Btn_Radio.bmp");
  Box(true, false).Write(skin / "Btn_UnRadio.bmp");

  Picture marker(40, 40, kKey);
  marker.Rect(0, 0, 40, 2, 0xFFE060);
  marker.Rect(0, 38, 40, 40, 0xFFE060);
  marker.Rect(0, 0, 2, 40, 0xFFE060);
  marker.Rect(38, 0, 40, 40, 0xFFE060);
  marker.Write(skin / "ElementChosed.bmp");

  Picture rail(106, 16, kKey);
  rail.Rect(0, 2, 106, 14, 0x604830);
  rail.Rect(2, 4, 104, 12, 0x201810);
  rail.Write(skin / "icon_rail3.bmp");
  Picture ball(14, 42, kKey);
  for (int row = 0; row < 3; ++row) ball.SmoothDisc(7, row * 14 + 7, 6.5, row == 0 ? 0xC0A070 : 0xF0D090);
  ball.Write(skin / "btn_Ball.bmp");
  const struct {
    const char* name;
    uint32_t colour;
  } gauges[] = {{"icon_HP3", 0xD03020}, {"icon_SP1", 0x2060D0}, {"icon_Exp3", 0xD0B020}};
  for (const auto& g : gauges) {
    Picture gauge(100, 10, g.colour);
    gauge.Rect(0, 0, 100, 2, g.colour | 0x404040);
    gauge.Write(skin / (std::string(g.name) + ".bmp"));
  }
}
