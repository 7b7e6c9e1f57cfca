// The item pictures of the sample folder, in menu\skins\default\ (pure green is transparent):
//   1000, 2001..2005    item icons (1000 is the fallback; the sample item table names 2001..2005)
//   Icon_break0/1       the broken and worn durability marks
//   icon_WeaponLvCase_G/B/P/O   weapon-level frames of 36 x 36 around the icon cell
//   GdMoney1..5         money piles on the ground, larger with the amount
//   blink               the ground sparkle: eleven 32 x 32 cells one above the other
//   icon_VenderLogo1/2  stall signs
//   panel13-2, btn_ok_B, btn_Cancel, Arrow_up1, Arrow_dw1   the quantity dialog
#include "SampleItems.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "SampleCanvas.h"

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kKey = 0x00FF00;

struct Canvas : SampleCanvas {
  Canvas(int w, int h, uint32_t fill = kKey) : SampleCanvas(w, h, fill) {}
};

// A dark icon cell with a rim, the look every item icon starts from.
Canvas Cell(uint32_t rim) {
  Canvas c(32, 32, 0x1A1C22);
  c.Frame(0, 0, 32, 32, rim);
  return c;
}

void Items(const fs::path& skin) {
  Canvas bag = Cell(0x6A5A40);  // 1000: a tied bag
  bag.Disc(16, 19, 9, 0x8A6A40);
  bag.Rect(13, 7, 19, 11, 0x6A4A28);
  bag.Write(skin / "1000.bmp");

  Canvas sword = Cell(0x8090A0);  // 2001: wooden sword
  sword.Line(8, 24, 24, 8, 3, 0xC89858);
  sword.Line(6, 20, 12, 26, 2, 0x705030);
  sword.Write(skin / "2001.bmp");

  Canvas scroll = Cell(0x8090A0);  // 2002: bamboo slips
  for (int x = 8; x < 25; x += 4) scroll.Rect(x, 7, x + 3, 25, 0x9CB058);
  scroll.Rect(7, 11, 26, 12, 0x504020);
  scroll.Rect(7, 20, 26, 21, 0x504020);
  scroll.Write(skin / "2002.bmp");

  Canvas cloth = Cell(0x8090A0);  // 2003: a cloth robe
  cloth.Rect(10, 8, 22, 26, 0x4060A0);
  cloth.Rect(5, 9, 27, 14, 0x4060A0);
  cloth.Line(16, 8, 16, 25, 1, 0x203050);
  cloth.Write(skin / "2003.bmp");

  Canvas potion = Cell(0x8090A0);  // 2004: a red potion
  potion.Disc(16, 19, 8, 0xC03030);
  potion.Rect(14, 6, 18, 12, 0xD0D0D0);
  potion.Write(skin / "2004.bmp");

  Canvas bun = Cell(0x8090A0);  // 2005: a steamed bun
  bun.Disc(16, 18, 9, 0xF0E8D0);
  bun.Line(12, 14, 20, 14, 1, 0xC0B090);
  bun.Write(skin / "2005.bmp");
}

void Marks(const fs::path& skin) {
  Canvas broken(12, 12);  // a red cross
  broken.Line(0, 0, 10, 10, 2, 0xE02020);
  broken.Line(10, 0, 0, 10, 2, 0xE02020);
  broken.Write(skin / "Icon_break0.bmp");
  Canvas worn(12, 12);  // a yellow warning triangle
  for (int y = 0; y < 11; ++y) worn.Rect(5 - y / 2, y, 6 + y / 2 + 1, y + 1, 0xF0C020);
  worn.Rect(5, 3, 7, 7, 0x302000);
  worn.Rect(5, 8, 7, 10, 0x302000);
  worn.Write(skin / "Icon_break1.bmp");

  const struct {
    const char* name;
    uint32_t colour;
  } frames[] = {{"icon_WeaponLvCase_G", 0x40D040},
                {"icon_WeaponLvCase_B", 0x4080F0},
                {"icon_WeaponLvCase_P", 0xB050E0},
                {"icon_WeaponLvCase_O", 0xF09030}};
  for (const auto& f : frames) {
    Canvas frame(36, 36);
    frame.Frame(0, 0, 36, 36, f.colour);
    frame.Frame(1, 1, 35, 35, f.colour);
    frame.Write(skin / (std::string(f.name) + ".bmp"));
  }
}

