/*
 * Checks 565 palette conversions and single-colour adjustments against exact results. The palette
 * functions convert 256 entries from one buffer into another, while the HSV, mix, scale and offset
 * functions each return one packed pixel. Expected values fix rounding and clamping to the bit.
 */
#include <gtest/gtest.h>

#include <vector>

#include "render/PaletteEffects.h"

namespace {

TEST(PaletteEffects, PaletteRenderings) {
  struct Case {
    // Grey is a third of the channel sum: pure red 0xF800 gives red 10 of 31 and green 20 of 63,
    // packed as 0x528A. The red, green and blue columns keep one channel of that grey.
    uint16_t in, grey, red, green, blue, to555;
  } cases[] = {
      {0xFFFF, 0xFFDF, 0xF800, 0x07C0, 0x001F, 0x7FFF}, {0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000},
      {0x0020, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000}, {0xF800, 0x528A, 0x5000, 0x0280, 0x000A, 0x7C00},
      {0x07E0, 0x52AA, 0x5000, 0x02A0, 0x000A, 0x03E0},
  };
  std::vector<uint16_t> pal(256, 0x1234);
  for (size_t i = 0; i < std::size(cases); ++i) pal[i] = cases[i].in;
  std::vector<uint16_t> grey(256), red(256), green(256), blue(256), p555(256);
  PaletteToGrey(pal.data(), grey.data());
  PaletteToRed(pal.data(), red.data());
  PaletteToGreen(pal.data(), green.data());
  PaletteToBlue(pal.data(), blue.data());
  Palette565To555(pal.data(), p555.data());
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(grey[i], cases[i].grey) << std::hex << cases[i].in;
    EXPECT_EQ(red[i], cases[i].red) << std::hex << cases[i].in;
    EXPECT_EQ(green[i], cases[i].green) << std::hex << cases[i].in;
    EXPECT_EQ(blue[i], cases[i].blue) << std::hex << cases[i].in;
    EXPECT_EQ(p555[i], cases[i].to555) << std::hex << cases[i].in;
  }
  EXPECT_EQ(grey[255], grey[200]);  // every entry is treated
  // In place.
  std::vector<uint16_t> same = pal;
  // Source and target may be the same array.
  PaletteToGrey(same.data(), same.data());
  EXPECT_EQ(same, grey);
}

TEST(PaletteEffects, PaletteToRgbTriples) {
  std::vector<uint16_t> pal(256, 0);
  pal[1] = 0xFFFF;
  // Channels widen by a shift that leaves the low bits zero: 0x0841 holds 1, 2, 1 and becomes 8,
  // 8, 8.
  pal[2] = 0x0841;
  pal[255] = 0xF81F;
  std::vector<uint8_t> rgb(768, 0xEE);
  PaletteToRgb(pal.data(), rgb.data());
  EXPECT_EQ(std::vector<uint8_t>(rgb.begin(), rgb.begin() + 9),
            (std::vector<uint8_t>{0, 0, 0, 0xF8, 0xFC, 0xF8, 0x08, 0x08, 0x08}));
  EXPECT_EQ(std::vector<uint8_t>(rgb.end() - 3, rgb.end()), (std::vector<uint8_t>{0xF8, 0x00, 0xF8}));
}

