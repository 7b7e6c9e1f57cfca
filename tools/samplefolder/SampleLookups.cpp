// The pictures the client looks up at start-up, at the login and on entering the world that no
// window's own writer makes, so that a sample start logs no missing picture:
//   menu\skins\default\   the figure registry's body, heads and faces ("Hum1", "head1".."head4",
//                         "f001".."f007", "sf001".."sf007"), its overlays ("icon_KillEmyNum",
//                         "icon_DeadMan", "Camp", "icon_GuestWar"), the portrait's no-entry mark
//                         "Icon_Prohibition", the forum's link button "btn_Forum", the mission view
//                         "form_task" with "icon_pass" and "icon_nopass", the breakthrough animation
//                         "Anmi_Strengthen", the general upgrade window ("Form_FNpcUpGrade",
//                         "title_FNpcUpGrade", "FNpc_UpGrade", "Arrow_U6", "Arrow_D6",
//                         "btn_Cancel_BRed"), the chess heads' hover "Frame", the click marker's
//                         frames "Arrow2".."Arrow4", the digit strips "Number_sw", "Number_MR",
//                         "Number_MW", "Number_MB", "Number_MR1", "Number_YB" and the letter
//                         strips "Word_LB", "Word_SB"
//   pic\                  "Monster_Shadow", loaded as a file like "Horse_Shadow"
#include <algorithm>
#include <cmath>
#include <string>

#include "SampleCanvas.h"
#include "SampleLabel.h"
#include "SampleRegistry.h"

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kKey = 0x00FF00;
constexpr uint32_t kBody = 0x2A3448;
constexpr uint32_t kRim = 0xC8B27A;
constexpr uint32_t kInk = 0xF4F0E0;
constexpr uint32_t kSkin = 0xE0B090;

uint32_t Lift(uint32_t c, int by) {
  const auto ch = [&](int shift) { return uint32_t(std::clamp(int((c >> shift) & 0xFF) + by, 0, 255)); };
  return ch(16) << 16 | ch(8) << 8 | ch(0);
}

// A window plate: a dark body with a gold rim and a caption bar.
void Window(SampleLabel& l, const fs::path& path, int w, int h, const std::u32string& caption) {
  SampleCanvas c(w, h, kBody);
  c.Frame(0, 0, w, h, kRim);
  c.Frame(3, 3, w - 3, h - 3, Lift(kRim, -60));
  c.Rect(4, 4, w - 4, 28, Lift(kBody, 20));
  if (!caption.empty()) l.Centred(c, 0, 5, w, 22, 16, caption, kInk);
  c.Write(path);
}

// A square button of three state rows (normal, hover, pressed), its caption drawn by the code when
// the caption here is empty.
void Button(SampleLabel& l, const fs::path& path, int w, int h, uint32_t body, const std::u32string& caption) {
  SampleCanvas c(w, h * 3, kKey);
  for (int row = 0; row < 3; ++row) {
    const int top = row * h;
    c.Rect(0, top, w, top + h, Lift(body, row * 30));
    c.Frame(0, top, w, top + h, kRim);
    const int push = row == 2 ? 1 : 0;
    if (!caption.empty()) l.Centred(c, push, top + push, w, h, std::min(16, h - 6), caption, kInk);
  }
  c.Write(path);
}

// A round badge with one glyph.
void Badge(SampleLabel& l, const fs::path& path, int size, uint32_t body, const std::u32string& glyph) {
  SampleCanvas c(size, size, kKey);
  c.SmoothDisc(size / 2.0, size / 2.0, size / 2.0, kRim);
  c.SmoothDisc(size / 2.0, size / 2.0, size / 2.0 - 1.5, body);
  l.Centred(c, 0, 0, size, size, std::max(9, size * 2 / 3), glyph, kInk);
  c.Write(path);
}

// A face: a skin disc with hair of the given colour, eyes and a mouth.
void Face(const fs::path& path, int size, uint32_t hair) {
  SampleCanvas c(size, size, kKey);
  const double r = size * 0.42, cx = size / 2.0, cy = size * 0.54;
  c.SmoothDisc(cx, cy, r, kSkin);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= r + 1 && y < cy - r * 0.35) c.Set(x, y, hair);
  const int eye = std::max(1, size / 16);
  c.Rect(int(cx - r * 0.45), int(cy), int(cx - r * 0.45) + eye * 2, int(cy) + eye * 2, 0x202020);
  c.Rect(int(cx + r * 0.3), int(cy), int(cx + r * 0.3) + eye * 2, int(cy) + eye * 2, 0x202020);
  c.Rect(int(cx - r * 0.25), int(cy + r * 0.5), int(cx + r * 0.25), int(cy + r * 0.5) + eye, 0xA04040);
  c.Write(path);
}

