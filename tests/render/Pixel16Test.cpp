/*
 * Checks the 16-bit drawing routines on small buffers: colour packing, copies, stretches, fills,
 * outlines and conversion to display depths. Tests draw into a surface filled with a known value,
 * then compare the drawn pixels and those that must stay untouched; guarded surfaces also report
 * writes outside their area through Intact. Copies and stretches take rectangles with exclusive
 * right and bottom edges, while fill, tint and frame take inclusive ones. Pitches are in bytes.
 * The key colour is shared state that outlives a call.
 */
#include <gtest/gtest.h>

#include <vector>

#include "RenderFixture.h"
#include "render/Pixel16.h"
#include "render/Surface16.h"

namespace {

using render_test::GuardedSurface;
using render_test::kForms;
using render_test::RoutinesScope;

TEST(Pixel16, ColourForms) {
  struct Case {
    // TColor keeps red in the low byte, so 0x0000FF packs to 0xF800. Packing drops the low 3, 2
    // and 3 bits: 0x070307 falls to black, and 0x080408 is the first step in every channel.
    TColor color;
    uint16_t pixel;
  } cases[] = {{0xFFFFFF, 0xFFFF}, {0x0000FF, 0xF800}, {0x00FF00, 0x07E0},
               {0xFF0000, 0x001F}, {0x070307, 0x0000}, {0x080408, 0x0821}};
  for (const Case& c : cases) {
    EXPECT_EQ(ColorTo565(c.color), c.pixel) << std::hex << c.color;
    EXPECT_EQ(ARGBTo565(ColorToARGB(0x80, c.color)), c.pixel);
  }
  // Arguments above 255 keep their low byte: 0x112 becomes 0x12.
  EXPECT_EQ(MakeARGB(0x1FF, 0x112, 0x234, 0x356), 0xFF123456u);
  EXPECT_EQ(ColorToARGB(0x80, 0x00332211), 0x80112233u);
}

TEST(Pixel16, KeyedCopySkipsOnlyTheKeyColour) {
  struct Case {
    uint16_t key;
    std::vector<uint16_t> src;
    std::vector<uint16_t> expected;  // over a destination of 0x1234
  } cases[] = {
      {0, {0, 0, 0, 0, 0}, {0x1234, 0x1234, 0x1234, 0x1234, 0x1234}},
      {0, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}},
      {0, {0, 7, 0, 0, 9}, {0x1234, 7, 0x1234, 0x1234, 9}},
      {0x0841, {0x0841, 0, 0x0841, 5, 0}, {0x1234, 0, 0x1234, 5, 0}},
  };
  for (const PixelRoutines* form : kForms) {
    RoutinesScope scope(form);
    for (const Case& c : cases) {
      // The keyed copy takes no key argument, so the key must be set before it.
      SetKeyColor(c.key);
      GuardedSurface dst(5, 1, 0x1234);
      CopyRectKeyed16(5, 1, dst.Pixels(), c.src.data(), dst.Pitch(), 10, 0, 0, TRect{0, 0, 5, 1});
      for (int x = 0; x < 5; ++x) EXPECT_EQ(dst.At(x, 0), c.expected[x]) << x;
      EXPECT_TRUE(dst.Intact());
    }
  }
  // Later tests share the key; the keyed stretch below expects 0 to be the transparent colour.
  SetKeyColor(0);
}

TEST(Pixel16, PlacedSourceClipStartsAtTheHiddenColumns) {
  std::vector<uint16_t> src(20);
  for (int i = 0; i < 20; ++i) src[i] = uint16_t(100 + i);
  GuardedSurface dst(8, 1);
  // A source placed at x = -10 loses its first ten columns, so target column 0 shows source column
  // 10, value 110. At -20 all twenty columns lie off the left edge and nothing is drawn.
  CopyRectClipped16(8, 1, dst.Pixels(), src.data(), dst.Pitch(), 40, -10, 0, TRect{0, 0, 20, 1});
  for (int x = 0; x < 8; ++x) EXPECT_EQ(dst.At(x, 0), 110 + x);
  GuardedSurface untouched(8, 1, 7);
  CopyRectClipped16(8, 1, untouched.Pixels(), src.data(), untouched.Pitch(), 40, -20, 0, TRect{0, 0, 20, 1});
  for (int x = 0; x < 8; ++x) EXPECT_EQ(untouched.At(x, 0), 7);
  EXPECT_TRUE(dst.Intact() && untouched.Intact());
}

