// The item trade window "Form_TradeItem" (473 × 353: two 5 × 5 grids, the name and money wells) and
// its buttons "btn_Agree", "btn_Trade_gray" and "btn_Trade" (72 × 25, three state rows); the
// official-silver market "Form_CreditTrade", the auction house "Form_Auction" with its put-up dialog
// "Form_AuctionSale", their buttons, the bulb "Icon_AuctionBulb" and the rules txt\Auction.txt.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "SampleCanvas.h"
#include "SampleLabel.h"
#include "SampleRegistry.h"
#include "platform/AnsiText.h"

namespace {

namespace fs = std::filesystem;

// Draws the pictures for the item trade, general trade, market and auction windows and writes them
// as .bmp files under the default skin folder, plus one text file of auction rules. The writer at
// the end drives everything: it creates the folders, makes one SampleLabel and passes it to each
// builder that draws text. Each window builder fills a canvas with the body colour, then paints
// wells, cells and captions over it, so later calls cover earlier ones. Positions are fixed pixel
// values, so moving a well means moving its caption by hand.
constexpr uint32_t kKey = 0x00FF00;
constexpr uint32_t kRim = 0xC8A860;
constexpr uint32_t kBody = 0x1C2430;
constexpr uint32_t kWell = 0x0C1018;
constexpr uint32_t kCell = 0x2A3444;
constexpr uint32_t kText = 0xF0D070;

// Stacks three versions of one button in a single picture, h pixels apart: the base colour, a
// lighter one and a darker one. A 72 × 25 button therefore gives a 72 × 75 picture.
SampleCanvas Button(SampleLabel& label, int w, int h, uint32_t base, const std::u32string& text,
                    uint32_t ink) {
  SampleCanvas c(w, h * 3, kKey);
  // Works on each 8-bit channel separately and caps it at 255, so a bright channel can't carry
  // into its neighbour. It multiplies before dividing, because 2 / 3 alone would be 0 in integers.
  const auto shade = [base](int num, int den, int add) {
    uint32_t out = 0;
    for (int shift : {0, 8, 16}) {
      const int v = std::min(255, int(base >> shift & 0xFF) * num / den + add);
      out |= uint32_t(v) << shift;
    }
    return out;
  };
  // For base 0x286E46 the second row becomes 0x50966E (each channel plus 40) and the third
  // 0x1A492E (two thirds, rounded down).
  const uint32_t rows[3] = {base, shade(1, 1, 40), shade(2, 3, 0)};
  for (int row = 0; row < 3; ++row) {
    c.Rect(1, row * h + 1, w - 1, row * h + h - 1, rows[row]);
    c.Frame(0, row * h, w, row * h + h, 0xE6D296);
    // The third row's text moves one pixel right and down, so that the darker button looks pushed
    // in.
    label.Centred(c, row == 2 ? 1 : 0, row * h + (row == 2 ? 1 : 0), w, h, 16, text, ink);
  }
  return c;
}

void Grid(SampleCanvas& c, int left) {
  // The last cell ends at left + 176, so ending the well at left + 180 leaves the same 4 pixels of
  // margin as on the left. Vertically it runs from 84 to 268 around cells from 88 to 264.
  c.Rect(left - 4, 84, left + 36 * 4 + 36, 88 + 36 * 5, kWell);
  for (int n = 0; n < 25; ++n) {
    // Cells run row by row: n = 7 is column 2, row 1, which lies at (left + 72, 124).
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
  // The first entry must spell out std::pair, since the list's element type is deduced from it;
  // the plain braces after it convert to that type.
  for (auto [x, y] : {std::pair{78, 273}, {305, 273}, {78, 308}}) c.Rect(x - 2, y - 2, x + 99, y + 20, kWell);
  label.Centred(c, 8, 271, 68, 22, 12, U"對方金錢", kText);
  label.Centred(c, 235, 271, 68, 22, 12, U"交易金錢", kText);
  label.Centred(c, 8, 306, 68, 22, 12, U"身上金錢", kText);
  return c;
}

// Takes the position and size of the inner area and paints 2 pixels more on each side, so a 82 ×
// 20 well covers 86 × 24.
void Well(SampleCanvas& c, int x, int y, int w, int h) {
  c.Rect(x - 2, y - 2, x + w + 2, y + h + 2, kWell);
}

SampleCanvas Framed(SampleLabel& label, int w, int h, const std::u32string& title) {
  SampleCanvas c(w, h, kBody);
  c.Frame(0, 0, w, h, kRim);
  c.Frame(3, 3, w - 3, h - 3, kRim);
  label.Centred(c, 0, 8, w, 30, 16, title, kText);
  return c;
}

SampleCanvas MarketWindow(SampleLabel& label) {
  SampleCanvas c = Framed(label, 563, 456, U"官銀交易");
  label.Centred(c, 30, 62, 70, 24, 12, U"官銀", kText);
  Well(c, 102, 64, 82, 20);
  label.Centred(c, 35, 92, 143, 20, 12, U"販售數量", kText);
  Well(c, 35, 115, 143, 20);
  label.Centred(c, 30, 143, 56, 22, 12, U"售價", kText);
  c.Rect(42, 195, 232, 315, kWell);  // the window's own terms panel lies here
  label.Centred(c, 30, 358, 78, 24, 12, U"獲利", kText);
  Well(c, 110, 360, 82, 20);
  label.Centred(c, 30, 409, 80, 24, 12, U"金錢", kText);
  Well(c, 112, 411, 82, 20);
  c.Rect(242, 56, 532, 80, kWell);
  c.Rect(242, 86, 532, 366, kWell);
  for (int row = 1; row < 10; ++row) c.Rect(246, 86 + 28 * row, 528, 87 + 28 * row, kCell);
  c.Rect(348, 368, 434, 397, kWell);
  return c;
}

// Partner on the left, own side on the right: the equipment U, the skill row and the money wells.
SampleCanvas GeneralTradeWindow(SampleLabel& label) {
  SampleCanvas c = Framed(label, 559, 552, U"武將交易");
  for (int side : {0, 260}) {
    Well(c, 81 + side, 62, 140, 18);
    const int at[13][2] = {{291, 93},  {291, 137}, {291, 181}, {291, 225}, {291, 269}, {343, 269}, {395, 269},
                           {447, 269}, {499, 269}, {499, 225}, {499, 181}, {499, 137}, {499, 93}};
    for (const auto& p : at) {
      // The table holds the right side's coordinates, so 260 comes off before the side is added:
      // 291 gives 31 on the left and 291 on the right.
      const int x = p[0] - 260 + side;
      c.Rect(x, p[1], x + 32, p[1] + 32, kCell);
    }
    for (int i = 1; i <= 7; ++i) {
      const int x = -9 + 36 * i + side;
      c.Rect(x, 313, x + 32, 345, kCell);
    }
    c.Rect(28 + side, 350, 250 + side, 460, kWell);
  }
  for (auto [x, y] : {std::pair{78, 471}, {338, 471}, {80, 509}}) Well(c, x, y, 100, 18);
  return c;
}

// Own side above, the partner's below: equipment U, skill row, money well and the 5 × 5 item grid.
SampleCanvas PlusTradeWindow(SampleLabel& label) {
  SampleCanvas c = Framed(label, 800, 550, U"交易");
  const int at[13][2] = {{31, 59},   {31, 103},  {31, 147},  {31, 191},  {31, 235},  {83, 235}, {135, 235},
                         {187, 235}, {239, 235}, {239, 191}, {239, 147}, {239, 103}, {239, 59}};
  // Both halves share one layout, the lower one shifted by 223 pixels. The upper half's lowest
  // well ends at 270 and the lower half's first cells start at 282, so a taller upper part would
  // soon overlap.
  for (int drop : {0, 223}) {
    for (const auto& p : at) c.Rect(p[0], p[1] + drop, p[0] + 32, p[1] + drop + 32, kCell);
    for (int i = 1; i <= 7; ++i) c.Rect(250 + 36 * i, 89 + drop, 282 + 36 * i, 121 + drop, kCell);
    Well(c, 340, 60 + drop, 140, 18);
    Well(c, 321, 247 + drop, 105, 18);
    c.Rect(300, 126 + drop, 540, 270 + drop, kWell);
    for (int n = 0; n < 25; ++n) {
      const int x = 573 + 36 * (n % 5), y = 74 + drop + 36 * (n / 5);
      c.Rect(x, y, x + 32, y + 32, kCell);
    }
  }
  Well(c, 63, 508, 105, 18);
  return c;
}

SampleCanvas AuctionWindow(SampleLabel& label) {
  SampleCanvas c = Framed(label, 800, 550, U"拍賣場");
  c.Rect(26, 72, 200, 452, kWell);
  for (int i = 0; i < 7; ++i) {
    // A pitch of 59 with panels 57 high leaves a 2-pixel gap; the seventh panel ends at y 491,
    // above the captions at 509.
    const int y = 80 + 59 * i;
    c.Rect(209, y, 776, y + 57, kWell);
    c.Frame(209, y, 776, y + 57, kCell);
    c.Rect(212, y + 12, 244, y + 44, kCell);
  }
  label.Centred(c, 26, 464, 76, 24, 12, U"獲利", kText);
  Well(c, 102, 466, 82, 20);
  label.Centred(c, 180, 509, 60, 22, 12, U"金錢", kText);
  label.Centred(c, 380, 509, 60, 22, 12, U"官銀", kText);
  return c;
}

SampleCanvas AuctionSaleWindow(SampleLabel& label) {
  SampleCanvas c = Framed(label, 401, 319, U"物品上架");
  for (int n = 0; n < 25; ++n) {
    const int x = 200 + 36 * (n % 5), y = 79 + 36 * (n / 5);
    // These cells are 33 pixels wide, not 32 as in the other grids, on the same pitch of 36.
    c.Rect(x, y, x + 33, y + 33, kCell);
  }
  c.Rect(87, 84, 127, 124, kWell);
  label.Centred(c, 30, 160, 50, 20, 12, U"手續費", kText);
  label.Centred(c, 30, 185, 140, 20, 12, U"起標價格", kText);
  return c;
}

// Two states stacked: lit in rows 0..18, dark in rows 19..37.
SampleCanvas Bulb() {
  SampleCanvas c(20, 38, kKey);
  c.Disc(10, 9, 7, 0xFFE060);
  c.Disc(10, 28, 7, 0x504830);
  return c;
}

// Converts each UTF-8 line to the ANSI code page and replaces the old file. Binary mode keeps the
// explicit "\r\n" from being expanded again on Windows.
void WriteRules(const fs::path& path) {
  std::string text;
  for (const char* line :
       {"拍賣規則", "一、每人同時只能拍賣一件物品。", "二、上架需付起標價格千分之五的手續費，至少1金。",
        "三、出價須高於目前價金加上最低加價。", "四、結標後所得存入獲利，請按獲利按鈕領出。"})
    text += platform::Utf8ToAnsi(line) + "\r\n";
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace

// The body relies on root and fontPath being supplied by the macro. The skin folder has to exist
// before the first Write.
KV9_SAMPLE_WRITER(Trade) {
  const fs::path skin = root / "menu" / "skins" / "default";
  fs::create_directories(skin);
  SampleLabel label(fontPath);
  TradeWindow(label).Write(skin / "Form_TradeItem.bmp");
  Button(label, 72, 25, 0x286E46, U"同意", 0xFFFAEB).Write(skin / "btn_Agree.bmp");
  Button(label, 72, 25, 0x404040, U"交易", 0x909090).Write(skin / "btn_Trade_gray.bmp");
  Button(label, 72, 25, 0x785028, U"交易", 0xFFFAEB).Write(skin / "btn_Trade.bmp");

  GeneralTradeWindow(label).Write(skin / "Form_TradeFnpc.bmp");
  PlusTradeWindow(label).Write(skin / "Form_TradeFnpcNew.bmp");
  // The general arrows ("FNPCArrowLeft", "FNPCArrowRight") are the equipment window's writer's.
  SampleCanvas soul(32, 96, kKey);  // the fight-soul icon's three button rows
  // A radius of 13 around the middle of each 32-pixel row keeps the discs inside their own row.
  for (int row = 0; row < 3; ++row) {
    soul.Disc(16, 32 * row + 16, 13, 0x8040C0);
    soul.Disc(16, 32 * row + 16, 7, 0xE0A0FF);
  }
  soul.Write(skin / "Icon_BattleSoul.bmp");
  SampleCanvas lock(14, 13, kKey);
  lock.Rect(2, 6, 12, 13, 0xC0A040);
  // The shackle's frame reaches down to y 7, overlapping the lock's body, which starts at 6, so
  // the two parts join.
  lock.Frame(4, 1, 10, 7, 0xC0A040);
  lock.Write(skin / "Icon_BLock.bmp");
  MarketWindow(label).Write(skin / "Form_CreditTrade.bmp");
  AuctionWindow(label).Write(skin / "Form_Auction.bmp");
  AuctionSaleWindow(label).Write(skin / "Form_AuctionSale.bmp");
  Bulb().Write(skin / "Icon_AuctionBulb.bmp");
  // Each name becomes the file's stem exactly as written, with its mixed "btn_" and "Btn_"
  // spelling, which matters on case-sensitive file systems.
  const struct {
    const char* name;
    int w, h;
    uint32_t base;
    const char32_t* text;
  } buttons[] = {
      {"btn_TradeSale", 72, 25, 0x286E46, U"販售"}, {"btn_StopSale", 72, 25, 0x783028, U"停售"},
      {"Btn_Clear", 72, 25, 0x505050, U"清除"},     {"btn_TradeProfit", 38, 38, 0x786428, U"領"},
      {"Btn_Buy_B", 72, 25, 0x285078, U"購買"},     {"btn_system1", 72, 25, 0x405060, U"說明"},
      {"Tab_Auction", 76, 29, 0x604020, U"拍賣"},   {"Btn_BidPrice", 46, 25, 0x285078, U"出價"},
      {"Btn_AddPrice", 46, 25, 0x286E46, U"加價"},  {"Btn_AuctionSale", 72, 25, 0x286E46, U"上架"},
      {"Btn_Doc_B", 72, 25, 0x405060, U"說明"},
  };
  for (const auto& b : buttons)
    Button(label, b.w, b.h, b.base, b.text, 0xFFFAEB).Write(skin / (std::string(b.name) + ".bmp"));
  SampleCanvas money(138, 22, kWell);
  money.Frame(0, 0, 138, 22, kCell);
  money.Write(skin / "Icon_MoneyLabel.bmp");
  // The rules go outside the skin tree, so this folder needs its own creation step before the file
  // is opened.
  fs::create_directories(root / "txt");
  WriteRules(root / "txt" / "Auction.txt");
}
