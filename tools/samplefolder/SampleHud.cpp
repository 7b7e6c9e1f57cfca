// Pictures of the HUD frame in menu\skins2\default\: the status panel with its buttons, bars,
// emblems, highlight and auto-play animations, level digits and figure menu, and the interface
// restore button. Buttons hold three state rows (normal, hover, pressed) with a one-glyph caption.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "SampleCanvas.h"
#include "SampleLabel.h"
#include "SampleRegistry.h"

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kKey = 0x00FF00;
constexpr uint32_t kBody = 0x2A3448;
constexpr uint32_t kRim = 0xC8B27A;
constexpr uint32_t kDark = 0x10141C;
constexpr uint32_t kInk = 0xF4F0E0;

uint32_t Lift(uint32_t c, int by) {
  const auto ch = [&](int shift) { return uint32_t(std::clamp(int((c >> shift) & 0xFF) + by, 0, 255)); };
  return ch(16) << 16 | ch(8) << 8 | ch(0);
}

// A round or square button of three rows with a caption of one or two glyphs; a square one may be
// taller than wide (Height rows).
void Button(SampleLabel& label, const fs::path& path, int size, uint32_t body, const std::u32string& caption,
            bool round = true, int height = 0) {
  const int h = height > 0 ? height : size;
  SampleCanvas c(size, h * 3, kKey);
  for (int row = 0; row < 3; ++row) {
    const int top = row * h;
    const uint32_t fill = Lift(body, row * 36);
    if (round) {
      c.SmoothDisc(size / 2.0, top + size / 2.0, size / 2.0, kRim);
      c.SmoothDisc(size / 2.0, top + size / 2.0, size / 2.0 - 1.5, fill);
    } else {
      c.Rect(0, top, size, top + h, fill);
      c.Frame(0, top, size, top + h, kRim);
    }
    const int push = row == 2 ? 1 : 0;
    const int glyph = caption.size() > 1 ? std::max(8, size / 2 - 1) : std::max(9, size * 2 / 3);
    if (!caption.empty()) label.Centred(c, push, top + push, size, h, glyph, caption, kInk);
  }
  c.Write(path);
}

// The panel: a dark plate with a gold rim, a hole where the element emblem shows around the
// portrait, the name plate for the location lines and the button tray along the bottom.
// The plate leaves its lower right corner open: the marquee's band runs there, from x 265 at y 55.
constexpr int kNotchX = 262, kNotchY = 52;

void Panel(const fs::path& path) {
  SampleCanvas c(331, 127, kKey);
  for (int y = 0; y < 127; ++y)
    for (int x = 0; x < 331; ++x) {
      const bool plate = y >= 4 && y < 106 && x >= 6 && x < 318 && !(x >= kNotchX && y >= kNotchY);
      const bool tray = y >= 104 && y < 127 && x >= 96 && x < 304;
      if (plate || tray) c.Set(x, y, Lift(kBody, (x + y) % 7 == 0 ? 6 : 0));
    }
  c.Rect(6, 4, 318, 5, kRim);
  c.Rect(6, 4, 7, 106, kRim);
  c.Rect(6, 105, kNotchX, 106, kRim);
  c.Rect(317, 4, 318, kNotchY, kRim);
  c.Rect(kNotchX, kNotchY - 1, 318, kNotchY, kRim);
  c.Rect(kNotchX - 1, kNotchY - 1, kNotchX, 106, kRim);
  c.Frame(96, 104, 304, 127, kRim);
  c.Rect(97, 104, 303, 106, kBody);
  c.Rect(138, 8, 276, 52, kDark);
  c.Frame(138, 8, 276, 52, kRim);
  // The emblem ring shows through this hole; the portrait covers its middle.
  c.SmoothDisc(42, 40, 31, kRim);
  c.SmoothDisc(42, 40, 29, kKey);
  c.Write(path);
}