TEST(Pixel16, CopyRectWithoutClipAndEmptyRectangles) {
  const uint16_t src[6] = {1, 2, 3, 4, 5, 6};  // 3 x 2
  GuardedSurface dst(4, 3);
  // The source rectangle takes columns 1 and 2 of both rows, and its top-left pixel, value 2,
  // lands at (1, 1).
  CopyRect16(dst.Pixels(), src, dst.Pitch(), 6, 1, 1, TRect{1, 0, 3, 2});
  EXPECT_EQ(dst.At(1, 1), 2);
  EXPECT_EQ(dst.At(2, 1), 3);
  EXPECT_EQ(dst.At(1, 2), 5);
  EXPECT_EQ(dst.At(2, 2), 6);
  EXPECT_EQ(dst.At(0, 1), 0);
  EXPECT_EQ(dst.At(3, 2), 0);
  GuardedSurface same(4, 3);
  // Zero width, then zero height: neither may draw.
  CopyRect16(same.Pixels(), src, same.Pitch(), 6, 0, 0, TRect{1, 0, 1, 2});
  CopyRect16(same.Pixels(), src, same.Pitch(), 6, 0, 0, TRect{0, 1, 3, 1});
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(same.At(x, y), 0);
  EXPECT_TRUE(dst.Intact() && same.Intact());
}

TEST(Pixel16, StretchSamplesAtPixelCentres) {
  struct Case {
    int srcWidth, dstWidth;
    // Source column for each target column, the floor of (i + 0.5) * srcWidth / dstWidth. For 7
    // onto 3 that is 1.17, 3.5 and 5.83, so columns 1, 3 and 5.
    std::vector<int> columns;
  } cases[] = {{2, 4, {0, 0, 1, 1}},    {2, 3, {0, 1, 1}}, {3, 1, {1}},      {4, 2, {1, 3}},
               {5, 5, {0, 1, 2, 3, 4}}, {1, 3, {0, 0, 0}}, {7, 3, {1, 3, 5}}};
  // Two source rows onto four destination rows (rows 0, 0, 1, 1 as well), and three onto seven,
  // which the four-row bands do not divide.
  struct Rows {
    int src;
    std::vector<int> rows;
  } rowCases[] = {{2, {0, 0, 1, 1}}, {3, {0, 0, 1, 1, 1, 2, 2}}};
  for (const Rows& r : rowCases)
    for (const Case& c : cases) {
      const int dstRows = int(r.rows.size());
      std::vector<uint16_t> src16(c.srcWidth * r.src);
      std::vector<uint8_t> src8(c.srcWidth * r.src);
      // Values start at 1, so a 0 in the target means unwritten, and they stay at or below 21, so
      // the 8-bit and 16-bit sources hold the same numbers.
      for (int i = 0; i < c.srcWidth * r.src; ++i) src16[i] = src8[i] = uint8_t(i + 1);
      const TRect srcRect{0, 0, c.srcWidth, r.src};
      // Starting at column 1 leaves a free column on each side to catch overdraw.
      const TRect dstRect{1, 0, 1 + c.dstWidth, dstRows};
      GuardedSurface dst(c.dstWidth + 2, dstRows);
      StretchRect16(dst.Pixels(), src16.data(), dst.Pitch(), c.srcWidth * 2, dstRect, srcRect);
      std::vector<uint8_t> dst8((c.dstWidth + 2) * dstRows);
      StretchRect8(dst8.data(), src8.data(), c.dstWidth + 2, c.srcWidth, dstRect, srcRect);
      for (int y = 0; y < dstRows; ++y)
        for (int i = 0; i < c.dstWidth; ++i) {
          const int want = r.rows[y] * c.srcWidth + c.columns[i] + 1;
          EXPECT_EQ(dst.At(1 + i, y), want)
              << c.srcWidth << "->" << c.dstWidth << " col " << i << " row " << y;
          EXPECT_EQ(dst8[y * (c.dstWidth + 2) + 1 + i], want);
        }
      for (int y = 0; y < dstRows; ++y) {
        EXPECT_EQ(dst.At(0, y), 0);
        EXPECT_EQ(dst.At(c.dstWidth + 1, y), 0);
      }
      EXPECT_TRUE(dst.Intact());
    }
}

