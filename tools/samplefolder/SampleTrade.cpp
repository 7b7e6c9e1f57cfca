// The item trade window "Form_TradeItem" (473 × 353: two 5 × 5 grids, the name and money wells) and
// its buttons "btn_Agree", "btn_Trade_gray" and "btn_Trade" (72 × 25, three state rows).
#include <algorithm>
#include <cstdint>
#include <string>

#include "SampleCanvas.h"
#include "SampleLabel.h"
#include "SampleRegistry.h"

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kKey = 0x00FF00;
constexpr uint32_t kRim = 0xC8A860;
constexpr uint32_t kBody = 0x1C2430;
constexpr uint32_t kWell = 0x0C1018;
constexpr uint32_t kCell = 0x2A3444;
constexpr uint32_t kText = 0xF0D070;

SampleCanvas Button(SampleLabel& label, int w, int h, uint32_t base, const std::u32string& text,
                    uint32_t ink) {
  SampleCanvas c(w, h * 3, kKey);
  const auto shade = [base](int num, int den, int add) {
    uint32_t out = 0;
    for (int shift : {0, 8, 16}) {
      const int v = std::min(255, int(base >> shift & 0xFF) * num / den + add);
      out |= uint32_t(v) << shift;
    }
    return out;
  };
  const uint32_t rows[3] = {base, shade(1, 1, 40), shade(2, 3, 0)};
  for (int row = 0; row < 3; ++row) {
    c.Rect(1, row * h + 1, w - 1, row * h + h - 1, rows[row]);
    c.Frame(0, row * h, w, row * h + h, 0xE6D296);
    label.Centred(c, row == 2 ? 1 : 0, row * h + (row == 2 ? 1 : 0), w, h, 16, text, ink);
  }
  return c;
}

void Grid(SampleCanvas& c, int left) {
  c.Rect(left - 4, 84, left + 36 * 4 + 36, 88 + 36 * 5, kWell);
  for (int n = 0; n < 25; ++n) {
    const int x = left + 36 * (n % 5), y = 88 + 36 * (n / 5);
    c.Rect(x, y, x + 32, y + 32, kCell);
  }
}

SampleCanvas TradeWindow(SampleLabel& label) {
  constexpr int w = 473, h = 353;
  SampleCanvas c(w, h, kBody);
  c.Frame(0, 0, w, h, kRim);
  c.Frame(3, 3, w - 3, h - 3, kRim);
  label.Centred(c, 0, 8, w, 30, 16, U"交易", kText);
  for (int x : {57, 279}) c.Rect(x - 2, 58, x + 142, 80, kWell);
  Grid(c, 39);
  Grid(c, 261);
  for (auto [x, y] : {std::pair{78, 273}, {305, 273}, {78, 308}}) c.Rect(x - 2, y - 2, x + 99, y + 20, kWell);
  label.Centred(c, 8, 271, 68, 22, 12, U"對方金錢", kText);
  label.Centred(c, 235, 271, 68, 22, 12, U"交易金錢", kText);
  label.Centred(c, 8, 306, 68, 22, 12, U"身上金錢", kText);
  return c;
}

}  // namespace

KV9_SAMPLE_WRITER(Trade) {
  const fs::path skin = root / "menu" / "skins" / "default";
  fs::create_directories(skin);
  SampleLabel label(fontPath);
  TradeWindow(label).Write(skin / "Form_TradeItem.bmp");
  Button(label, 72, 25, 0x286E46, U"同意", 0xFFFAEB).Write(skin / "btn_Agree.bmp");
  Button(label, 72, 25, 0x404040, U"交易", 0x909090).Write(skin / "btn_Trade_gray.bmp");
  Button(label, 72, 25, 0x785028, U"交易", 0xFFFAEB).Write(skin / "btn_Trade.bmp");
}