// The bar frame: three slanted rails with their labels; the strips cut the labels out of it.
void PlayerStat(SampleLabel& label, const fs::path& path) {
  SampleCanvas c(180, 52, kKey);
  const struct {
    int x, y;
    const char32_t* text;
  } rows[] = {{38, 0, U"生命"}, {31, 17, U"特技"}, {24, 34, U"經驗"}};
  for (const auto& r : rows) {
    c.Rect(r.x, r.y, r.x + 106, r.y + 16, kDark);
    c.Frame(r.x, r.y, r.x + 106, r.y + 16, kRim);
    label.Draw(c, r.x - 24, r.y + 2, 12, r.text, kInk);  // the lowest rail leaves 24 px for its label
  }
  c.Write(path);
}

void Fill(const fs::path& path, int w, int h, uint32_t colour) {
  SampleCanvas c(w, h, colour);
  c.Rect(0, 0, w, std::max(1, h / 4), Lift(colour, 60));
  c.Write(path);
}

// Ten digits in cells of Step x Height.
void Digits(SampleLabel& label, const fs::path& path, int step, int height, uint32_t colour) {
  SampleCanvas c(step * 10, height, kKey);
  for (int d = 0; d < 10; ++d)
    label.Centred(c, d * step, 0, step, height, height, std::u32string(1, U'0' + d), colour);
  c.Write(path);
}

void Emblems(const fs::path& skin) {
  const uint32_t colours[] = {0x707880, 0xA07838, 0x3878C8, 0xD04030, 0x48B060};
  for (int e = 0; e < 5; ++e) {
    SampleCanvas c(62, 62, kKey);
    c.SmoothDisc(31, 31, 31, colours[e]);
    c.SmoothDisc(31, 31, 26, Lift(colours[e], 50));
    c.Write(skin / ("Main_Element" + std::to_string(e) + ".bmp"));
  }
}

// A ring of light turning round a 30-px cell over ten frames.
void Highlight(const fs::path& path) {
  SampleCanvas c(30, 300, kKey);
  for (int f = 0; f < 10; ++f) {
    const double a = f * 0.6283;
    for (int k = 0; k < 3; ++k) {
      const double t = a + k * 0.25;
      c.SmoothDisc(15 + 12 * std::cos(t), f * 30 + 15 + 12 * std::sin(t), 3.0 - k * 0.7, 0xFFF0A0);
    }
  }
  c.Write(path);
}

// The auto-play button running: a gear turning over eight 24 x 36 frames.
void AutoPlay(const fs::path& path) {
  SampleCanvas c(24, 288, kKey);
  for (int f = 0; f < 8; ++f) {
    const int top = f * 36 + 12;
    c.SmoothDisc(12, top + 12, 12, 0x4080C0);
    for (int k = 0; k < 4; ++k) {
      const double t = f * 0.196 + k * 1.5708;
      c.SmoothDisc(12 + 8 * std::cos(t), top + 12 + 8 * std::sin(t), 3, 0xF0F0F0);
    }
    c.Rect(10, f * 36 + 2, 14, f * 36 + 10, 0xF0D040);
  }
  c.Write(path);
}

// The nine-slice menu panel, 126 x 126 with 20-px margins.
void MenuPanel(const fs::path& path) {
  SampleCanvas c(126, 126, kKey);
  c.Rect(2, 2, 124, 124, 0x1A2230);
  c.Frame(2, 2, 124, 124, kRim);
  c.Frame(5, 5, 121, 121, Lift(kRim, -60));
  c.Write(path);
}

void GeneralFrame(SampleLabel& label, const fs::path& path) {
  SampleCanvas c(140, 62, kKey);
  c.Rect(0, 0, 140, 62, kBody);
  c.Frame(0, 0, 140, 62, kRim);
  c.SmoothDisc(36, 35, 27, kRim);
  c.SmoothDisc(36, 35, 25, kKey);
  const char32_t* labels[] = {U"命", U"技", U"經"};
  for (int i = 0; i < 3; ++i) {
    label.Draw(c, 62, 16 + 13 * i, 10, labels[i], kInk);
    c.Rect(73, 19 + 13 * i, 127, 29 + 13 * i, kDark);
  }
  c.Write(path);
}