void Ground(const fs::path& skin) {
  for (int i = 1; i <= 5; ++i) {  // a pile of coins, one more layer per step
    Canvas pile(32, 32);
    for (int layer = 0; layer < i + 1; ++layer) {
      const int y = 26 - layer * 4;
      pile.Rect(8 - layer, y, 24 + layer, y + 4, layer % 2 ? 0xE0B030 : 0xC09020);
      pile.Rect(8 - layer, y, 24 + layer, y + 1, 0xF8E080);
    }
    pile.Write(skin / ("GdMoney" + std::to_string(i) + ".bmp"));
  }
  Canvas blink(32, 32 * 11, 0x000000);  // added to the ground: black adds nothing
  for (int cell = 0; cell < 11; ++cell) {
    const int r = cell <= 5 ? cell * 2 : (10 - cell) * 2;
    const int cy = cell * 32 + 16;
    blink.Line(16 - r, cy, 16 + r, cy, 1, 0xFFFFC0);
    blink.Line(16, cy - r, 16, cy + r, 1, 0xFFFFC0);
    blink.Disc(16, cy, r / 3, 0xFFFFFF);
  }
  blink.Write(skin / "blink.bmp");
  const uint32_t boards[] = {0xA07040, 0x506090};
  for (int i = 0; i < 2; ++i) {
    Canvas sign(64, 40);
    sign.Rect(4, 2, 60, 26, boards[i]);
    sign.Frame(4, 2, 60, 26, 0xF0E0B0);
    sign.Rect(30, 26, 34, 40, 0x604020);
    sign.Write(skin / ("icon_VenderLogo" + std::to_string(i + 1) + ".bmp"));
  }
}

// A button of three state rows; Mark draws its symbol on each row.
template <class Mark>
void Button(const fs::path& path, int w, int h, const uint32_t (&bodies)[3], Mark mark) {
  Canvas c(w, h * 3, 0);
  for (int row = 0; row < 3; ++row) {
    c.Rect(0, row * h, w, row * h + h, bodies[row]);
    c.Frame(0, row * h, w, row * h + h, 0xE8D8A0);
    mark(c, row * h);
  }
  c.Write(path);
}

void Dialog(const fs::path& skin) {
  Canvas panel(126, 126, 0x202830);
  panel.Frame(0, 0, 126, 126, 0xC8A860);
  panel.Frame(3, 3, 123, 123, 0x807050);
  panel.Write(skin / "panel13-2.bmp");
  Button(skin / "btn_ok_B.bmp", 72, 25, {0x405030, 0x607040, 0x203010}, [](Canvas& c, int top) {
    c.Line(28, top + 12, 33, top + 17, 2, 0xF0F0F0);
    c.Line(33, top + 17, 43, top + 6, 2, 0xF0F0F0);
  });
  Button(skin / "btn_Cancel.bmp", 72, 25, {0x503030, 0x704040, 0x301010}, [](Canvas& c, int top) {
    c.Line(30, top + 7, 40, top + 17, 2, 0xF0F0F0);
    c.Line(40, top + 7, 30, top + 17, 2, 0xF0F0F0);
  });
  const auto arrow = [](bool up) {
    return [up](Canvas& c, int top) {
      for (int i = 0; i < 4; ++i) {
        const int y = top + (up ? 3 + i : 8 - i);
        c.Rect(5 - i, y, 6 + i, y + 1, 0xF0E0B0);
      }
    };
  };
  Button(skin / "Arrow_up1.bmp", 11, 12, {0x504030, 0x706040, 0x302010}, arrow(true));
  Button(skin / "Arrow_dw1.bmp", 11, 12, {0x504030, 0x706040, 0x302010}, arrow(false));
}

}  // namespace

void WriteSampleItems(const fs::path& root) {
  const fs::path skin = root / "menu" / "skins" / "default";
  fs::create_directories(skin);
  Items(skin);
  Marks(skin);
  Ground(skin);
  Dialog(skin);
}
