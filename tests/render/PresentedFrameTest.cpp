#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "render/Pixel16.h"
#include "render/PresentedFrame.h"

namespace {

// A run of frames, each changing a few scattered spots, a band or nothing, presented through the kept
// frame into a surface that keeps its pixels: after every frame the surface holds what converting
// the whole frame puts there, at every depth and at sizes that end in part tiles.
TEST(PresentedFrame, SurfaceHoldsTheWholeConversionOfEveryFrame) {
  struct Case {
    int width, height, bits, pitchPad;
  };
  const Case cases[] = {{200, 70, 32, 0}, {130, 33, 16, 6}, {64, 16, 15, 0}, {97, 50, 24, 3}, {1, 1, 32, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at " << c.bits);
    const int bytes = c.bits == 24 ? 3 : c.bits == 32 ? 4 : 2;
    const int surfPitch = c.width * bytes + c.pitchPad, srcPitch = c.width * 2 + 4;
    std::vector<uint16_t> frame(size_t(srcPitch / 2) * c.height);
    std::vector<uint8_t> surf(size_t(surfPitch) * c.height), whole = surf;
    std::mt19937 rng(11);
    TPresentedFrame presented;
    for (int step = 0; step < 40; ++step) {
      SCOPED_TRACE(step);
      const int kind = step % 5;
      if (kind == 1) {
        for (int n = 0; n < 3; ++n)
          frame[size_t(rng() % c.height) * (srcPitch / 2) + rng() % c.width] ^= uint16_t(rng() | 1);
      } else if (kind == 2) {
        const int y = int(rng() % c.height);
        for (int x = 0; x < c.width; ++x) frame[size_t(y) * (srcPitch / 2) + x] ^= 0x0821;
      } else if (kind == 3) {
        frame[size_t(c.height - 1) * (srcPitch / 2) + c.width - 1] += 1;  // the last pixel: the part tile
      }
      const bool forget = step == 17;
      if (forget) presented.Forget();
      const bool changed = presented.Compare(frame.data(), c.width, c.height, srcPitch);
      EXPECT_EQ(changed, step == 0 || forget || kind == 1 || kind == 2 || kind == 3);
      if (!changed) continue;
      presented.Present(surf.data(), surfPitch, c.bits, true);
      presented.Keep();
      if (step > 0 && !forget && kind == 3) {
        EXPECT_EQ(presented.TilesWritten(), 1);  // only the tile that changed
      }
      PresentBuffer(c.width, c.height, whole.data(), frame.data(), c.bits, surfPitch, srcPitch);
      for (int y = 0; y < c.height; ++y)
        ASSERT_TRUE(std::equal(surf.begin() + y * surfPitch, surf.begin() + y * surfPitch + c.width * bytes,
                               whole.begin() + y * surfPitch))
            << "row " << y;
    }
  }
}

// A surface that does not keep its pixels, another surface, or a frame of another size is written whole.
TEST(PresentedFrame, WritesWholeWhereTheSurfaceMayNotHoldTheLastFrame) {
  const int w = 150, h = 40, pitch = w * 4;
  std::vector<uint16_t> frame(size_t(w) * h, 0x1234);
  std::vector<uint8_t> a(size_t(pitch) * h), b = a;
  TPresentedFrame presented;
  const int tiles = 3 * 3;
  ASSERT_TRUE(presented.Compare(frame.data(), w, h, w * 2));
  presented.Present(a.data(), pitch, 32, true);
  presented.Keep();
  EXPECT_EQ(presented.TilesWritten(), tiles);
  frame[5] = 7;
  struct Step {
    uint8_t* surface;
    bool keeps;
    int written;
  };
  const Step steps[] = {
      {a.data(), true, 1}, {a.data(), false, tiles}, {b.data(), true, tiles}, {b.data(), true, 1}};
  for (const Step& s : steps) {
    SCOPED_TRACE(&s - steps);
    ++frame[5];
    ASSERT_TRUE(presented.Compare(frame.data(), w, h, w * 2));
    presented.Present(s.surface, pitch, 32, s.keeps);
    presented.Keep();
    EXPECT_EQ(presented.TilesWritten(), s.written);
  }
  EXPECT_FALSE(presented.Compare(frame.data(), w, h, w * 2));
  std::vector<uint16_t> smaller(size_t(w) * (h - 1), 0x1234);
  EXPECT_TRUE(presented.Compare(smaller.data(), w, h - 1, w * 2));
  presented.Present(b.data(), pitch, 32, true);
  EXPECT_EQ(presented.TilesWritten(), tiles);
}

}  // namespace
