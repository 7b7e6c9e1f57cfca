/*
 * Draws small surfaces with the 16-bit blend, copy and scaling routines and compares the pixels
 * with values worked out by hand for 5-6-5 colour. Tests of the blend and copy routines go through
 * every entry of kForms and expect the same results from each, while the scaled indexed tests call
 * their routine directly. The key colour is global state that the drawing routines read, so a test
 * sets it before drawing and puts it back to 0 for the tests that follow. Rows are a few pixels
 * wide, so that pixels handled in groups and the leftover ones are both checked.
 */
#include <gtest/gtest.h>

#include <vector>

#include "RenderFixture.h"
#include "render/Blend16.h"
#include "render/Surface16.h"

namespace {

using render_test::GuardedSurface;
using render_test::kForms;
using render_test::RoutinesScope;

// One source pixel drawn onto one destination pixel by each keyed routine.
struct OnePixel {
  // Printed when a check fails, to tell which table row it was.
  const char* what;
  uint16_t key, dst, src, level, expected;
};

// Takes any routine with this signature, so the alpha and additive tests share it. The result is
// the first pixel, after the other eight were found equal to it.
uint16_t RunOne(void (*draw)(int32_t, int32_t, uint16_t*, const uint16_t*, int32_t, int32_t, int32_t, int32_t,
                             const TRect&, uint16_t),
                const OnePixel& c) {
  SetKeyColor(c.key);
  // Nine copies in a row so the wide forms take the pixel through their lanes, then the tail.
  std::vector<uint16_t> src(9, c.src);
  GuardedSurface dst(9, 1, c.dst);
  // Pitches are in bytes: nine source pixels of 2 bytes make 18.
  draw(9, 1, dst.Pixels(), src.data(), dst.Pitch(), 18, 0, 0, TRect{0, 0, 9, 1}, c.level);
  for (int x = 1; x < 9; ++x) EXPECT_EQ(dst.At(x, 0), dst.At(0, 0)) << c.what;
  SetKeyColor(0);
  return dst.At(0, 0);
}

// The level is a weight out of 256, and larger values count as 256. Fractions are dropped: red
// over blue at 64 gives red 31*64/256 = 7 and blue 31*192/256 = 23, which is 0x3817. Black over
// white needs a key other than 0, or the black source would be skipped as the key.
TEST(Blend16, KeyedAlphaBlend) {
  const OnePixel cases[] = {
      {"white over black at half", 0, 0x0000, 0xFFFF, 128, 0x7BEF},
      {"black over white at half", 0x0841, 0xFFFF, 0x0000, 128, 0x7BEF},
      {"level 0 keeps", 0, 0x1234, 0xFFFF, 0, 0x1234},
      {"level 256 copies", 0, 0x1234, 0xABCD, 256, 0xABCD},
      {"level 1000 copies", 0, 0x1234, 0xABCD, 1000, 0xABCD},
      {"key skipped", 0x0841, 0x1234, 0x0841, 256, 0x1234},
      {"red over blue at quarter", 0, 0x001F, 0xF800, 64, 0x3817},
  };
  for (const PixelRoutines* form : kForms) {
    RoutinesScope scope(form);
    for (const OnePixel& c : cases) EXPECT_EQ(RunOne(BlendRectKeyed16, c), c.expected) << c.what;
  }
}

// Here 32 is the full level, and higher levels are not cut to it: 0x4208 at 200 gives red 8*200/32
// = 50, held at 31, and so white. At level 16, 0x0841 has red 1, green 2 and blue 1; halving
// leaves only green 1, 0x0020.
TEST(Blend16, KeyedAdditiveBlend) {
  const OnePixel cases[] = {
      {"full level adds the source", 0, 0x0000, 0x0841, 32, 0x0841},
      {"half level", 0, 0x0000, 0x0841, 16, 0x0020},
      {"white stays white", 0, 0xFFFF, 0x0841, 16, 0xFFFF},
      {"white stays white at 200", 0, 0xFFFF, 0xFFFF, 200, 0xFFFF},
      {"saturates each channel alone", 0, 0xF000, 0x1842, 32, 0xF842},
      {"level 200 saturates", 0, 0x0000, 0x4208, 200, 0xFFFF},
      {"key skipped", 0, 0x1234, 0x0000, 32, 0x1234},
      {"level 0 adds nothing", 0, 0x4208, 0xFFFF, 0, 0x4208},
  };
  for (const PixelRoutines* form : kForms) {
    RoutinesScope scope(form);
    for (const OnePixel& c : cases) EXPECT_EQ(RunOne(AddRectKeyed16, c), c.expected) << c.what;
  }
}

// A source pixel equal to the marker is blended with its own colour, 0x0001, which is nearly
// black. Over white at 96 of 256, red keeps 31*160/256 = 19 and green 63*160/256 = 39, while blue
// is (1*96 + 31*160)/256 = 19: 0x9CF3. The key is tested before the marker, so a pixel that is
// both stays undrawn.
TEST(Blend16, ShadowMarkerIsBlendedInsteadOfCopied) {
  struct Case {
    const char* what;
    uint16_t key, dst, src, shadow, level, expected;
  } cases[] = {
      {"marker darkens white", 0, 0xFFFF, 0x0001, 0x0001, 96, 0x9CF3},
      {"other pixels copied", 0, 0xFFFF, 0x1234, 0x0001, 96, 0x1234},
      {"key wins over marker", 0x0001, 0xFFFF, 0x0001, 0x0001, 96, 0xFFFF},
      {"level above 256 is 256", 0, 0xFFFF, 0x0001, 0x0001, 999, 0x0001},
      {"level 0 keeps", 0, 0x5555, 0x0001, 0x0001, 0, 0x5555},
  };
  for (const PixelRoutines* form : kForms) {
    RoutinesScope scope(form);
    for (const Case& c : cases) {
      SetKeyColor(c.key);
      std::vector<uint16_t> src(11, c.src);
      GuardedSurface dst(11, 1, c.dst);
      CopyRectKeyedShadow16(11, 1, dst.Pixels(), src.data(), dst.Pitch(), 22, 0, 0, TRect{0, 0, 11, 1},
                            c.shadow, c.level);
      for (int x = 0; x < 11; ++x) EXPECT_EQ(dst.At(x, 0), c.expected) << c.what << " " << x;
    }
  }
  SetKeyColor(0);
}

// Alpha runs from 0 to 31 here. White over black at 16 gives 31*16/31 = 16 in red and blue and
// 63*16/31 = 32 in green, 0x8410.
TEST(Blend16, AlphaMapBlend) {
  struct Case {
    const char* what;
    uint16_t dst, src;
    uint8_t alpha;
    uint16_t expected;
  } cases[] = {
      {"31 gives the source", 0x0000, 0xFFFF, 31, 0xFFFF},
      {"0 gives the destination", 0xF81F, 0x07E0, 0, 0xF81F},
      {"31 red and blue exact, green loses its low bit", 0x0000, 0x0861, 31, 0x0841},
      {"middle", 0x0000, 0xFFFF, 16, 0x8410},
      {"above 31 counts as 31", 0x0000, 0xF81F, 200, 0xF81F},
  };
  for (const PixelRoutines* form : kForms) {
    RoutinesScope scope(form);
    for (const Case& c : cases) {
      std::vector<uint16_t> src(10, c.src);
      // The map holds one byte for each source pixel.
      std::vector<uint8_t> alpha(10, c.alpha);
      GuardedSurface dst(10, 1, c.dst);
      BlendRectAlphaMap16(10, 1, dst.Pixels(), src.data(), alpha.data(), dst.Pitch(), 20, 0, 0,
                          TRect{0, 0, 10, 1});
      for (int x = 0; x < 10; ++x) EXPECT_EQ(dst.At(x, 0), c.expected) << c.what << " " << x;
    }
  }
}

// The weight is the top byte of the colour, 0 to 255: 0xB4 is 180, and black at that weight leaves
// white with red 9, green 18 and blue 9, 0x4A49. There is no source picture, so the key is
// compared with the destination pixel, and only when keepKey is set.
TEST(Blend16, ColourOverRectangle) {
  struct Case {
    const char* what;
    uint16_t key, dst;
    uint32_t argb;
    bool keepKey;
    uint16_t expected;
  } cases[] = {
      {"alpha 0 changes nothing", 0, 0x1234, 0x00FFFFFF, false, 0x1234},
      {"alpha 255 white over black", 0x0841, 0x0000, 0xFFFFFFFF, false, 0xFFFF},
      {"key pixel survives with KeepKey", 0, 0x0000, 0xFFFFFFFF, true, 0x0000},
      {"key pixel blended without KeepKey", 0, 0x0000, 0x80FFFFFF, false, 0x7BEF},
      {"black at 180 darkens", 0, 0xFFFF, 0xB4000000, false, 0x4A49},
  };
  for (const PixelRoutines* form : kForms) {
    RoutinesScope scope(form);
    for (const Case& c : cases) {
      SetKeyColor(c.key);
      GuardedSurface dst(12, 2, c.dst);
      BlendColorRect16(12, 2, dst.Pixels(), dst.Pitch(), 0, 0, 12, 2, c.argb, c.keepKey);
      // Looks at the second row, which is reached only if the pitch is applied properly.
      for (int x = 0; x < 12; ++x) EXPECT_EQ(dst.At(x, 1), c.expected) << c.what << " " << x;
    }
  }
  SetKeyColor(0);
}

TEST(Blend16, IndexedScaledSteppingAndClip) {
  std::vector<uint8_t> data(100);
  // With this data and an identity palette, a drawn pixel is its source column plus 1, so 0 means
  // nothing was drawn there.
  for (int i = 0; i < 100; ++i) data[i] = uint8_t(i + 1);
  std::vector<uint16_t> palette(256);
  for (int i = 0; i < 256; ++i) palette[i] = uint16_t(i);
  GuardedSurface dst(30, 1);
  TRect dstRect{0, 0, 30, 1}, srcRect{0, 0, 100, 1};
  DrawIndexedScaled(30, 1, dst.Pixels(), data.data(), palette.data(), dst.Pitch(), 100, dstRect, srcRect, 0,
                    0);
  // The step is kept in hundredths: 100 columns over 30 pixels is 333, so pixel 29 reads column
  // 333*29/100 = 96.
  EXPECT_EQ(dst.At(29, 0), 96 + 1);
  EXPECT_EQ(dst.At(1, 0), 3 + 1);
  // Starting 10 pixels left of the surface: source from column 33 on.
  GuardedSurface left(30, 1);
  // Both rectangles are changed by the call: clipping moves the left edges, here by 10 pixels and
  // by 333*10/100 = 33 columns.
  TRect dl{-10, 0, 20, 1}, sl{0, 0, 100, 1};
  DrawIndexedScaled(30, 1, left.Pixels(), data.data(), palette.data(), left.Pitch(), 100, dl, sl, 0, 0);
  EXPECT_EQ(sl.Left, 33);
  EXPECT_EQ(dl.Left, 0);
  EXPECT_EQ(left.At(0, 0), 33 + 1);
  EXPECT_EQ(left.At(19, 0), 33 + 333 * 19 / 100 + 1);
  EXPECT_EQ(left.At(20, 0), 0);
  EXPECT_TRUE(dst.Intact() && left.Intact());
}

// The top byte of argb is reduced to 0 to 31, but weights are divided by 32, so full weight falls
// just short: white becomes red 30, green 61, blue 30, 0xF7BE. In mode 2 at alpha 0 the
// destination is scaled by 31/32 too. Mode 4 mixes the palette colour with the argb colour, not
// with the destination. A palette value of 0 is skipped in modes 1 to 4 and written only in mode
// 0.
TEST(Blend16, IndexedScaledModes) {
  const uint8_t data[2] = {1, 2};  // palette 1 = the colour, palette 2 = 0
  struct Case {
    const char* what;
    int mode;
    uint16_t colour, dst;
    uint32_t argb;
    uint16_t expected, expectedForZero;
  } cases[] = {
      {"copy writes even 0", 0, 0x1234, 0x5555, 0, 0x1234, 0x0000},
      {"keyed", 1, 0x1234, 0x5555, 0, 0x1234, 0x5555},
      {"alpha 31 gives 31/32", 2, 0xFFFF, 0x0000, 0xFF000000, 0xF7BE, 0x0000},
      {"alpha 0 keeps the destination", 2, 0xFFFF, 0xFFFF, 0x00000000, 0xF7BE, 0xFFFF},
      {"add saturates per channel", 3, 0xF800, 0xF81F, 0xFF000000, 0xF81F, 0xF81F},
      {"add", 3, 0x0841, 0x0000, 0xFF000000, 0x0020, 0x0000},
      {"tint weight 0 is 31/32 of the palette", 4, 0xFFFF, 0x1234, 0x00000000, 0xF7BE, 0x1234},
      {"tint weight 31 towards the colour", 4, 0xFFFF, 0x1234, 0xFFF80000, 0xF000, 0x1234},
      {"unknown mode draws nothing", 5, 0xFFFF, 0x1234, 0xFF000000, 0x1234, 0x1234},
  };
  for (const Case& c : cases) {
    std::vector<uint16_t> palette(256, 0);
    palette[1] = c.colour;
    GuardedSurface dst(2, 1, c.dst);
    TRect dr{0, 0, 2, 1}, sr{0, 0, 2, 1};
    DrawIndexedScaled(2, 1, dst.Pixels(), data, palette.data(), dst.Pitch(), 2, dr, sr, c.mode, c.argb);
    EXPECT_EQ(dst.At(0, 0), c.expected) << c.what;
    EXPECT_EQ(dst.At(1, 0), c.expectedForZero) << c.what;
  }
}

TEST(Blend16, IndexedScaledEmptyInputsDrawNothing) {
  const uint8_t data[4] = {1, 1, 1, 1};
  std::vector<uint16_t> palette(256, 0xFFFF);
  struct Case {
    TRect dst, src;
    bool data;
  } cases[] = {{{0, 0, 0, 2}, {0, 0, 2, 2}, true},
               {{0, 0, 2, 2}, {0, 0, 2, 0}, true},
               {{0, 0, 2, 2}, {0, 0, 2, 2}, false},
               {{2, 0, 4, 2}, {0, 0, 2, 2}, true},
               {{-4, 0, -1, 2}, {0, 0, 2, 2}, true}};
  for (const Case& c : cases) {
    GuardedSurface dst(2, 2, 7);
    // Copies, since the routine may change the rectangles it is given.
    TRect dr = c.dst, sr = c.src;
    DrawIndexedScaled(2, 2, dst.Pixels(), c.data ? data : nullptr, palette.data(), dst.Pitch(), 2, dr, sr, 0,
                      0);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 2; ++x) EXPECT_EQ(dst.At(x, y), 7);
    EXPECT_TRUE(dst.Intact());
  }
}

}  // namespace