// A plain plate with a rim, for the bar, the fight panel and the chooser window.
void Plate(const fs::path& path, int w, int h) {
  SampleCanvas c(w, h, kBody);
  c.Frame(0, 0, w, h, kRim);
  c.Frame(2, 2, w - 2, h - 2, Lift(kRim, -70));
  c.Write(path);
}

// A tab of three rows with a vertical two-glyph caption.
void Tab(SampleLabel& label, const fs::path& path, uint32_t body, const std::u32string& caption) {
  SampleCanvas c(17, 105, kKey);
  for (int row = 0; row < 3; ++row) {
    c.Rect(0, row * 35, 17, row * 35 + 35, Lift(body, row * 36));
    c.Frame(0, row * 35, 17, row * 35 + 35, kRim);
    for (size_t i = 0; i < caption.size(); ++i)
      label.Centred(c, 0, row * 35 + 3 + int(i) * 15, 17, 15, 12, caption.substr(i, 1), kInk);
  }
  c.Write(path);
}

// The martial-points gauge and its full animation: eleven 10-px rows of a light running along.
void Gauges(const fs::path& skin) {
  Fill(skin / "icon_AP.bmp", 358, 8, 0xE08030);
  SampleCanvas full(361, 110, 0xE08030);
  for (int f = 0; f < 11; ++f)
    for (int x = 0; x < 361; ++x)
      if (std::abs(x - f * 36) < 18) full.Rect(x, f * 10, x + 1, f * 10 + 10, 0xFFE0A0);
  full.Write(skin / "icon_AnimAPFull.bmp");
}

// The mail arriving: an envelope bobbing over six 32 x 24 frames.
void Mail(const fs::path& path) {
  SampleCanvas c(32, 144, kKey);
  for (int f = 0; f < 6; ++f) {
    const int top = f * 24 + std::abs(3 - f);
    c.Rect(4, top + 4, 28, top + 20, 0xF0E8D0);
    c.Frame(4, top + 4, 28, top + 20, 0x806040);
    c.Line(4, top + 4, 16, top + 12, 1, 0x806040);
    c.Line(16, top + 12, 27, top + 4, 1, 0x806040);
  }
  c.Write(path);
}

}  // namespace

