// The periphery widgets' pictures: the hint window frame "Form_A03" and its "MissionHint" sign, the
// "btn_Go" and "btn_Close" buttons (three state rows), the small close button "btn_close_s", the
// scroll bar "rail_H6", "bar_H6", "btn_Bar1" and "btn_Bar2", the star base "firebase" and the light
// strips "L10001", "L11001", "L11002", "L11003" (ten 16 x 16 frames each), the general's grade
// lights "LGold", "LSilver", "LCopper", "LBlueFire" and star badge "icon_Star_1", the skin chooser's
// "icon_Skin", "panel10" and "form_module". The jade skin (menu\Skins\jade\, with its second folder
// menu\Skins2\jade\) repaints the frames and buttons in green.
#include "SamplePeriphery.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Rgb {
  uint8_t r, g, b;
};
constexpr Rgb kKey{0, 255, 0};  // pure green: transparent

Rgb Mix(Rgb a, Rgb b, double t) {
  auto m = [t](uint8_t x, uint8_t y) { return uint8_t(std::lround(x + (y - x) * t)); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

void Put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out += char(v >> (8 * i));
}

void WriteBmp(const fs::path& path, int w, int h, const std::function<Rgb(int, int)>& colour) {
  const int row = (w * 3 + 3) & ~3;
  std::string out = "BM";
  Put32(out, uint32_t(54 + row * h));
  Put32(out, 0);
  Put32(out, 54);
  Put32(out, 40);
  Put32(out, uint32_t(w));
  Put32(out, uint32_t(h));
  out += std::string("\x01\x00\x18\x00", 4);  // one plane, 24 bits
  for (int i = 0; i < 6; ++i) Put32(out, 0);
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) {
      const Rgb p = colour(x, y);
      out += char(p.b);
      out += char(p.g);
      out += char(p.r);
    }
    out.append(size_t(row - w * 3), '\0');
  }
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << out;
}

// The colours of one skin.
struct Palette {
  Rgb dark, light, edge, accent;
};
const Palette kDefault{{34, 30, 44}, {70, 60, 88}, {214, 176, 96}, {236, 120, 48}};
const Palette kJade{{18, 44, 36}, {40, 92, 72}, {150, 220, 170}, {60, 200, 140}};

// A frame: a rounded 3-px edge around a vertical gradient, with a title band of the given height.
// With a flat body the gradient stays in the bottom rows, so that a window cut from the picture as
// nine parts tiles its middle without seams.
std::function<Rgb(int, int)> Frame(int w, int h, const Palette& p, int band, bool flatBody = false) {
  return [=](int x, int y) {
    const int d = std::min(std::min(x, y), std::min(w - 1 - x, h - 1 - y));
    const bool corner = (x < 3 || x > w - 4) && (y < 3 || y > h - 4) && d == 0;
    if (corner) return kKey;
    if (d < 3) return d == 1 ? p.edge : Mix(p.edge, p.dark, 0.5);
    if (y < band) return Mix(p.light, p.accent, 0.25);
    if (flatBody) return Mix(p.light, p.dark, std::max(0.5, 0.5 + (y - (h - 40)) / 80.0));
    return Mix(p.light, p.dark, double(y) / h);
  };
}

// A button of three state rows (normal, hover, pressed) with a mark drawn by shape(x, y).
std::function<Rgb(int, int)> Button(int w, int h, const Palette& p,
                                    const std::function<bool(int, int)>& shape) {
  return [=](int x, int y) {
    const int state = y / h, ry = y % h;
    const int d = std::min(std::min(x, ry), std::min(w - 1 - x, h - 1 - ry));
    if (d == 0) return Mix(p.edge, p.dark, 0.3);
    if (shape(x, ry)) return state == 2 ? p.accent : Rgb{250, 244, 220};
    const Rgb face = Mix(p.light, p.edge, state == 1 ? 0.45 : 0.2);
    return Mix(face, p.dark, double(ry) / h * 0.6);
  };
}

bool CrossAt(int x, int y, int cx, int cy, int r) {
  const int dx = x - cx, dy = y - cy;
  return std::abs(dx) <= r && std::abs(dy) <= r && (std::abs(dx - dy) <= 1 || std::abs(dx + dy) <= 1);
}

// A star of five points at the centre of a size x size cell, radius r.
bool InStar(double x, double y, double size, double r) {
  const double dx = x - size / 2, dy = y - size / 2;
  const double angle = std::atan2(dy, dx), dist = std::hypot(dx, dy);
  const double spike = std::cos(5 * (angle + M_PI / 2)) * 0.5 + 0.5;  // 1 at each point
  return dist <= r * (0.45 + 0.55 * spike);
}

// Ten frames of a sparkling star (16 x 16 each, stacked), brightest in the middle frames.
void WriteLightStrip(const fs::path& folder, const std::string& name, Rgb core) {
  WriteBmp(folder / (name + ".bmp"), 16, 160, [core](int x, int y) {
    const int frame = y / 16, fy = y % 16;
    const double r = 4.5 + 2.5 * std::sin(M_PI * frame / 9.0);
    if (!InStar(x + 0.5, fy + 0.5, 16, r)) return kKey;
    const double glow = std::hypot(x + 0.5 - 8, fy + 0.5 - 8) / r;
    return Mix(Rgb{255, 255, 240}, core, std::min(1.0, glow));
  });
}

