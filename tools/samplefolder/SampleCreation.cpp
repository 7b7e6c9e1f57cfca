// Pictures of the character creation window, the character password form and the legal-name form,
// in menu\skins\default\: window bodies with their field wells and the labels they carry, buttons
// of three state rows (captioned where the window draws no caption), the colour bars, the small
// white digits "Number_MW2" of the attribute values and the four element animations (vertical
// strips of eight 207 x 207 frames).
#include "SampleCreation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "SampleLabel.h"
#include "support/PictureFixtures.h"

namespace {

namespace fs = std::filesystem;
using pictures_test::Rgb;

struct Canvas {
  Canvas(int w, int h, Rgb fill) : width(w), height(h), px(size_t(w) * h, fill) {}
  void Set(int x, int y, Rgb c) {
    if (x >= 0 && y >= 0 && x < width && y < height) px[size_t(y) * width + x] = c;
  }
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
constexpr Rgb kLabel{0xE6, 0xDC, 0xBE};
constexpr Rgb kTitle{0xFF, 0xE1, 0x8C};
constexpr Rgb kCaption{0xFF, 0xFA, 0xEB};
constexpr Rgb kKey{0, 0xFF, 0};

// A text a window picture carries: its top-left corner and size.
struct Text {
  int x, y, size;
  std::u32string text;
};

// A button of three state rows (normal, hover, pressed); the pressed caption sits a pixel lower
// and further right.
void Button(SampleLabel& label, const fs::path& path, int w, int h, Rgb body, const std::u32string& caption) {
  Canvas c(w, h * 3, body);
  for (int row = 0; row < 3; ++row) {
    const uint8_t lift = static_cast<uint8_t>(row * 40);
    c.Rect(0, row * h, w, row * h + h,
           Rgb{uint8_t(std::min(255, body.r + lift)), uint8_t(std::min(255, body.g + lift)),
               uint8_t(std::min(255, body.b + lift))});
    c.Frame(0, row * h, w, row * h + h, kRim);
    const int push = row == 2 ? 1 : 0;
    const int size = h < 20 ? 12 : 16;
    if (caption == U"+" || caption == U"-") {
      // Plus and minus as crisp strokes two pixels thick: the font's are too thin at this size.
      const int cx = w / 2 + push, cy = row * h + h / 2 + push;
      c.Rect(cx - 4, cy - 1, cx + 4, cy + 1, kCaption);
      if (caption == U"+") c.Rect(cx - 1, cy - 4, cx + 1, cy + 4, kCaption);
    } else if (!caption.empty()) {
      label.Centred(c, push, row * h + push, w, h, size, caption, kCaption);
    }
  }
  c.Save(path);
}

void Window(SampleLabel& label, const fs::path& path, int w, int h,
            const std::vector<std::array<int, 4>>& wells, const std::vector<Text>& texts) {
  Canvas c(w, h, kBody);
  c.Frame(0, 0, w, h, kRim);
  c.Frame(3, 3, w - 3, h - 3, kRim);
  for (const auto& r : wells) {
    c.Rect(r[0] - 2, r[1] - 2, r[0] + r[2] + 2, r[1] + r[3] + 2, kWell);
    c.Frame(r[0] - 3, r[1] - 3, r[0] + r[2] + 3, r[1] + r[3] + 3, kRim);
  }
  for (const Text& t : texts) {
    if (t.size == 24) {
      label.Centred(c, 0, t.y, w, t.size + 6, t.size, t.text, kTitle);
    } else {
      label.Draw(c, t.x, t.y, t.size, t.text, kLabel);
    }
  }
  c.Save(path);
}

// Ten white digits in cells of 10 x 12 every 11 pixels, with a dark outline.
void SmallDigits(SampleLabel& label, const fs::path& path) {
  Canvas c(110, 12, kKey);
  Canvas ink(110, 12, kKey);
  for (int d = 0; d < 10; ++d)
    label.Centred(ink, d * 11, 0, 10, 12, 12, std::u32string(1, U'0' + d), kCaption);
  auto inked = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < ink.width && y < ink.height && ink.px[size_t(y) * ink.width + x].g != 0xFF;
  };
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) {
      if (x % 11 == 10) continue;  // the gap between cells stays clear
      if (inked(x, y)) {
        c.Set(x, y, kCaption);
      } else if (inked(x - 1, y) || inked(x + 1, y) || inked(x, y - 1) || inked(x, y + 1)) {
        c.Set(x, y, Rgb{0x28, 0x18, 0x0C});
      }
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

void WriteSampleCreation(const fs::path& root, const std::string& fontPath) {
  const fs::path skin = root / "menu" / "skins" / "default";
  fs::create_directories(skin);
  SampleLabel label(fontPath);
  // Creation: the name field, the attribute values, the preview and the choice fields sit in wells;
  // the labels stand left of their rows, the colour parts' names above their buttons.
  Window(label, skin / "form_NewRole.bmp", 720, 440,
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
          {562, 298, 10, 12},
          {562, 325, 10, 12},
          {562, 352, 10, 12},
          {663, 298, 10, 12},
          {663, 325, 10, 12},
          {663, 352, 10, 12},
          {585, 270, 10, 12}},
         {{0, 36, 24, U"創造角色"}, {76, 195, 16, U"性別"},     {76, 218, 16, U"出生地"},
          {76, 241, 16, U"臉型"},   {76, 264, 16, U"髮型"},     {62, 84, 16, U"五行屬性"},
          {524, 82, 12, U"膚色"},   {565, 82, 12, U"髮色"},     {606, 82, 12, U"臉色"},
          {647, 82, 12, U"瞳色"},   {74, 334, 16, U"星座"},     {74, 360, 16, U"生日"},
          {268, 363, 16, U"名字"},  {521, 297, 16, U"力量"},    {521, 324, 16, U"體質"},
          {521, 351, 16, U"敏捷"},  {622, 297, 16, U"智慧"},    {622, 324, 16, U"能量"},
          {622, 351, 16, U"精神"},  {513, 269, 16, U"剩餘點數"}});
  Window(label, skin / "form_PassWord.bmp", 440, 370,
         {{157, 97, 125, 16}, {157, 135, 125, 16}, {157, 191, 125, 16}, {157, 229, 125, 16}},
         {{0, 30, 24, U"設定角色密碼"},
          {81, 97, 16, U"設定密碼"},
          {81, 135, 16, U"確認密碼"},
          {81, 191, 16, U"設定暗碼"},
          {81, 229, 16, U"確認暗碼"},
          {76, 270, 12, U"密碼與暗碼各四到十二個英文字母或數字，"},
          {76, 288, 12, U"兩者不可相同。"}});
  // The legal-name form: its fields are drawn by the client over the labels' rows.
  Window(label, skin / "Form_Undeviating.bmp", 465, 334, {},
         {{0, 30, 24, U"實名認證"},
          {100, 97, 16, U"真實姓名"},
          {100, 127, 16, U"出生日期"},
          {260, 127, 16, U"年"},
          {312, 127, 16, U"月"},
          {362, 127, 16, U"日"},
          {100, 157, 16, U"身份證號"},
          {100, 200, 12, U"請填寫真實姓名、出生日期與十八位身份證號碼，"},
          {100, 218, 12, U"資料不正確時無法送出。"}});
  SmallDigits(label, skin / "Number_MW2.bmp");
  Button(label, skin / "Editor.bmp", 132, 24, kWell, U"");
  const struct {
    const char* name;
    int w, h;
    Rgb body;
    std::u32string caption;
  } buttons[] = {
      {"Btn_FRL", 64, 54, {0x50, 0x40, 0x28}, U"左轉"},
      {"Btn_FRR", 64, 54, {0x50, 0x40, 0x28}, U"右轉"},
      {"btn_Earth", 32, 32, {0x90, 0x68, 0x30}, U""},
      {"btn_Water", 32, 32, {0x30, 0x58, 0xA0}, U""},
      {"btn_Fire", 32, 32, {0xB0, 0x30, 0x20}, U""},
      {"btn_Wind", 32, 32, {0x40, 0x98, 0x50}, U""},
      {"btn_Derma", 39, 21, {0xC8, 0x98, 0x78}, U""},
      {"btn_Hair", 39, 21, {0x30, 0x28, 0x20}, U""},
      {"btn_Face", 39, 21, {0xB8, 0x88, 0x70}, U""},
      {"btn_Eye", 39, 21, {0x40, 0x50, 0x70}, U""},
      {"btn_Trigon_Left", 15, 15, {0x80, 0x60, 0x20}, U"◀"},
      {"btn_Trigon_Right", 15, 15, {0x80, 0x60, 0x20}, U"▶"},
      {"btn_Trigon_Up", 15, 15, {0x80, 0x60, 0x20}, U"+"},
      {"btn_Trigon_Down", 15, 15, {0x80, 0x60, 0x20}, U"-"},
      {"btn_RoleReset", 72, 25, {0x60, 0x48, 0x28}, U"重設"},
      {"btn_Next_Blue", 72, 25, {0x28, 0x40, 0x78}, U"下一步"},
      {"btn_ok", 72, 25, {0x60, 0x48, 0x28}, U"確定"},
  };
  for (const auto& b : buttons)
    Button(label, skin / (std::string(b.name) + ".bmp"), b.w, b.h, b.body, b.caption);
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
