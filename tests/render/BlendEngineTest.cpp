/*
 * Checks the set-up of the 16-bit engine: its channel masks, its surface buffer, the aligned
 * memory, the effect tick and the memo lines it leaves. Layout, blit table and memo are shared by
 * the whole process, so what one test sets is seen by the next, and the layout test ends by going
 * back to 5-6-5.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/Clock.h"
#include "render/BlendEngine.h"
#include "runtime/MemoLines.h"

namespace {

TEST(BlendEngine, LayoutMasks) {
  struct Case {
    bool is565;
    uint16_t red, green, half;
    // The half mask clears the lowest bit of each channel, so that a shift right by one cannot
    // spill into the neighbour. The spread mask holds green in the upper half and red and blue in
    // the lower, which leaves gaps between them for products.
    uint32_t half32, spread;
  } cases[] = {{true, 0xF800, 0x07E0, 0xF7DE, 0xF7DEF7DE, 0x07E0F81F},
               {false, 0x7C00, 0x03E0, 0x7BDE, 0x7BDE7BDE, 0x03E07C1F}};
  for (const Case& c : cases) {
    SetEngineLayout(c.is565);
    const PixelLayout& l = EngineLayout();
    EXPECT_EQ(IsPixel565(), c.is565);
    EXPECT_EQ(l.RedMask, c.red);
    EXPECT_EQ(l.GreenMask, c.green);
    EXPECT_EQ(l.BlueMask, 0x001F);
    EXPECT_EQ(l.HalfMask, c.half);
    EXPECT_EQ(l.HalfMask32, c.half32);
    EXPECT_EQ(l.SpreadMask, c.spread);
  }
  SetEngineLayout(true);
}

TEST(BlendEngine, EveryDisplayKeepsTheEngineIn565) {
  for (uint32_t redMask : {0x7C00u, 0xF800u, 0u, 0x00FF0000u}) {
    // Starts from the other layout, so that only InitPixelFormat can have brought 5-6-5 back.
    SetEngineLayout(false);
    rSurface16 s;
    InitPixelFormat(8, 4, redMask, s);
    EXPECT_TRUE(IsPixel565()) << std::hex << redMask;
    FreeSurface16(s);
  }
  EXPECT_TRUE(Memo1.Contains("5-5-5"));
}

TEST(BlendEngine, SurfaceIsRebuiltOnEveryRun) {
  rSurface16 s;
  InitPixelFormat(10, 6, 0xF800, s);
  EXPECT_EQ(s.Width, 10);
  EXPECT_EQ(s.Height, 6);
  EXPECT_EQ(s.Pitch, 20);
  EXPECT_EQ(s.ByteSize, 120);
  EXPECT_EQ(s.PixelCount, 60);
  ASSERT_NE(s.Pixels, nullptr);
  std::memset(s.Pixels, 0xAB, size_t(s.ByteSize));
  InitPixelFormat(7, 3, 0xF800, s);  // the old buffer is freed (the leak checker would see it otherwise)
  EXPECT_EQ(s.Width, 7);
  EXPECT_EQ(s.Pitch, 14);
  EXPECT_EQ(s.ByteSize, 42);
  // 42 bytes take 48 in memory, and writing all of them lets a memory checker catch a shorter
  // block.
  std::memset(s.Pixels, 0, 48);  // rounded up to a multiple of 8
  for (int o = 0; o < 8; ++o)
    for (int k = 0; k < 4; ++k) EXPECT_EQ(IndexedBlitTable[o][k], PlainIndexedBlit(o, k));
  FreeSurface16(s);
  EXPECT_EQ(s.Pixels, nullptr);
  EXPECT_EQ(s.Width, 0);
}

TEST(BlendEngine, AlignedAllocationRoundsUpToEight) {
  struct Case {
    size_t size, usable;
  } cases[] = {{1, 8}, {7, 8}, {8, 8}, {9, 16}, {16, 16}, {17, 24}};
  for (const Case& c : cases) {
    void* p = nullptr;
    // The pointer is both stored in p and returned.
    void* r = GetMemAligned8(p, c.size);
    ASSERT_EQ(p, r);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 8, 0u);
    std::memset(p, 0x5A, c.usable);  // the sanitizer reports a write past the block
    FreeMemAligned8(p);
  }
}

TEST(BlendEngine, EffectTickIsStamped) {
  platform::FakeClock clock;
  platform::InstallClock(&clock);
  clock.SetTickCount(12345);
  StampEffectTick();
  // The clock moves on after the stamp, which shows that the tick is stored and not read afresh.
  clock.SetTickCount(20000);
  EXPECT_EQ(GetEffectTick(), 12345u);
  // The fake clock is a local variable, so it must be uninstalled before it is destroyed.
  platform::InstallClock(nullptr);
}

}  // namespace

namespace {

TEST(BlendEngine, SetUpNamesTheChosenRoutinesInTheMemo) {
  rSurface16 s;
  InitPixelFormat(4, 4, 0xF800, s);
  InitPixelFormat(4, 4, 0xF800, s);
  size_t lines = 0;
  for (const std::string& line : Memo1.Lines()) lines += line.rfind("pixel routines: ", 0) == 0;
  // Two runs here, and any by earlier tests in the same process, must leave a single such line.
  EXPECT_EQ(lines, 1u);
  FreeSurface16(s);
}

}  // namespace