TEST(PaletteEffects, HsvAdjustment) {
  struct Case {
    const char* what;
    uint8_t rgb[3];
    // Hue is in degrees and clamps at 360, so 500 leaves red alone instead of turning it by 140.
    // Saturation and value are percentages.
    int16_t hue, sat, val;
    uint16_t expected;
  } cases[] = {
      {"no change packs directly", {200, 100, 50}, 0, 0, 0, 0xCB26},
      {"red turned 120 is green", {255, 0, 0}, 120, 0, 0, 0x07E0},
      {"red turned 240 is blue", {255, 0, 0}, 240, 0, 0, 0x001F},
      {"red turned 60 is yellow", {255, 0, 0}, 60, 0, 0, 0xFFE0},
      {"360 keeps the hue", {255, 0, 0}, 360, 0, 0, 0xF800},
      {"-360 keeps the hue", {255, 0, 0}, -360, 0, 0, 0xF800},
      {"500 acts as 360", {255, 0, 0}, 500, 0, 0, 0xF800},
      {"-120 from red is blue", {255, 0, 0}, -120, 0, 0, 0x001F},
      {"grey gains saturation towards cyan", {128, 128, 128}, 0, 50, 0, 0x4410},
      {"value -100 is black", {200, 100, 50}, 0, 0, -100, 0x0000},
      {"value 100 doubles", {100, 100, 100}, 0, 0, 100, 0xCE59},
      {"value 100 stops at 255", {200, 200, 200}, 0, 0, 100, 0xFFFF},
      {"value above 100 acts as 100", {100, 100, 100}, 0, 0, 300, 0xCE59},
      {"saturation -100 is grey of the value", {255, 0, 0}, 0, -100, 0, 0xFFFF},
  };
  for (const Case& c : cases) EXPECT_EQ(HsvAdjustColour(c.rgb, c.hue, c.sat, c.val), c.expected) << c.what;
}

TEST(PaletteEffects, MixScaleAndOffset) {
  // Weight 0 gives the first colour and 255 exactly the second. Fractions drop: white at 64 over
  // black is 7, 15, 7.
  EXPECT_EQ(MixColour565(0xFFFF, 0x0000, 128), 0x7BEF);
  EXPECT_EQ(MixColour565(0x1234, 0xABCD, 0), 0x1234);
  EXPECT_EQ(MixColour565(0x1234, 0xABCD, 255), 0xABCD);
  EXPECT_EQ(MixColour565(0x0000, 0xFFFF, 64), 0x39E7);

  struct Scale {
    uint16_t in;
    // Percentages per channel, clamped to the field: 0x8000 has red 16, which doubles to 32 and is
    // held at 31.
    int16_t r, g, b;
    uint16_t expected;
  } scales[] = {
      {0xFFFF, -100, 0, 0, 0x07FF}, {0xFFFF, 0, -100, -100, 0xF800}, {0x7800, 100, 0, 0, 0xF000},
      {0x8000, 100, 0, 0, 0xF800},  {0x03E0, 0, 100, 0, 0x07C0},     {0x0010, 0, 0, 100, 0x001F},
      {0x0842, 50, 50, 50, 0x0863},
  };
  for (const Scale& s : scales)
    EXPECT_EQ(ScaleChannels565(s.in, s.r, s.g, s.b), s.expected)
        << std::hex << s.in << " " << s.r << s.g << s.b;

  struct Offset {
    const char* what;
    uint16_t in;
    // Offsets are in 8-bit units. Red 16 stands for 128, so +7 stays in its step and -1 falls to
    // 127, one step down. Blue moves by whole eights, so -7 changes nothing.
    int16_t r, g, b;
    uint16_t expected;
  } offsets[] = {
      {"red +7 rounds down", 0x8000, 7, 0, 0, 0x8000},    {"red +8 one step", 0x8000, 8, 0, 0, 0x8800},
      {"red -1 one step down", 0x8000, -1, 0, 0, 0x7800}, {"red -1 at zero", 0x0000, -1, 0, 0, 0x0000},
      {"red +300 saturates", 0x0000, 300, 0, 0, 0xF800},  {"green +3 nothing", 0x0400, 0, 3, 0, 0x0400},
      {"green -1 one step", 0x0400, 0, -1, 0, 0x03E0},    {"blue -7 nothing", 0x0010, 0, 0, -7, 0x0010},
      {"blue -8 one step", 0x0010, 0, 0, -8, 0x000F},     {"blue +8 one step", 0x0010, 0, 0, 8, 0x0011},
  };
  for (const Offset& o : offsets) EXPECT_EQ(OffsetChannels565(o.in, o.r, o.g, o.b), o.expected) << o.what;
}

}  // namespace
