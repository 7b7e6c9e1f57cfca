#pragma once
// The social windows' sample parts: state-row buttons and window frames with a title band.
#include <algorithm>
#include <string>

#include "SampleCanvas.h"
#include "SampleLabel.h"

namespace sample_social {

using pictures_test::Rgb;
using Canvas = SampleRgbCanvas;

constexpr Rgb kKey{0, 255, 0};
constexpr Rgb kGold{230, 200, 130};
constexpr Rgb kInk{255, 250, 235};
constexpr Rgb kDark{24, 30, 44};
constexpr Rgb kPanel{38, 48, 70};

inline Rgb Shade(Rgb c, int row) {
  if (row == 1)
    return {uint8_t(std::min(255, c.r + 40)), uint8_t(std::min(255, c.g + 40)),
            uint8_t(std::min(255, c.b + 40))};
  if (row == 2) return {uint8_t(c.r * 2 / 3), uint8_t(c.g * 2 / 3), uint8_t(c.b * 2 / 3)};
  return c;
}

// Three state rows: normal, under the mouse, pressed (a chosen tab shows the pressed row).
inline Canvas Button(SampleLabel& l, int w, int h, Rgb base, const std::u32string& label) {
  Canvas c(w, h * 3, kKey);
  for (int row = 0; row < 3; ++row) {
    c.Fill(1, row * h + 1, w - 2, h - 2, Shade(base, row));
    c.Frame(0, row * h, w, h, row == 2 ? kInk : kGold);
    l.Centred(c, row == 2 ? 1 : 0, row * h + (row == 2 ? 1 : 0), w, h, 14, label, kInk);
  }
  return c;
}

// A window frame: dark body, gold border, a title band and an inset panel for the lists.
inline Canvas Frame(SampleLabel& l, int w, int h, const std::u32string& title, int panelTop,
                    int panelBottom) {
  Canvas c(w, h, kDark);
  c.Frame(0, 0, w, h, kGold);
  c.Frame(3, 3, w - 6, h - 6, Rgb{120, 100, 60});
  c.Fill(4, 4, w - 8, 28, Rgb{60, 50, 34});
  l.Draw(c, 16, 10, 16, title, kGold);
  c.Fill(26, panelTop, w - 52, panelBottom - panelTop, kPanel);
  c.Frame(26, panelTop, w - 52, panelBottom - panelTop, Rgb{90, 110, 140});
  return c;
}
}  // namespace sample_social