// Ten digits in cells of Step, each Width x Height.
void Digits(SampleLabel& l, const fs::path& path, int step, int width, int height, uint32_t colour) {
  SampleCanvas c(step * 10, height, kKey);
  for (int d = 0; d < 10; ++d)
    l.Centred(c, step * d, 0, width, height, height - 3, std::u32string(1, char32_t(U'0' + d)), colour);
  c.Write(path);
}

// Letters from First in cells of W x 34 stacked top to bottom.
void Letters(SampleLabel& l, const fs::path& path, int w, char32_t first, uint32_t colour) {
  SampleCanvas c(w, 34 * 26, kKey);
  for (int k = 0; k < 26; ++k) l.Centred(c, 0, 34 * k, w, 34, 30, std::u32string(1, char32_t(first + k)), colour);
  c.Write(path);
}

void Figures(SampleLabel& l, const fs::path& skin) {
  SampleCanvas body(48, 80, kKey);
  body.SmoothDisc(24, 14, 10, kSkin);
  body.Rect(14, 26, 34, 58, 0x3A6A3A);
  body.Rect(16, 58, 22, 78, 0x303030);
  body.Rect(26, 58, 32, 78, 0x303030);
  body.Write(skin / "Hum1.bmp");
  const uint32_t hair[] = {0x202020, 0x6A4020, 0xC0A040, 0x808080};
  for (int i = 0; i < 4; ++i) Face(skin / ("head" + std::to_string(i + 1) + ".bmp"), 32, hair[i]);
  const uint32_t faces[] = {0x202020, 0x503018, 0x804828, 0xB08840, 0x404060, 0x706060, 0xA03020};
  for (int i = 0; i < 7; ++i) {
    Face(skin / ("f00" + std::to_string(i + 1) + ".bmp"), 64, faces[i]);
    Face(skin / ("sf00" + std::to_string(i + 1) + ".bmp"), 32, faces[i]);
  }
  Badge(l, skin / "icon_KillEmyNum.bmp", 24, 0x8A2A2A, U"殺");
  Badge(l, skin / "icon_DeadMan.bmp", 24, 0x404040, U"亡");
  SampleCanvas camp(40, 40, kKey);
  for (int y = 6; y < 38; ++y) camp.Rect(20 - (y - 6) * 18 / 32, y, 20 + (y - 6) * 18 / 32, y + 1, 0x9A7A4A);
  camp.Rect(17, 26, 23, 38, 0x3A2A1A);
  camp.Line(20, 0, 20, 8, 1, 0x505050);
  camp.Rect(21, 0, 29, 5, 0xC03030);
  camp.Write(skin / "Camp.bmp");
  SampleCanvas guest(272, 48, kKey);
  guest.Rect(0, 0, 272, 48, 0x5A2A2A);
  guest.Frame(0, 0, 272, 48, kRim);
  l.Centred(guest, 0, 0, 272, 48, 24, U"城戰客軍", kInk);
  guest.Write(skin / "icon_GuestWar.bmp");
  SampleCanvas no(16, 16, kKey);
  no.SmoothDisc(8, 8, 8, 0xD02020);
  no.SmoothDisc(8, 8, 5.5, kKey);
  no.Line(3, 3, 12, 12, 2, 0xD02020);
  no.Write(skin / "Icon_Prohibition.bmp");
}