TEST(Pixel16, StretchKeyedAndEmptyRectanglesDrawNothing) {
  const uint16_t src[2] = {0, 9};
  GuardedSurface dst(4, 1, 5);
  // Each source pixel covers two target pixels; the first equals the key 0, so columns 0 and 1
  // keep their 5.
  StretchRectKeyed16(dst.Pixels(), src, dst.Pitch(), 4, TRect{0, 0, 4, 1}, TRect{0, 0, 2, 1});
  EXPECT_EQ(dst.At(0, 0), 5);
  EXPECT_EQ(dst.At(1, 0), 5);
  EXPECT_EQ(dst.At(2, 0), 9);
  EXPECT_EQ(dst.At(3, 0), 9);
  GuardedSurface empty(4, 1, 5);
  // Empty source, empty target, then an empty keyed target: no ratio exists to sample by, and
  // nothing is drawn.
  StretchRect16(empty.Pixels(), src, empty.Pitch(), 4, TRect{0, 0, 4, 1}, TRect{0, 0, 0, 1});
  StretchRect16(empty.Pixels(), src, empty.Pitch(), 4, TRect{0, 0, 0, 1}, TRect{0, 0, 2, 1});
  StretchRectKeyed16(empty.Pixels(), src, empty.Pitch(), 4, TRect{2, 0, 2, 1}, TRect{0, 0, 2, 1});
  for (int x = 0; x < 4; ++x) EXPECT_EQ(empty.At(x, 0), 5);
  EXPECT_TRUE(dst.Intact() && empty.Intact());
}

// Inclusive rectangles with reversed edges swapped, clamped to the buffer.
TEST(Pixel16, FillAndTintTakeInclusiveSwappedRectangles) {
  struct Case {
    TRect rect;
    TRect covered;  // inclusive; Left > Right means nothing
  } cases[] = {
      {{1, 1, 3, 2}, {1, 1, 3, 2}},   {{3, 2, 1, 1}, {1, 1, 3, 2}},   {{2, 0, 106, 0}, {2, 0, 5, 0}},
      {{-5, -5, 0, 0}, {0, 0, 0, 0}}, {{6, 0, 9, 3}, {1, 0, 0, 0}},   {{0, 4, 3, 9}, {1, 0, 0, 0}},
      {{-9, 0, -1, 3}, {1, 0, 0, 0}}, {{0, -9, 3, -1}, {1, 0, 0, 0}}, {{5, 3, 5, 3}, {5, 3, 5, 3}},
  };
  for (const Case& c : cases) {
    GuardedSurface fill(6, 4, 0x1111), tint(6, 4, 0xFFFF);
    // Each row carries kGuard spare pixels on both sides, so its pitch is wider than the packed
    // one.
    ASSERT_EQ(fill.Pitch(), 6 * 2 + 2 * 2 * GuardedSurface::kGuard);
    // These take pitch = Width * 2, so work on a packed copy.
    std::vector<uint16_t> a(24, 0x1111), b(24, 0xFFFF);
    // The fill writes the ordered edges back into its argument, which the checks below read, so
    // each call gets its own copy.
    TRect r1 = c.rect, r2 = c.rect;
    FillRect16(6, 4, a.data(), r1, 0x0000FF);
    TintRect16(6, 4, b.data(), r2, 0x000000);
    EXPECT_LE(r1.Left, r1.Right);
    EXPECT_LE(r1.Top, r1.Bottom);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 6; ++x) {
        const bool in =
            x >= c.covered.Left && x <= c.covered.Right && y >= c.covered.Top && y <= c.covered.Bottom;
        EXPECT_EQ(a[y * 6 + x], in ? 0xF800 : 0x1111) << x << "," << y;
        EXPECT_EQ(b[y * 6 + x], in ? 0x7BEF : 0xFFFF) << x << "," << y;
      }
  }
  std::vector<uint16_t> white(4, 0xFFFF);
  TRect all{0, 0, 3, 0};
  // Tinting mixes half and half, but white on white must stay white: halving each side separately
  // would give 15 + 15 = 30 instead of 31.
  TintRect16(4, 1, white.data(), all, 0xFFFFFF);
  for (uint16_t p : white) EXPECT_EQ(p, 0xFFFF);
}