KV9_SAMPLE_WRITER(Hud) {
  const fs::path skin = root / "menu" / "skins2" / "default";
  fs::create_directories(skin);
  SampleLabel label(fontPath);
  Panel(skin / "main_status_21.bmp");
  PlayerStat(label, skin / "main_PlayerStat.bmp");
  GeneralFrame(label, skin / "main_FNpcStat.bmp");
  Emblems(skin);
  for (int i = 1; i <= 5; ++i) Highlight(skin / ("btnAnim_00" + std::to_string(i) + ".bmp"));
  AutoPlay(skin / "Anim_Cheat_S.bmp");
  MenuPanel(skin / "panel13-2.bmp");
  Fill(skin / "icon_HP1.bmp", 100, 10, 0xD03020);
  Fill(skin / "icon_exp1.bmp", 100, 10, 0xD0B020);
  // "icon_rail2", the bars' rail, comes with the figures: as tall as the bars it frames.
  Fill(skin / "icon_HP2.bmp", 52, 8, 0xD03020);
  Fill(skin / "icon_SP2.bmp", 52, 8, 0x2060D0);
  Fill(skin / "icon_EXP2.bmp", 52, 8, 0xD0B020);
  Digits(label, skin / "MainIcoNumL.bmp", 12, 16, 0xFFE080);
  Digits(label, skin / "MainIcoNumS.bmp", 10, 12, 0xFFE080);
  const struct {
    const char* name;
    int size;
    uint32_t body;
    const char32_t* caption;
    bool round;
  } buttons[] = {
      {"MainBtn_001", 26, 0x8A5A2A, U"活", true},  {"MainBtn_002", 26, 0x9A7A1A, U"金", true},
      {"MainBtn_003", 26, 0x6A4A2A, U"囊", true},  {"MainBtn_004", 26, 0x2A6A4A, U"將", true},
      {"MainBtn_005", 23, 0x4A4A6A, U"客", true},  {"btn_Mini", 11, 0x505868, U"", false},
      {"MainBtn_006", 24, 0x6A2A5A, U"榜", true},  {"MainBtn_007", 24, 0x2A6A2A, U"復", true},
      {"MainBtn_008", 24, 0x2A4A7A, U"自", true},  {"MainBtn_009", 24, 0x2A5A7A, U"聊", true},
      {"MainBtn_010", 24, 0x7A6A2A, U"稱", true},  {"MainBtn_011", 24, 0x7A3A2A, U"拍", true},
      {"MainBtn_012", 24, 0x3A3A7A, U"線", true},  {"MainBtn_013", 24, 0x8A2A2A, U"福", true},
      {"MainBtn_014", 26, 0x5A2A8A, U"證", true},  {"MainBtn_015", 26, 0x2A2A2A, U"討", true},
      {"MainBtn_Npc1", 20, 0x3A5A3A, U"+", false}, {"MainBtn_Npc2", 20, 0x5A3A3A, U"-", false},
      {"btn_GPS", 36, 0x1A5A6A, U"衛星", true},    {"btn_ReMini", 15, 0x505868, U"", false},
  };
  for (const auto& b : buttons)
    Button(label, skin / (std::string(b.name) + ".bmp"), b.size, b.body, b.caption, b.round);
  // The system bar: its button plate, ten buttons, the chat-window button, the fight panel with its
  // seven commands, the gauges and animations.
  Plate(skin / "main_input_1.bmp", 414, 49);
  const char32_t* system[] = {U"狀", U"裝", U"任", U"友", U"軍", U"隊", U"技", U"閣", U"自", U"系"};
  for (int i = 0; i < 10; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "Btn_InputBar%02d.bmp", i + 1);
    Button(label, skin / name, 42, 0x3A4A6A, system[i]);
  }
  Button(label, skin / "btn_MsgBorder.bmp", 23, 0x3A5A4A, U"窗", false, 35);
  Button(label, skin / "btn_ReMsgBorder.bmp", 23, 0x5A4A3A, U"還", false, 35);
  Plate(skin / "Panel_Fight.bmp", 330, 36);
  Plate(skin / "Panel_Fight_S.bmp", 110, 36);
  const char32_t* commands[] = {U"攻", U"防", U"術", U"網", U"逃", U"勝", U"陣"};
  for (int k = 0; k < 7; ++k)
    Button(label, skin / ("btn_0" + std::to_string(17 + k) + ".bmp"), 36, 0x6A3A2A, commands[k]);
  SampleCanvas brk(32, 32, kKey);
  brk.Line(4, 4, 26, 26, 4, 0xE02020);
  brk.Line(26, 4, 4, 26, 4, 0xE02020);
  brk.Write(skin / "Icon_break0.bmp");
  Gauges(skin);
  Mail(skin / "Anim_GotMail_S.bmp");
  SampleCanvas cheat(38, 328, kKey);
  for (int f = 0; f < 8; ++f) {
    cheat.SmoothDisc(19, f * 41 + 20.5, 17, 0x4080C0);
    cheat.SmoothDisc(19 + 10 * std::cos(f * 0.785), f * 41 + 20.5 + 10 * std::sin(f * 0.785), 4, 0xF0F0F0);
  }
  cheat.Write(skin / "Anim_Cheat.bmp");
  // The skill choosers: the window, its tabs and the fallback skill icon.
  Plate(skin / "form_skill_s.bmp", 108, 121);
  Tab(label, skin / "Btn_Atk.bmp", 0x7A3A2A, U"攻擊");
  Tab(label, skin / "Btn_Auxiliary.bmp", 0x2A6A3A, U"輔助");
  Tab(label, skin / "Btn_Spec.bmp", 0x4A3A7A, U"特殊");
  SampleCanvas icon(24, 24, 0x6A4AA0);
  icon.Frame(0, 0, 24, 24, kRim);
  label.Centred(icon, 0, 0, 24, 24, 16, U"術", kInk);
  icon.Write(skin / "icon_sk12001s.bmp");
}
