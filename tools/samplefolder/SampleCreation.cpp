// Pictures of the character creation window, the character password form and the legal-name form,
// in menu\skins\default\: window bodies with their field wells, buttons of three state rows, the
// colour bars and the four element animations (vertical strips of eight 207 x 207 frames).
#include "SampleCreation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "support/PictureFixtures.h"

namespace {

namespace fs = std::filesystem;
using pictures_test::Rgb;

struct Canvas {
  Canvas(int w, int h, Rgb fill) : width(w), height(h), px(size_t(w) * h, fill) {}
  void Rect(int x0, int y0, int x1, int y1, Rgb c) {
    for (int y = std::max(0, y0); y < std::min(height, y1); ++y)
      for (int x = std::max(0, x0); x < std::min(width, x1); ++x) px[size_t(y) * width + x] = c;
  }
  void Frame(int x0, int y0, int x1, int y1, Rgb c) {
    Rect(x0, y0, x1, y0 + 1, c);
    Rect(x0, y1 - 1, x1, y1, c);
    Rect(x0, y0, x0 + 1, y1, c);
    Rect(x1 - 1, y0, x1, y1, c);
  }
  void Save(const fs::path& path) const {
    pictures_test::WriteFile(path, pictures_test::MakeBmp24(width, height, px));
  }
  int width, height;
  std::vector<Rgb> px;
};

constexpr Rgb kBody{0x3A, 0x2A, 0x1C};
constexpr Rgb kRim{0xE8, 0xD8, 0xA0};
constexpr Rgb kWell{0x14, 0x10, 0x0C};

// A button of three state rows (normal, hover, pressed).
void Button(const fs::path& path, int w, int h, Rgb body) {
  Canvas c(w, h * 3, body);
  for (int row = 0; row < 3; ++row) {
    const uint8_t lift = static_cast<uint8_t>(row * 40);
    c.Rect(0, row * h, w, row * h + h,
           Rgb{uint8_t(std::min(255, body.r + lift)), uint8_t(std::min(255, body.g + lift)),
               uint8_t(std::min(255, body.b + lift))});
    c.Frame(0, row * h, w, row * h + h, kRim);
  }
  c.Save(path);
}

void Window(const fs::path& path, int w, int h, const std::vector<std::array<int, 4>>& wells) {
  Canvas c(w, h, kBody);
  c.Frame(0, 0, w, h, kRim);
  c.Frame(3, 3, w - 3, h - 3, kRim);
  for (const auto& r : wells) {
    c.Rect(r[0] - 2, r[1] - 2, r[0] + r[2] + 2, r[1] + r[3] + 2, kWell);
    c.Frame(r[0] - 3, r[1] - 3, r[0] + r[2] + 3, r[1] + r[3] + 3, kRim);
  }
  c.Save(path);
}

// Eight frames of a ring of dots turning around the centre.
void ElementAnim(const fs::path& path, Rgb colour) {
  constexpr int kSide = 207;
  Canvas c(kSide, kSide * 8, Rgb{0, 0xFF, 0});
  for (int frame = 0; frame < 8; ++frame) {
    for (int dot = 0; dot < 8; ++dot) {
      const double angle = (dot + frame / 8.0) * 3.14159265 / 4;
      const int x = kSide / 2 + static_cast<int>(80 * std::cos(angle));
      const int y = frame * kSide + kSide / 2 + static_cast<int>(80 * std::sin(angle));
      c.Rect(x - 6, y - 6, x + 6, y + 6, colour);
    }
  }
  c.Save(path);
}

}  // namespace

void WriteSampleCreation(const fs::path& root) {
  const fs::path skin = root / "menu" / "skins" / "default";
  fs::create_directories(skin);
  // Creation: the name field, the attribute values, the preview and the choice fields sit in wells.
  Window(skin / "form_NewRole.bmp", 720, 440,
         {{309, 361, 129, 20},
          {338, 170, 66, 105},
          {134, 194, 62, 18},
          {134, 217, 62, 18},
          {134, 240, 62, 18},
          {134, 263, 62, 18},
          {113, 333, 37, 18},
          {113, 359, 38, 18},
          {168, 359, 37, 18},
          {537, 124, 133, 19},
          {537, 146, 133, 19},
          {537, 169, 133, 19},
          {522, 296, 52, 17},
          {522, 323, 52, 17},
          {522, 350, 52, 17},
          {623, 296, 52, 17},
          {623, 323, 52, 17},
          {623, 350, 52, 17},
          {577, 268, 26, 17}});
  Window(skin / "form_PassWord.bmp", 440, 370,
         {{157, 97, 125, 16}, {157, 135, 125, 16}, {157, 191, 125, 16}, {157, 229, 125, 16}});
  Window(skin / "Form_Undeviating.bmp", 465, 334, {});
  Button(skin / "Editor.bmp", 132, 24, kWell);
  const struct {
    const char* name;
    int w, h;
    Rgb body;
  } buttons[] = {
      {"Btn_FRL", 64, 54, {0x50, 0x40, 0x28}},         {"Btn_FRR", 64, 54, {0x50, 0x40, 0x28}},
      {"btn_Earth", 32, 32, {0x90, 0x68, 0x30}},       {"btn_Water", 32, 32, {0x30, 0x58, 0xA0}},
      {"btn_Fire", 32, 32, {0xB0, 0x30, 0x20}},        {"btn_Wind", 32, 32, {0x40, 0x98, 0x50}},
      {"btn_Derma", 39, 21, {0xC8, 0x98, 0x78}},       {"btn_Hair", 39, 21, {0x30, 0x28, 0x20}},
      {"btn_Face", 39, 21, {0xB8, 0x88, 0x70}},        {"btn_Eye", 39, 21, {0x40, 0x50, 0x70}},
      {"btn_Trigon_Left", 15, 15, {0x80, 0x60, 0x20}}, {"btn_Trigon_Right", 15, 15, {0x80, 0x60, 0x20}},
      {"btn_Trigon_Up", 15, 15, {0x80, 0x60, 0x20}},   {"btn_Trigon_Down", 15, 15, {0x80, 0x60, 0x20}},
      {"btn_RoleReset", 72, 25, {0x60, 0x48, 0x28}},   {"btn_Next_Blue", 72, 25, {0x28, 0x40, 0x78}},
      {"btn_ok", 72, 25, {0x60, 0x48, 0x28}},
  };
  for (const auto& b : buttons) Button(skin / (std::string(b.name) + ".bmp"), b.w, b.h, b.body);
  const struct {
    const char* name;
    Rgb colour;
  } bars[] = {{"icon_RedBar", {0xD0, 0x30, 0x30}},
              {"icon_GreenBar", {0x30, 0xC0, 0x40}},
              {"icon_BlueBar", {0x30, 0x50, 0xD0}}};
  for (const auto& b : bars) {
    Canvas c(133, 19, b.colour);
    c.Frame(0, 0, 133, 19, kRim);
    c.Save(skin / (std::string(b.name) + ".bmp"));
  }
  const struct {
    const char* name;
    Rgb colour;
  } anims[] = {{"Anim_Earth", {0xC0, 0x90, 0x40}},
               {"Anim_Water", {0x40, 0x80, 0xE0}},
               {"Anim_Fire", {0xF0, 0x50, 0x20}},
               {"Anim_Wind", {0x60, 0xD0, 0x70}}};
  for (const auto& a : anims) ElementAnim(skin / (std::string(a.name) + ".bmp"), a.colour);
}