TEST(Pixel16, FillRectValueUsesThePlacedSourceClip) {
  GuardedSurface dst(5, 3);
  // Only the rectangle's size, 4 x 5, matters to a solid fill. Placed at (-2, 1), it leaves
  // columns 0 and 1 of rows 1 and 2 visible.
  FillRectValue16(5, 3, dst.Pixels(), dst.Pitch(), 0xBEEF, -2, 1, TRect{10, 10, 14, 15});
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(dst.At(x, y), (y >= 1 && x < 2) ? 0xBEEF : 0) << x << "," << y;
  EXPECT_TRUE(dst.Intact());
}

// Drawn pixels as a picture: '#' outline colour, '.' untouched.
std::vector<std::string> Picture(const GuardedSurface& s) {
  std::vector<std::string> rows;
  for (int y = 0; y < s.Height(); ++y) {
    std::string row;
    for (int x = 0; x < s.Width(); ++x) row += s.At(x, y) == 0xFFFF ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

TEST(Pixel16, OutlineDrawsOnlyTheEdgesThatSurviveTheClip) {
  struct Case {
    // A side that falls outside is not redrawn along the border: at x = -1 with width 4 the left
    // edge is lost, and the middle row shows just the right edge at column 2.
    int x, y, w, h;
    std::vector<std::string> picture;
  } cases[] = {
      {1, 1, 4, 3, {"......", ".####.", ".#..#.", ".####.", "......"}},
      {-1, 1, 4, 3, {"......", "###...", "..#...", "###...", "......"}},
      {3, -1, 5, 3, {"...#..", "...###", "......", "......", "......"}},
      {0, 0, 1, 1, {"#.....", "......", "......", "......", "......"}},
      {2, 2, 0, 3, {"......", "......", "......", "......", "......"}},
      {6, 0, 3, 3, {"......", "......", "......", "......", "......"}},
  };
  for (const Case& c : cases) {
    GuardedSurface dst(6, 5);
    OutlineRect16(6, 5, dst.Pixels(), dst.Pitch(), 0xFFFFFF, c.x, c.y, c.w, c.h);
    EXPECT_EQ(Picture(dst), c.picture) << c.x << "," << c.y << " " << c.w << "x" << c.h;
    EXPECT_TRUE(dst.Intact());
  }
}

TEST(Pixel16, FrameBandsAreClippedAndMayOverlap) {
  struct Case {
    TRect rect;
    // Bands grow inwards from the inclusive edges, so thickness 2 fills a 4 x 3 frame completely,
    // and 0 draws nothing.
    uint16_t thickness;
    std::vector<std::string> picture;
  } cases[] = {
      {{0, 0, 5, 4}, 1, {"######", "#....#", "#....#", "#....#", "######"}},
      {{5, 4, 0, 0}, 1, {"######", "#....#", "#....#", "#....#", "######"}},
      {{9, 4, 3, 0}, 1, {"...###", "...#..", "...#..", "...#..", "...###"}},  // reversed, partly off
      {{1, 1, 4, 3}, 2, {"......", ".####.", ".####.", ".####.", "......"}},
      {{-2, -2, 3, 9}, 1, {"...#..", "...#..", "...#..", "...#..", "...#.."}},
      {{1, 0, 4, 4}, 0, {"......", "......", "......", "......", "......"}},
      {{6, 0, 9, 4}, 1, {"......", "......", "......", "......", "......"}},
  };
  for (const Case& c : cases) {
    // The frame routine takes no pitch and needs packed rows; the copy into a guarded surface is
    // there for Picture.
    std::vector<uint16_t> px(30);
    FrameRect16(6, 5, px.data(), c.rect, 0xFFFFFF, c.thickness);
    GuardedSurface view(6, 5);
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 6; ++x) view.At(x, y) = px[y * 6 + x];
    EXPECT_EQ(Picture(view), c.picture) << c.rect.Left << "," << c.rect.Top << " t" << c.thickness;
  }
}

TEST(Pixel16, PresentConvertsToEachDisplayDepth) {
  const uint16_t src[5] = {0xFFFF, 0x07E0, 0xF800, 0x001F, 0x0821};
  struct Case {
    int bits;
    // 24 and 32 bits store blue, green, red, and 32 adds a zero byte. At 15 bits green loses its
    // lowest bit, so 0x0821 becomes 0x0401. Depth 8 writes nothing.
    std::vector<uint8_t> bytes;  // per pixel, little-endian
  } cases[] = {
      {15, {0xFF, 0x7F, 0xE0, 0x03, 0x00, 0x7C, 0x1F, 0x00, 0x01, 0x04}},
      {16, {0xFF, 0xFF, 0xE0, 0x07, 0x00, 0xF8, 0x1F, 0x00, 0x21, 0x08}},
      {24, {0xF8, 0xFC, 0xF8, 0x00, 0xFC, 0x00, 0x00, 0x00, 0xF8, 0xF8, 0x00, 0x00, 0x08, 0x04, 0x08}},
      {32, {0xF8, 0xFC, 0xF8, 0,    0x00, 0xFC, 0x00, 0,    0x00, 0x00,
            0xF8, 0,    0xF8, 0x00, 0x00, 0,    0x08, 0x04, 0x08, 0}},
      {8, {}},
  };
  for (const PixelRoutines* form : kForms) {
    RoutinesScope scope(form);
    for (const Case& c : cases) {
      std::vector<uint8_t> surf(64, 0xEE);
      PresentBuffer(5, 1, surf.data(), src, c.bits, 64, 10);
      // Bytes past the converted row must keep their 0xEE filler.
      for (size_t i = 0; i < surf.size(); ++i)
        EXPECT_EQ(surf[i], i < c.bytes.size() ? c.bytes[i] : 0xEE) << c.bits << " byte " << i;
    }
  }
}

TEST(Pixel16, PresentRectConvertsOnlyTheOverlap) {
  // A 3 x 2 buffer onto a 2 x 3 surface of 32 bits: the 2 x 2 top-left overlap.
  const uint16_t src[6] = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
  std::vector<uint32_t> surf(2 * 3, 0xEEEEEEEE);
  // Width and height are clipped separately. Without the width clip, the third pixel of the second
  // row would spill into the surface's last row, which must stay untouched.
  PresentBufferRect(2, 3, surf.data(), 8, 32, src, 6, 3, 2);
  const std::vector<uint32_t> expected = {0x00F8FCF8, 0x00F8FCF8, 0x00F8FCF8,
                                          0x00F8FCF8, 0xEEEEEEEE, 0xEEEEEEEE};
  EXPECT_EQ(surf, expected);
}

}  // namespace