void Windows(SampleLabel& l, const fs::path& skin) {
  Button(l, skin / "btn_Forum.bmp", 340, 30, 0x3A4A6A, U"");
  Window(l, skin / "form_task.bmp", 605, 354, U"任務");
  SampleCanvas pass(16, 16, kKey);
  pass.Line(2, 8, 6, 12, 2, 0x30C040);
  pass.Line(6, 12, 13, 3, 2, 0x30C040);
  pass.Write(skin / "icon_pass.bmp");
  SampleCanvas noPass(16, 16, kKey);
  noPass.Line(3, 3, 12, 12, 2, 0xD03030);
  noPass.Line(12, 3, 3, 12, 2, 0xD03030);
  noPass.Write(skin / "icon_nopass.bmp");
  // Four frames of the breakthrough button, its rim brightening and fading.
  SampleCanvas glow(46, 25 * 4, kBody);
  for (int f = 0; f < 4; ++f) {
    const uint32_t body = Lift(0x966E32, f == 3 ? 20 : f * 20);
    glow.Rect(0, f * 25, 46, f * 25 + 25, body);
    glow.Frame(0, f * 25, 46, f * 25 + 25, Lift(kRim, f * 20));
    l.Centred(glow, 0, f * 25, 46, 25, 14, U"突破", kInk);
  }
  glow.Write(skin / "Anmi_Strengthen.bmp");
  Window(l, skin / "Form_FNpcUpGrade.bmp", 299, 469, U"");
  SampleCanvas title(64, 20, kKey);
  l.Centred(title, 0, 0, 64, 20, 16, U"武將升級", 0xF0D070);
  title.Write(skin / "title_FNpcUpGrade.bmp");
  SampleCanvas upgrade(232, 40, Lift(kBody, 10));
  upgrade.Frame(0, 0, 232, 40, kRim);
  l.Centred(upgrade, 0, 0, 232, 40, 16, U"放入升級道具", kInk);
  upgrade.Write(skin / "FNpc_UpGrade.bmp");
  // Two blink frames of 12 x 12 each, one under the other.
  for (const bool up : {true, false}) {
    SampleCanvas arrow(12, 24, kKey);
    for (int f = 0; f < 2; ++f)
      for (int k = 0; k < 6; ++k) {
        const int y = f * 12 + (up ? 2 + k : 9 - k);
        arrow.Rect(6 - k, y, 6 + k, y + 1, f == 0 ? (up ? 0x40E060u : 0xE04040u) : 0xF0F0F0u);
      }
    arrow.Write(skin / (up ? "Arrow_U6.bmp" : "Arrow_D6.bmp"));
  }
  Button(l, skin / "btn_Cancel_BRed.bmp", 72, 25, 0x8A2A2A, U"取消");
  // The chess heads' hover frame: a ring around a 50 x 50 head, hollow.
  SampleCanvas frame(50, 50, kKey);
  frame.Frame(0, 0, 50, 50, 0xF0D070);
  frame.Frame(1, 1, 49, 49, 0xF0D070);
  frame.Write(skin / "Frame.bmp");
  // The click marker's later frames: a ring that narrows around the clicked point.
  for (int n = 2; n <= 4; ++n) {
    SampleCanvas marker(64, 64, kKey);
    const double r = 26 - n * 5;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        if (std::abs(std::hypot(x + 0.5 - 32, y + 0.5 - 32) - r) < 1.5) marker.Set(x, y, 0xF0E060);
    marker.Write(skin / ("Arrow" + std::to_string(n) + ".bmp"));
  }
}

void Strips(SampleLabel& l, const fs::path& skin) {
  Digits(l, skin / "Number_sw.bmp", 16, 16, 17, 0xF0F0F0);
  Digits(l, skin / "Number_MR.bmp", 30, 30, 37, 0xFF5A50);
  Digits(l, skin / "Number_MW.bmp", 30, 30, 37, 0xF0F0F0);
  Digits(l, skin / "Number_MB.bmp", 30, 30, 37, 0x78BEFF);
  Digits(l, skin / "Number_MR1.bmp", 20, 20, 28, 0xFF5A50);
  Digits(l, skin / "Number_YB.bmp", 18, 18, 24, 0xFFD25A);
  Letters(l, skin / "Word_LB.bmp", 33, U'A', 0x78BEFF);
  Letters(l, skin / "Word_SB.bmp", 29, U'a', 0x78BEFF);
}

}  // namespace

KV9_SAMPLE_WRITER(Lookups) {
  const fs::path skin = root / "menu" / "skins" / "default";
  fs::create_directories(skin);
  fs::create_directories(root / "pic");
  SampleLabel label(fontPath);
  Figures(label, skin);
  Windows(label, skin);
  Strips(label, skin);
  // The monsters' shadow, sixteen directions of 128 x 64 like the horses'.
  SampleCanvas shadow(128, 64 * 16, kKey);
  for (int y = 0; y < 64 * 16; ++y)
    for (int x = 0; x < 128; ++x) {
      const double dx = (x + 0.5 - 64) / 40, dy = (y % 64 + 0.5 - 50) / 14;
      if (dx * dx + dy * dy <= 1) shadow.Set(x, y, 0x101010);
    }
  shadow.Write(root / "pic" / "Monster_Shadow.bmp");
}