// Seven frames of a glowing ring (24 x 24 each, stacked) for a general's quality grade.
void WriteGradeLight(const fs::path& folder, const std::string& name, Rgb core) {
  WriteBmp(folder / (name + ".bmp"), 24, 168, [core](int x, int y) {
    const int frame = y / 24, fy = y % 24;
    const double d = std::hypot(x + 0.5 - 12, fy + 0.5 - 12);
    const double ring = 7 + std::sin(M_PI * frame / 6.0);
    const double edge = std::abs(d - ring);
    if (edge > 3) return kKey;
    return Mix(Rgb{255, 255, 235}, core, std::min(1.0, edge / 2.5));
  });
}

void WriteSkinPictures(const fs::path& folder, const Palette& p) {
  WriteBmp(folder / "Form_A03.bmp", 278, 300, Frame(278, 300, p, 50));
  WriteBmp(folder / "form_module.bmp", 242, 242, Frame(242, 242, p, 40, true));
  WriteBmp(folder / "panel10.bmp", 50, 50, [p](int x, int y) {
    const int d = std::min(std::min(x, y), std::min(49 - x, 49 - y));
    return d == 0 ? p.edge : Mix(p.dark, Rgb{0, 0, 0}, 0.35);
  });
  WriteBmp(folder / "btn_Close.bmp", 72, 75,
           Button(72, 25, p, [](int x, int y) { return CrossAt(x, y, 36, 12, 5); }));
  WriteBmp(folder / "btn_close_s.bmp", 20, 60,
           Button(20, 20, p, [](int x, int y) { return CrossAt(x, y, 9, 9, 4); }));
}

}  // namespace

void WriteSamplePeriphery(const fs::path& root) {
  const fs::path base = root / "menu" / "skins" / "default";
  WriteSkinPictures(base, kDefault);
  WriteSkinPictures(root / "menu" / "skins" / "jade", kJade);
  // The second folder of the jade skin: its small close button.
  WriteBmp(root / "menu" / "skins2" / "jade" / "btn_close_s.bmp", 20, 60,
           Button(20, 20, kJade, [](int x, int y) { return CrossAt(x, y, 9, 9, 4); }));

  WriteBmp(base / "btn_Go.bmp", 72, 75, Button(72, 25, kDefault, [](int x, int y) {
             return y >= 7 && y <= 17 && x >= 28 && x <= 44 && x - 28 <= 2 * (y <= 12 ? y - 7 : 17 - y) + 6;
           }));
  WriteBmp(base / "MissionHint.bmp", 40, 40, [](int x, int y) {
    const double d = std::hypot(x - 19.5, y - 19.5);
    if (d > 19) return kKey;
    const bool mark = (x >= 17 && x <= 22 && y >= 7 && y <= 25) || (x >= 17 && x <= 22 && y >= 29 && y <= 33);
    return mark ? Rgb{255, 255, 255} : (d > 16 ? Rgb{150, 60, 20} : Rgb{236, 120, 48});
  });
  WriteBmp(base / "rail_H6.bmp", 13, 101, [](int x, int) {
    return x == 0 || x == 12 ? Rgb{90, 80, 110} : Rgb{30, 26, 40};
  });
  WriteBmp(base / "bar_H6.bmp", 39, 101, [](int x, int y) {
    const int cell = x / 13, cx = x % 13;
    if (cx == 0 || cx == 12 || y == 0 || y == 100) return Rgb{120, 100, 60};
    return Mix(Rgb{200, 170, 100}, Rgb{255, 220, 140}, cell / 2.0);
  });
  WriteBmp(base / "btn_Bar1.bmp", 13, 39, Button(13, 13, kDefault, [](int x, int y) {
             return y >= 4 && y <= 8 && std::abs(x - 6) <= 8 - y;
           }));
  WriteBmp(base / "btn_Bar2.bmp", 13, 39, Button(13, 13, kDefault, [](int x, int y) {
             return y >= 4 && y <= 8 && std::abs(x - 6) <= y - 4;
           }));
  WriteBmp(base / "firebase.bmp", 16, 16, [](int x, int y) {
    return InStar(x + 0.5, y + 0.5, 16, 7) ? Rgb{70, 60, 50} : kKey;
  });
  WriteLightStrip(base, "L10001", {255, 210, 60});
  WriteLightStrip(base, "L11001", {120, 200, 255});
  WriteLightStrip(base, "L11002", {220, 120, 255});
  WriteLightStrip(base, "L11003", {255, 80, 60});
  WriteGradeLight(base, "LGold", {240, 190, 40});
  WriteGradeLight(base, "LSilver", {200, 210, 225});
  WriteGradeLight(base, "LCopper", {200, 110, 60});
  WriteGradeLight(base, "LBlueFire", {60, 140, 255});
  WriteBmp(base / "icon_Star_1.bmp", 24, 24, [](int x, int y) {
    return InStar(x + 0.5, y + 0.5, 24, 11) ? Rgb{250, 200, 60} : kKey;
  });
  WriteBmp(base / "icon_Skin.bmp", 24, 24, [](int x, int y) {
    const double d = std::hypot(x - 11.5, y - 11.5);
    if (d > 11) return kKey;
    const double angle = std::atan2(y - 11.5, x - 11.5);
    const int sector = int((angle + M_PI) / (2 * M_PI) * 4) % 4;
    const Rgb colours[] = {{230, 80, 70}, {80, 190, 110}, {70, 130, 230}, {240, 200, 70}};
    return d > 9.5 ? Rgb{40, 30, 20} : colours[sector];
  });
}
