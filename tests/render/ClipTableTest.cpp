// Every clipped operation over one table of placements, checked against a per-pixel model of
// where the pixels must land, with the guard bands around the destination untouched.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "render/Blend16.h"
#include "render/Pixel16.h"
#include "render/PixelMath.h"
#include "render/Surface16.h"

namespace {

using render_test::GuardedSurface;
using render_test::kForms;
using render_test::RoutinesScope;
namespace pm = pixel_math;

constexpr int kDstW = 40, kDstH = 20, kSrcW = 48, kSrcH = 24;
constexpr uint16_t kKey = 0x0841, kShadow = 0x1234;

// x and y say where the pixel at src.Left, src.Top lands and may be negative. src excludes Right
// and Bottom, so {1, 1, 21, 11} is 20 by 10 pixels.
struct Placement {
  std::string name;
  int x, y;
  TRect src;
};

// The "outside" entries stop exactly at an edge, so a clip wrong by one pixel would draw: at x =
// -20 a width of 20 ends in column -1. Source rectangles must stay inside the 48x24 source, since
// the test's pixel loop reads it without a bounds check.
std::vector<Placement> Placements() {
  std::vector<Placement> p = {
      {"inside", 3, 2, {1, 1, 21, 11}},          {"clipped left", -5, 2, {1, 1, 21, 11}},
      {"clipped right", 30, 2, {1, 1, 21, 11}},  {"clipped top", 3, -4, {1, 1, 21, 11}},
      {"clipped bottom", 3, 15, {1, 1, 21, 11}}, {"clipped all round", -3, -2, {0, 0, kSrcW, kSrcH}},
      {"outside left", -20, 2, {1, 1, 21, 11}},  {"outside right", kDstW, 2, {1, 1, 21, 11}},
      {"outside top", 3, -10, {1, 1, 21, 11}},   {"outside bottom", 3, kDstH, {1, 1, 21, 11}},
      {"zero width", 3, 2, {5, 1, 5, 11}},       {"zero height", 3, 2, {1, 4, 21, 4}},
  };
  // Widths 1 to 33 give every remainder of groups of 2, 4, 8, 16 and 32 pixels, so wide loops meet
  // each tail length.
  for (int w = 1; w <= 33; ++w) {
    p.push_back({"width " + std::to_string(w), 2, 1, {0, 0, w, 3}});
    // Moving only the source, then only the destination, by one pixel shifts one address by two
    // bytes and leaves the other, which changes their relative alignment.
    p.push_back({"width " + std::to_string(w) + " source one right", 2, 1, {1, 0, 1 + w, 3}});
    p.push_back({"width " + std::to_string(w) + " destination one right", 3, 1, {0, 0, w, 3}});
    p.push_back(
        {"width " + std::to_string(w) + " at the right edge", kDstW - w, kDstH - 1, {2, 2, 2 + w, 5}});
  }
  return p;
}

struct Inputs {
  const GuardedSurface& src;
  const std::vector<uint8_t>& alpha;  // rows of src.Pitch() / 2 bytes
};

// draw runs the routine on a whole surface; pixel says what one visible pixel becomes from the old
// destination d, the source s and the alpha byte a. Both must use the same constants, such as the
// opacity 77 in the keyed blend.
struct PlacedOperation {
  const char* name;
  std::function<void(GuardedSurface&, const Inputs&, const Placement&)> draw;
  std::function<uint16_t(uint16_t d, uint16_t s, uint8_t a)> pixel;
};

std::vector<PlacedOperation> Operations() {
  return {
      {"CopyRectClipped16",
       [](GuardedSurface& d, const Inputs& in, const Placement& p) {
         CopyRectClipped16(kDstW, kDstH, d.Pixels(), in.src.Pixels(), d.Pitch(), in.src.Pitch(), p.x, p.y,
                           p.src);
       },
       [](uint16_t, uint16_t s, uint8_t) { return s; }},
      {"CopyRectKeyed16",
       [](GuardedSurface& d, const Inputs& in, const Placement& p) {
         // No key is passed here: the routine takes the colour set with SetKeyColor, so the test
         // has to call that before drawing.
         CopyRectKeyed16(kDstW, kDstH, d.Pixels(), in.src.Pixels(), d.Pitch(), in.src.Pitch(), p.x, p.y,
                         p.src);
       },
       [](uint16_t d, uint16_t s, uint8_t) { return s == kKey ? d : s; }},
      {"FillRectValue16",
       [](GuardedSurface& d, const Inputs&, const Placement& p) {
         FillRectValue16(kDstW, kDstH, d.Pixels(), d.Pitch(), 0x5A5A, p.x, p.y, p.src);
       },
       [](uint16_t, uint16_t, uint8_t) -> uint16_t { return 0x5A5A; }},
      {"BlendRectKeyed16",
       [](GuardedSurface& d, const Inputs& in, const Placement& p) {
         BlendRectKeyed16(kDstW, kDstH, d.Pixels(), in.src.Pixels(), d.Pitch(), in.src.Pitch(), p.x, p.y,
                          p.src, 77);
       },
       [](uint16_t d, uint16_t s, uint8_t) { return s == kKey ? d : pm::Blend(d, s, 77); }},
      {"AddRectKeyed16",
       [](GuardedSurface& d, const Inputs& in, const Placement& p) {
         AddRectKeyed16(kDstW, kDstH, d.Pixels(), in.src.Pixels(), d.Pitch(), in.src.Pitch(), p.x, p.y, p.src,
                        20);
       },
       [](uint16_t d, uint16_t s, uint8_t) { return s == kKey ? d : pm::Add(d, s, 20); }},
      {"BlendRectAlphaMap16",
       [](GuardedSurface& d, const Inputs& in, const Placement& p) {
         // The alpha map has no pitch argument of its own. The expected result indexes it by half
         // the source pitch in bytes, one alpha byte for each 16-bit source pixel, padding
         // included.
         BlendRectAlphaMap16(kDstW, kDstH, d.Pixels(), in.src.Pixels(), in.alpha.data(), d.Pitch(),
                             in.src.Pitch(), p.x, p.y, p.src);
       },
       [](uint16_t d, uint16_t s, uint8_t a) { return pm::AlphaMap(d, s, a); }},
      {"CopyRectKeyedShadow16",
       [](GuardedSurface& d, const Inputs& in, const Placement& p) {
         CopyRectKeyedShadow16(kDstW, kDstH, d.Pixels(), in.src.Pixels(), d.Pitch(), in.src.Pitch(), p.x, p.y,
                               p.src, kShadow, 96);
       },
       [](uint16_t d, uint16_t s, uint8_t) { return pm::Shadow(d, s, kKey, kShadow, 96); }},
      {"BlendColorRect16",
       [](GuardedSurface& d, const Inputs&, const Placement& p) {
         // The colour rectangle has no source; it is placed like a source rectangle of its size.
         BlendColorRect16(kDstW, kDstH, d.Pixels(), d.Pitch(), p.x, p.y, p.src.Right - p.src.Left,
                          p.src.Bottom - p.src.Top, 0x90336699, true);
       },
       [](uint16_t d, uint16_t, uint8_t) {
         // Here the key is compared with the destination, not the source: a pixel that already
         // holds the key must survive the blend. The opacity is the top byte of the colour, 0x90.
         return d == kKey ? d : pm::Blend(d, ARGBTo565(0x90336699), 0x90);
       }},
  };
}

// One generator with a fixed seed fills the source, the alpha map and the background in turn, so a
// failure repeats; changing the order of these calls changes the data.
TEST(ClipTable, PlacedOperationsTouchExactlyTheClippedArea) {
  std::mt19937 rng(1234);
  GuardedSurface src(kSrcW, kSrcH);
  src.FillRandom(rng, kKey, 5);
  // Random pixels would seldom equal the shadow colour, so it is planted along a diagonal that
  // wraps at the bottom: (21, 21) is followed by (28, 4).
  for (int x = 0; x < kSrcW; x += 7) src.At(x, x % kSrcH) = kShadow;
  const int alphaPitch = src.Pitch() / 2;
  std::vector<uint8_t> alpha(size_t(alphaPitch) * kSrcH);
  for (auto& a : alpha) a = uint8_t(rng() % 40);
  GuardedSurface base(kDstW, kDstH);
  base.FillRandom(rng, kKey, 6);
  SetKeyColor(kKey);
  for (const PixelRoutines* form : kForms) {
    // Must stay a named variable, because the form is in force only while the object lives, here
    // for one pass over the operations.
    RoutinesScope scope(form);
    for (const PlacedOperation& op : Operations())
      for (const Placement& p : Placements()) {
        GuardedSurface got = base, want = base;
        for (int sy = p.src.Top; sy < p.src.Bottom; ++sy)
          for (int sx = p.src.Left; sx < p.src.Right; ++sx) {
            // With x = -5 and src.Left = 1, source columns 1 to 5 give -5 to -1 and are skipped,
            // and column 6 lands in column 0. An empty source rectangle runs no iteration, so want
            // stays equal to base.
            const int dx = sx - p.src.Left + p.x, dy = sy - p.src.Top + p.y;
            if (dx < 0 || dy < 0 || dx >= kDstW || dy >= kDstH) continue;
            want.At(dx, dy) = op.pixel(want.At(dx, dy), src.At(sx, sy), alpha[size_t(sy) * alphaPitch + sx]);
          }
        op.draw(got, Inputs{src, alpha}, p);
        ASSERT_EQ(got.Raw(), want.Raw()) << op.name << ", " << p.name << ", " << render_test::FormName(form);
      }
  }
  // The key is shared state, so it is reset to keep kKey out of later tests.
  SetKeyColor(0);
}

// The routines with inclusive rectangles and pitch Width * 2, on a buffer with guard words before
// and after it.
struct InclusiveOperation {
  const char* name;
  std::function<void(uint16_t*, TRect)> draw;
  // covers receives the rectangle with its sides in order, while draw gets it as listed, so the
  // routine has to do the ordering itself.
  std::function<bool(int x, int y, TRect swapped)> covers;
  std::function<uint16_t(uint16_t)> pixel;
};

TEST(ClipTable, InclusiveOperationsStayInsideTheBuffer) {
  constexpr int W = 40, H = 20, kPad = 64;
  const auto inRect = [](int x, int y, TRect r) {
    return x >= r.Left && x <= r.Right && y >= r.Top && y <= r.Bottom;
  };
  // The tint averages each channel with pure green: green 10 becomes (10 + 63) >> 1 = 36, while
  // red and blue are halved.
  const std::vector<InclusiveOperation> ops = {
      {"FillRect16", [](uint16_t* px, TRect r) { FillRect16(W, H, px, r, 0xFF8040); }, inRect,
       [](uint16_t) { return ColorTo565(0xFF8040); }},
      {"TintRect16", [](uint16_t* px, TRect r) { TintRect16(W, H, px, r, 0x00FF00); }, inRect,
       [](uint16_t p) { return pm::Pack(pm::Red(p) >> 1, (pm::Green(p) + 63) >> 1, pm::Blue(p) >> 1); }},
      {"FrameRect16", [](uint16_t* px, TRect r) { FrameRect16(W, H, px, r, 0xFFFFFF, 2); },
       [&](int x, int y, TRect r) {
         // The two-pixel frame is measured from the unclipped rectangle: {3, 2, 20, 10} gives
         // columns 3, 4, 19, 20 and rows 2, 3, 9, 10. A side that lies beyond the buffer is not
         // redrawn along the buffer's edge.
         return inRect(x, y, r) &&
                (x <= r.Left + 1 || x >= r.Right - 1 || y <= r.Top + 1 || y >= r.Bottom - 1);
       },
       [](uint16_t) -> uint16_t { return 0xFFFF; }},
  };
  std::vector<TRect> rects = {{3, 2, 20, 10},   {20, 10, 3, 2},    {-5, 2, 20, 10},    {3, -4, 20, 10},
                              {30, 2, 45, 10},  {3, 15, 20, 30},   {-20, -20, 60, 60}, {-20, 2, -1, 10},
                              {W, 2, W + 5, 9}, {3, H, 20, H + 3}, {5, 5, 5, 5},       {W + 5, 10, 30, 2},
                              {3, 10, 20, -4}};
  for (int w = 1; w <= 33; ++w) {
    rects.push_back({2, 1, 2 + w - 1, 3});
    // Ends in the last pixel of the buffer, where a run that is too long goes straight into the
    // guard words.
    rects.push_back({W - w, H - 2, W - 1, H - 1});
  }
  std::mt19937 rng(99);
  std::vector<uint16_t> base(size_t(W) * H + 2 * kPad);
  for (auto& v : base) v = uint16_t(rng());
  for (const InclusiveOperation& op : ops)
    for (const TRect& r : rects) {
      std::vector<uint16_t> got = base, want = base;
      TRect s = r;
      if (s.Left > s.Right) std::swap(s.Left, s.Right);
      if (s.Top > s.Bottom) std::swap(s.Top, s.Bottom);
      for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
          uint16_t& p = want[kPad + y * W + x];
          if (op.covers(x, y, s)) p = op.pixel(p);
        }
      op.draw(got.data() + kPad, r);
      ASSERT_EQ(got, want) << op.name << " " << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom;
    }
}

