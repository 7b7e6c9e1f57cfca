#pragma once
// A button picture of three state rows (up, hover lighter, pressed darker and one pixel down) with
// a gold frame and a centred label, on the green colour key.
#include <algorithm>
#include <string>

#include "SampleCanvas.h"
#include "SampleLabel.h"

inline SampleRgbCanvas StateButton(SampleLabel& l, int w, int h, pictures_test::Rgb base, const std::u32string& label) {
  SampleRgbCanvas c(w, h * 3, {0, 255, 0});
  for (int row = 0; row < 3; ++row) {
    const int lift = row == 1 ? 40 : row == 2 ? -30 : 0;
    const pictures_test::Rgb shade{uint8_t(std::clamp(base.r + lift, 0, 255)),
                                   uint8_t(std::clamp(base.g + lift, 0, 255)),
                                   uint8_t(std::clamp(base.b + lift, 0, 255))};
    c.Fill(1, row * h + 1, w - 2, h - 2, shade);
    c.Frame(0, row * h, w, h, {230, 200, 130});
    l.Centred(c, row == 2 ? 1 : 0, row * h + (row == 2 ? 1 : 0), w, h, 14, label, {255, 250, 235});
  }
  return c;
}
