// The hot-key bar's pictures in menu\skins\default\: the bar in its four layouts ("main_hotKey"
// 342 x 44, "main_hotKey2" 44 x 342, the minimised stubs "main_hotKey3" 35 x 44 and "main_hotKey4"
// 44 x 35), its arrow, orientation and minimise buttons (three state rows each), the slot frame
// "btn_blank1" (32 x 32, four rows: normal, hover, pressed, disabled) and the skill choosers' 27 x 27
// "btn_blank2" of the same rows, the item tooltip's grid cell
// "icon_ItemGrid_01", and the large skill icons of the sample skills ("icon_sk1001",
// "icon_sk11002" and the fallback "icon_sk12001").
#include <string>

#include "SampleCanvas.h"
#include "SampleLabel.h"
#include "SampleRegistry.h"

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kKey = 0x00FF00;
constexpr uint32_t kBody = 0x2A3448;
constexpr uint32_t kRim = 0xC8B27A;
constexpr uint32_t kWell = 0x141A26;
constexpr uint32_t kInk = 0xF4F0E0;

// A plate with a rim; Wells slot wells of 32 px along its length at the given places.
void Plate(const fs::path& path, int w, int h, bool horizontal, int wells) {
  SampleCanvas c(w, h, kKey);
  c.Rect(0, 0, w, h, kBody);
  c.Frame(0, 0, w, h, kRim);
  c.Frame(1, 1, w - 1, h - 1, 0x7A6A48);
  for (int j = 1; j <= wells; ++j) {
    const int x = horizontal ? 36 * j - 30 : 6, y = horizontal ? 6 : 36 * j + 16;
    c.Rect(x - 1, y - 1, x + 33, y + 33, kWell);
  }
  c.Write(path);
}

// A small button of three state rows with a triangle or a bar on it.
void Arrow(const fs::path& path, int w, int h, char shape) {
  SampleCanvas c(w, h * 3, kKey);
  for (int row = 0; row < 3; ++row) {
    const int top = row * h;
    c.Rect(0, top, w, top + h, row == 1 ? 0x4A5878 : row == 2 ? 0x202838 : 0x34405A);
    c.Frame(0, top, w, top + h, kRim);
    const int cx = w / 2, cy = top + h / 2;
    for (int d = 0; d < 4; ++d) {
      switch (shape) {
        case 'u':
          c.Rect(cx - d, cy - 2 + d, cx + d + 1, cy - 1 + d, kInk);
          break;
        case 'd':
          c.Rect(cx - d, cy + 2 - d, cx + d + 1, cy + 3 - d, kInk);
          break;
        case 'l':
          c.Rect(cx - 2 + d, cy - d, cx - 1 + d, cy + d + 1, kInk);
          break;
        default:
          c.Rect(cx - 3, cy - 1, cx + 4, cy + 1, kInk);
          break;
      }
    }
  }
  c.Write(path);
}

// The slot frame: a rim over a transparent middle; hover brightens the rim, pressed darkens it,
// disabled veils the middle.
void SlotFrame(const fs::path& path, int size) {
  SampleCanvas c(size, size * 4, kKey);
  const uint32_t rims[4] = {0x8A7A58, 0xF0E0A0, 0x5A4A30, 0x505050};
  for (int row = 0; row < 4; ++row) {
    const int top = row * size;
    c.Frame(0, top, size, top + size, rims[row]);
    c.Frame(1, top + 1, size - 1, top + size - 1, rims[row]);
    if (row == 3)
      for (int y = 2; y < size - 2; ++y)
        for (int x = 2 + (y % 2); x < size - 2; x += 2) c.Set(x, top + y, 0x202020);
  }
  c.Write(path);
}

void SkillIcon(SampleLabel& label, const fs::path& path, uint32_t body, const std::u32string& glyph) {
  SampleCanvas c(32, 32, body);
  c.Frame(0, 0, 32, 32, kRim);
  label.Centred(c, 0, 0, 32, 32, 20, glyph, kInk);
  c.Write(path);
}

}  // namespace

KV9_SAMPLE_WRITER(HotKeys) {
  const fs::path skin = root / "menu" / "skins" / "default";
  fs::create_directories(skin);
  SampleLabel label(fontPath);
  Plate(skin / "main_hotKey.bmp", 342, 44, true, 8);
  Plate(skin / "main_hotKey2.bmp", 44, 342, false, 8);
  Plate(skin / "main_hotKey3.bmp", 35, 44, true, 0);
  Plate(skin / "main_hotKey4.bmp", 44, 35, false, 0);
  Arrow(skin / "main_hotKeyNumUP.bmp", 12, 13, 'u');
  Arrow(skin / "main_hotKeyNumDW.bmp", 12, 13, 'd');
  Arrow(skin / "main_hotKeyNumUP1.bmp", 12, 13, 'u');
  Arrow(skin / "main_hotKeyNumDW1.bmp", 12, 13, 'd');
  Arrow(skin / "main_hotKeySW.bmp", 12, 13, 'l');
  Arrow(skin / "main_hotKeySW2.bmp", 13, 12, 'u');
  Arrow(skin / "BtnMinSwitch.bmp", 12, 15, '-');
  Arrow(skin / "BtnMinSwitch2.bmp", 15, 12, '-');
  SlotFrame(skin / "btn_blank1.bmp", 32);
  SlotFrame(skin / "btn_blank2.bmp", 27);
  SampleCanvas grid(32, 32, kWell);
  grid.Frame(0, 0, 32, 32, kRim);
  grid.Write(skin / "icon_ItemGrid_01.bmp");
  SkillIcon(label, skin / "icon_sk1001.bmp", 0x7A3A2A, U"劍");
  SkillIcon(label, skin / "icon_sk11002.bmp", 0x2A5A6A, U"察");
  SkillIcon(label, skin / "icon_sk12001.bmp", 0x6A4AA0, U"術");
}