TEST(ClipTable, OutlineStaysInsideTheClip) {
  constexpr int W = 40, H = 20;
  struct Box {
    int x, y, w, h;
  };
  std::vector<Box> boxes = {{3, 2, 20, 10},  {-5, 2, 20, 10}, {30, 2, 20, 10}, {3, -4, 20, 10},
                            {3, 15, 20, 10}, {-20, 2, 10, 5}, {W, 2, 5, 5},    {3, 2, 0, 5},
                            {3, 2, 5, 0},    {3, 2, -4, 5}};
  for (int w = 1; w <= 33; ++w) boxes.push_back({W - w, 1, w, 3});
  for (const Box& b : boxes) {
    GuardedSurface got(W, H), want(W, H);
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        const bool in = x >= b.x && x < b.x + b.w && y >= b.y && y < b.y + b.h;
        // The edges are those of the unclipped box: at x = -5 with width 20 the left side is lost
        // and the right one is column 14. For a zero or negative size "in" is false everywhere, so
        // nothing may be drawn.
        const bool edge = x == b.x || x == b.x + b.w - 1 || y == b.y || y == b.y + b.h - 1;
        if (in && edge) want.At(x, y) = 0xFFFF;
      }
    OutlineRect16(W, H, got.Pixels(), got.Pitch(), 0xFFFFFF, b.x, b.y, b.w, b.h);
    ASSERT_EQ(got.Raw(), want.Raw()) << b.x << "," << b.y << " " << b.w << "x" << b.h;
  }
}

