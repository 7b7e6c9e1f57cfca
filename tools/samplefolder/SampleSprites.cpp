// Pictures the world, the fight and the login screen look up by name: the fight's large-number
// burst "Bang" (stretched whole behind the number), the pass button's animation "Anim_Pass_S" (ten
// 26 x 26 frames stacked), the magic bean's light "MagicBean2" (ten 64 x 64 frames stacked: the bean
// swells through eight, bursts in the last two), a locked general's icon "Icon_RLock" (13 x 14,
// beside the bound one "Icon_BLock") and the safe-lock notice "form_SafeLock" drawn centred on the
// screen outside the world.
#include <cmath>
#include <numbers>

#include "SampleRegistry.h"
#include "SampleSocialParts.h"

namespace {

using namespace sample_social;

// A star of `points` spikes between radii inner and outer (in units of half the width) filling the
// w x h box at (left, top), squeezed to its shape.
void Star(Canvas& c, int left, int top, int w, int h, double inner, double outer, int points, Rgb colour) {
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const double dx = x + 0.5 - w / 2.0, dy = (y + 0.5 - h / 2.0) * w / h;
      const double angle = std::atan2(dy, dx), r = std::hypot(dx, dy) / (w / 2.0);
      const double spike = std::abs(std::cos(angle * points / 2));
      if (r <= inner + (outer - inner) * spike * spike) c.Set(left + x, top + y, colour);
    }
  }
}

bool Same(Rgb a, Rgb b) {
  return a.r == b.r && a.g == b.g && a.b == b.b;
}

void Disc(Canvas& c, double cx, double cy, double r, Rgb colour) {
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x)
      if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= r) c.Set(x, y, colour);
}

Canvas Bang() {
  Canvas c(128, 96, kKey);
  Star(c, 0, 0, 128, 96, 0.55, 1.0, 14, Rgb{200, 40, 20});
  Star(c, 0, 0, 128, 96, 0.42, 0.7, 14, Rgb{250, 150, 30});
  Star(c, 0, 0, 128, 96, 0.3, 0.48, 14, Rgb{255, 230, 120});
  return c;
}

// A ticket whose gold edge brightens and dims over the frames.
Canvas PassAnimation() {
  constexpr int kFrame = 26, kFrames = 10;
  Canvas c(kFrame, kFrame * kFrames, kKey);
  for (int f = 0; f < kFrames; ++f) {
    const int top = f * kFrame;
    const int glow = static_cast<int>(60 * std::sin(std::numbers::pi * f / kFrames));
    c.Fill(3, top + 6, 20, 14, Rgb{150, 40, 40});
    c.Frame(3, top + 6, 20, 14, Lift(kGold, glow));
    c.Fill(8, top + 10, 10, 6, Lift(Rgb{240, 210, 120}, glow));
  }
  return c;
}

Canvas MagicBean() {
  constexpr int kFrame = 64, kFrames = 10;
  Canvas c(kFrame, kFrame * kFrames, kKey);
  for (int f = 0; f < kFrames; ++f) {
    const int top = f * kFrame;
    if (f < 8) {
      const double r = 8 + f * 2.5;
      Disc(c, 32, top + 34, r, Rgb{70, 150, 60});
      Disc(c, 28, top + 30, r / 3, Rgb{170, 230, 140});
    } else {
      Star(c, 0, top, kFrame, kFrame, 0.3 + (f - 8) * 0.2, 0.85 + (f - 8) * 0.1, 10, Rgb{240, 220, 90});
    }
  }
  return c;
}

Canvas Padlock(int w, int h, Rgb body) {
  Canvas c(w, h, kKey);
  const int shackle = w * 2 / 5;
  c.Frame((w - shackle) / 2, h / 14, shackle, h / 2, body);
  c.Fill(w / 7, h * 3 / 7, w - 2 * (w / 7), h - h * 3 / 7, body);
  return c;
}

Canvas SafeLock(SampleLabel& l) {
  Canvas c(300, 120, kDark);
  c.Frame(0, 0, 300, 120, kGold);
  c.Frame(3, 3, 294, 114, Rgb{120, 100, 60});
  const Canvas lock = Padlock(39, 42, kGold);
  for (int y = 0; y < lock.h; ++y)
    for (int x = 0; x < lock.w; ++x)
      if (const Rgb p = lock.px[size_t(y) * lock.w + x]; !Same(p, kKey)) c.Set(24 + x, 39 + y, p);
  l.Centred(c, 70, 0, 220, 120, 18, U"帳號安全鎖啟動中", kInk);
  return c;
}

}  // namespace

KV9_SAMPLE_WRITER(Sprites) {
  const auto skin = root / "menu" / "skins" / "default";
  std::filesystem::create_directories(skin);
  SampleLabel l(fontPath);
  Bang().Save(skin / "Bang.bmp");
  PassAnimation().Save(skin / "Anim_Pass_S.bmp");
  MagicBean().Save(skin / "MagicBean2.bmp");
  Padlock(13, 14, Rgb{200, 60, 50}).Save(skin / "Icon_RLock.bmp");
  SafeLock(l).Save(skin / "form_SafeLock.bmp");
}
