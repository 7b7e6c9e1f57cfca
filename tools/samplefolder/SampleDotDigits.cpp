/*
 * Draws digits as square dots: each glyph is one string of marks, the two lookups hand these out,
 * and DrawDotDigits picks a grid by cell size and calls Plot for each pixel of a set dot.
 */
#include "SampleDotDigits.h"

#include <algorithm>

namespace {

constexpr const char* kDigits[10] = {
    " ### #   ##  ### # ###  ##   # ### ", "  #   ##    #    #    #    #   ### ",
    " ### #   #    #   #   #   #   #####", "#####   #   #     #     ##   # ### ",
    "   #   ##  # # #  # #####   #    # ", "######    ####     #    ##   # ### ",
    "  ##  #   #    #### #   ##   # ### ", "#####    #   #   #   #    #    #   ",
    " ### #   ##   # ### #   ##   # ### ", " ### #   ##   # ####    #   #  ##  ",
};

constexpr const char* kSmallDigits[10] = {
    "#### ## ## ####", " # ##  #  # ###", "###  #####  ###", "###  ####  ####", "# ## ####  #  #",
    "####  ###  ####", "####  #### ####", "###  #  #  #  #", "#### ##### ####", "#### ####  ####",
};

constexpr int kMinDot = 2;

}  // namespace

const char* DotDigit(int Digit) {
  return Digit >= 0 && Digit <= 9 ? kDigits[Digit] : nullptr;
}

const char* SmallDotDigit(int Digit) {
  return Digit >= 0 && Digit <= 9 ? kSmallDigits[Digit] : nullptr;
}

void DrawDotDigits(const std::function<void(int x, int y)>& Plot, int Step, int W, int H) {
  // The larger grid where its dots fit with a pixel to spare on each side.
  const bool large = std::min((W - 2) / 5, H / 7) >= kMinDot;
  // A 12 x 14 cell gets 5 x 7; at 11 wide, 9 / 5 gives 1, so 3 x 5.
  const int cols = large ? 5 : 3, rows = large ? 7 : 5;
  // The minimum wins over fitting: in cells under 6 x 10, Plot also receives pixels outside the
  // cell.
  const int dot = std::max(kMinDot, std::min((W - 2) / cols, H / rows));
  const int left = (W - cols * dot) / 2, top = (H - rows * dot) / 2;
  for (int d = 0; d < 10; ++d) {
    const char* dots = large ? DotDigit(d) : SmallDotDigit(d);
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c) {
        // Strings have no row breaks, so cols must match the table chosen above.
        if (dots[r * cols + c] != '#') continue;
        for (int y = 0; y < dot; ++y)
          for (int x = 0; x < dot; ++x) Plot(Step * d + left + c * dot + x, top + r * dot + y);
      }
  }
}