TEST(ClipTable, PresentRectWritesOnlyTheOverlap) {
  for (int bits : {15, 16, 24, 32})
    for (int w = 1; w <= 33; ++w) {
      // 15 bits take two bytes, which 15 / 8 would give as one. Each row has 8 spare bytes and the
      // buffer one spare row, so writes just beyond the 17x3 surface land in checked memory.
      const int surfW = 17, surfH = 3, bytes = bits == 15 ? 2 : bits / 8, pitch = surfW * bytes + 8;
      std::vector<uint16_t> src(size_t(w) * 4, 0xFFFF);
      std::vector<uint8_t> surf(size_t(pitch) * (surfH + 1), 0xEE);
      PresentBufferRect(surfW, surfH, surf.data(), pitch, bits, src.data(), w * 2, w, 4);
      for (int y = 0; y <= surfH; ++y)
        for (int x = 0; x < pitch; ++x) {
          // At 24 bits a width of 5 must change 15 bytes in a row, and a width of 33 only 51,
          // being cut to 17 pixels. The source's fourth row must not appear.
          const bool written = y < surfH && x < std::min(w, surfW) * bytes;
          ASSERT_EQ(surf[y * pitch + x] != 0xEE, written) << bits << " w" << w << " " << x << "," << y;
        }
    }
}

}  // namespace

namespace {

// The scaled indexed drawing moves its source edges with the clip; whatever the placement it must
// write exactly the visible part of the destination rectangle and read only inside the picture
// (the index bytes sit in a block of exactly the picture's size, so the sanitizer sees any stray read).
TEST(ClipTable, IndexedScaledWritesTheVisiblePartAndReadsInsideThePicture) {
  struct Case {
    TRect dst;
    int sw, sh;
  };
  std::vector<Case> cases = {{{3, 2, 20, 10}, 30, 9},  {{-5, 2, 20, 10}, 30, 9},  {{30, 2, 50, 10}, 7, 9},
                             {{3, -4, 20, 10}, 5, 40}, {{3, 15, 20, 30}, 100, 3}, {{-20, 2, -1, 10}, 8, 8},
                             {{40, 2, 45, 9}, 8, 8},   {{3, 20, 20, 23}, 8, 8},   {{3, 2, 3, 10}, 8, 8},
                             {{-7, -7, 50, 30}, 3, 2}, {{-1, 0, 39, 20}, 41, 19}};
  for (int w = 1; w <= 33; ++w) {
    cases.push_back({{2, 1, 2 + w, 4}, w, 3});
    // Overhangs by one column and one row while the source narrows from 33 to 1 as the destination
    // widens, which covers both shrinking and stretching.
    cases.push_back({{kDstW - w + 1, kDstH - 2, kDstW + 1, kDstH + 1}, 33 - w + 1, 2});
  }
  // No entry may be 0, because the check below takes a pixel that is still 0 as not written.
  std::vector<uint16_t> palette(256, 0xFFFF);
  palette[0] = 0x0001;  // index 0 is drawn too in the copy mode
  for (const Case& c : cases) {
    std::vector<uint8_t> data(size_t(c.sw) * c.sh);
    for (size_t i = 0; i < data.size(); ++i) data[i] = uint8_t(i);
    GuardedSurface dst(kDstW, kDstH);
    TRect dr = c.dst, sr{0, 0, c.sw, c.sh};
    DrawIndexedScaled(kDstW, kDstH, dst.Pixels(), data.data(), palette.data(), dst.Pitch(), c.sw, dr, sr, 0,
                      0);
    ASSERT_TRUE(dst.Intact());
    for (int y = 0; y < kDstH; ++y)
      for (int x = 0; x < kDstW; ++x) {
        const bool visible = x >= c.dst.Left && x < c.dst.Right && y >= c.dst.Top && y < c.dst.Bottom;
        ASSERT_EQ(dst.At(x, y) != 0, visible) << c.dst.Left << "," << c.dst.Top << " at " << x << "," << y;
      }
  }
}

}  // namespace
