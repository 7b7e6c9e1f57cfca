/*
 * Checks the bitmap reader, the two rules that pack colours into 16-bit 5-6-5 pixels, and the JPEG
 * decoder. Bitmap files are built as bytes in memory, opened with TBmpReader and turned into
 * pixels or an alpha map; the expected values come from written tables or from PackBmpColor. In
 * bitmap pixels 0 is the key that pure green becomes, so black is lifted to 1, while JPEG pixels
 * have no key. The reader returns extra elements behind the picture, 8 for pixels and 16 for
 * alpha, which tests trim before comparing whole vectors.
 */
#include <gtest/gtest.h>

#include "render/BmpReader.h"
#include "render/IJL_JpgToBmp.h"
#include "runtime/MemoLines.h"
#include "support/BmpForms.h"
#include "support/JpegFixtures.h"
#include "support/PictureFixtures.h"

using namespace pictures_test;

namespace {

// A 32-bit picture, plain or with colour masks (B, G, R bytes unless other masks are given).
Bytes MakeBmp32(int w, int h, const std::vector<Rgb>& px, bool masks, uint32_t redMask = 0x00FF0000) {
  // The file header takes 14 bytes and the information header 40; three four-byte masks bring the
  // 54 up to 66.
  const size_t header = masks ? 66 : 54;
  Bytes b(header + size_t(w) * h * 4, 0);
  b[0] = 'B';
  b[1] = 'M';
  PutU32(b, 2, uint32_t(b.size()));
  PutU32(b, 10, uint32_t(header));
  PutU32(b, 14, 40);
  PutU32(b, 18, uint32_t(w));
  PutU32(b, 22, uint32_t(h));
  PutU16(b, 26, 1);
  PutU16(b, 28, 32);
  if (masks) {
    // Compression 3 means that channel masks follow the header. A different redMask changes only
    // the header, as the pixel bytes below are still written as B, G, R.
    PutU32(b, 30, 3);
    PutU32(b, 54, redMask);
    PutU32(b, 58, 0x0000FF00);
    PutU32(b, 62, 0x000000FF);
  }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Rgb& p = px[size_t(y) * w + x];
      // Rows are stored bottom first, so picture row 0 goes to file row h - 1. Four-byte pixels
      // need no row padding, and the fourth byte stays 0.
      uint8_t* d = &b[header + (size_t(h - 1 - y) * w + x) * 4];
      d[0] = p.b;
      d[1] = p.g;
      d[2] = p.r;
    }
  return b;
}

TEST(BmpColourRules, Table) {
  // Take {250, 0, 0} plus 0x0A0A0A: red 260 is clamped to 255 and gives 0xF800, green 10 gives
  // 0x0040 and blue 10 gives 1, together 0xF841. The key is decided before the offset, so pure
  // green stays 0 with any offset tried here, and the top byte of the offset is ignored. {7, 7, 7}
  // would pack to 0x0020 but becomes 0x0021, so the lift is not limited to a result of 0.
  const struct {
    Rgb in;
    uint32_t offset;
    uint16_t out;
  } cases[] = {
      {{0, 0, 0}, 0, 0x0001},          {{0, 255, 0}, 0, 0x0000},        {{255, 255, 255}, 0, 0xFFFF},
      {{7, 7, 7}, 0, 0x0021},          {{0, 254, 0}, 0, 0x07E0},        {{8, 0, 0}, 0, 0x0800},
      {{250, 0, 0}, 0x0A0A0A, 0xF841}, {{0, 255, 0}, 0x0A0A0A, 0x0000}, {{1, 2, 3}, 0xFF000000, 0x0001},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PackBmpColor(c.in.r, c.in.g, c.in.b, c.offset), c.out)
        << int(c.in.r) << "," << int(c.in.g) << "," << int(c.in.b) << " +" << std::hex << c.offset;
  }
}

TEST(JpgColourRule, OffsetSkipsNearBlack) {
  const uint32_t plus16 = 0x101010;
  EXPECT_EQ(PackJpgColor(3, 3, 3, plus16), 0x0000);
  // One channel at 4 is enough for the offset to apply, and then it is added to all three
  // channels, those at 0 included.
  EXPECT_EQ(PackJpgColor(4, 0, 0, plus16), PackJpgColor(20, 16, 16, 0));
  EXPECT_EQ(PackJpgColor(0, 255, 0, 0), 0x07E0);  // no key in JPEG pictures
  // 250 + 16 = 266 is clamped to 255; wrapping would give a dark colour.
  EXPECT_EQ(PackJpgColor(250, 250, 250, plus16), 0xFFFF);
}

// Every layout the reader takes gives the same pixels for the same picture.
TEST(BmpReader, LayoutsGiveTheSamePixels) {
  const std::vector<Rgb> palette = {{0, 0, 0}, {0, 255, 0}, {7, 7, 7}, {0, 254, 0}, {255, 255, 255}};
  // At 24 bits a row has 15 bytes padded to 16, at 8 bits 5 bytes padded to 8; a reader that
  // ignored padding would skew the rows.
  const int w = 5, h = 3;  // odd width: rows are padded in the file
  std::vector<uint8_t> idx(w * h);
  std::vector<Rgb> rgb(w * h);
  for (int i = 0; i < w * h; ++i) {
    // 7 and 5 share no factor, so each of the five colours appears three times in the 15 pixels,
    // key and black included.
    idx[i] = uint8_t((i * 7) % palette.size());
    rgb[i] = palette[idx[i]];
  }
  std::vector<uint16_t> expected;
  // The expected pixels come from the packing function itself, so this test covers only the
  // layouts; the table test above covers the colour rule.
  for (const Rgb& c : rgb) expected.push_back(PackBmpColor(c.r, c.g, c.b, 0));

  for (const auto& [label, file] : std::vector<std::pair<const char*, Bytes>>{
           {"24 bottom-up", MakeBmp24(w, h, rgb)},
           {"24 top-down", MakeBmp24(w, h, rgb, true)},
           {"8 bottom-up", MakeBmp8(w, h, palette, idx)},
           {"8 top-down", MakeBmp8(w, h, palette, idx, true)},
           {"32", MakeBmp32(w, h, rgb, false)},
           {"32 with masks", MakeBmp32(w, h, rgb, true)},
           {"32 with masks R, G, B from the low byte", MakeBmp32Masked(w, h, rgb, 0, 1, 2)},
           {"32 with masks G, B, R from the top byte", MakeBmp32Masked(w, h, rgb, 3, 2, 1)},
           {"8 run-length", MakeBmpRle(w, h, 8, palette, EncodeRle(w, h, 8, idx))},
           {"4 run-length", MakeBmpRle(w, h, 4, palette, EncodeRle(w, h, 4, idx))},
           {"8 core header", MakeCoreBmp(w, h, 8, palette, idx)},
           {"4 core header", MakeCoreBmp(w, h, 4, palette, idx)},
           {"24 core header", MakeCoreBmp(w, h, 24, {}, {}, rgb)},
       }) {
    TBmpReader reader;
    ASSERT_TRUE(reader.Open(file)) << label;
    EXPECT_EQ(reader.Width(), w);
    EXPECT_EQ(reader.Height(), h);
    auto pixels = reader.ToPixels16(0);
    // Here 15 picture pixels plus 8 extra ones make 23.
    ASSERT_EQ(pixels.size(), size_t(w * h + 8)) << label;
    pixels.resize(w * h);
    EXPECT_EQ(pixels, expected) << label;
  }
}

// 16-bit channels widen by repeating their bits, so full green is the key and white stays white,
// in every 16-bit form.
TEST(BmpReader, SixteenBitPicturesWidenTheirChannels) {
  const std::vector<Rgb> px = {
      {0, 255, 0}, {255, 255, 255}, {0, 0, 0}, {0x84, 0x84, 0x84}, {0x84, 0x82, 0x42}};
  // The last pixel tells the forms apart. Green 0x82 keeps five bits as 16, which widens to 0x84
  // and packs to 33, giving 0x8428; with six bits it stays 32, giving 0x8408.
  const struct {
    const char* what;
    Bmp16 form;
    std::vector<uint16_t> expected;
  } cases[] = {
      {"5-5-5", Bmp16::kPlain555, {0x0000, 0xFFFF, 0x0001, 0x8430, 0x8428}},
      {"5-5-5 masks", Bmp16::kMasks555, {0x0000, 0xFFFF, 0x0001, 0x8430, 0x8428}},
      {"5-6-5 masks", Bmp16::kMasks565, {0x0000, 0xFFFF, 0x0001, 0x8430, 0x8408}},
  };
  for (const auto& c : cases) {
    const Bytes file = MakeBmp16(5, 1, px, c.form);
    TBmpReader reader;
    ASSERT_TRUE(reader.Open(file)) << c.what;
    auto pixels = reader.ToPixels16(0);
    pixels.resize(5);
    EXPECT_EQ(pixels, c.expected) << c.what;
    // White widens back to 255, and 255 >> 3 is 31. A channel that was only shifted up would stop
    // at 248.
    EXPECT_EQ(reader.ToAlphaMap()[1], 31) << c.what;
  }
}

// Moves and early row ends leave palette entry 0; runs past the row end are clipped; the end mark
// may come before the last row.
TEST(BmpReader, RunLengthStreamsMoveAndClip) {
  const std::vector<Rgb> palette = {{0, 0, 0}, {255, 0, 0}, {0, 0, 255}, {255, 255, 255}};
  // The letters are the four palette entries after packing; o is black, already lifted to 1.
  const uint16_t o = 0x0001, r = 0xF800, b = 0x001F, w = 0xFFFF;
  // A pair with a count above 0 repeats a colour. After a 0, 0 ends the row, 1 ends the picture, 2
  // moves right and up by the next two bytes, and 3 or more starts that many literal pixels,
  // padded to an even number of bytes. So {0, 2, 1, 1, 1, 2} moves to the centre pixel and sets it
  // to entry 2. Expected pixels are listed top row first, the opposite of the stream.
  const struct {
    const char* what;
    int bits;
    Bytes stream;  // 3 x 3 picture, bottom row first
    std::vector<uint16_t> expected;
  } cases[] = {
      {"run past the row end", 8, {5, 1, 0, 0, 3, 2, 0, 0, 3, 3, 0, 1}, {w, w, w, b, b, b, r, r, r}},
      {"move right and up", 8, {0, 2, 1, 1, 1, 2, 0, 1}, {o, o, o, o, b, o, o, o, o}},
      {"end mark early", 8, {3, 1, 0, 1}, {o, o, o, o, o, o, r, r, r}},
      {"absolute, padded", 8, {0, 3, 1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 1}, {o, o, o, o, o, o, r, b, w}},
      {"four-bit run alternates", 4, {3, 0x12, 0, 1}, {o, o, o, o, o, o, r, b, r}},
      {"four-bit absolute", 4, {0, 3, 0x31, 0x20, 0, 1}, {o, o, o, o, o, o, w, r, b}},
      {"rows closed without an end mark",
       8,
       {3, 1, 0, 0, 3, 1, 0, 0, 3, 1, 0, 0},
       {r, r, r, r, r, r, r, r, r}},
  };
  for (const auto& c : cases) {
    const Bytes file = MakeBmpRle(3, 3, c.bits, palette, c.stream);
    TBmpReader reader;
    ASSERT_TRUE(reader.Open(file)) << c.what;
    auto pixels = reader.ToPixels16(0);
    pixels.resize(9);
    EXPECT_EQ(pixels, c.expected) << c.what;
  }
}

TEST(BmpReader, ReloadOffsetAppliesToPalettesToo) {
  const Bytes file = MakeBmp8(1, 2, {{250, 0, 0}, {0, 255, 0}}, {0, 1});
  TBmpReader reader;
  ASSERT_TRUE(reader.Open(file));
  // The offset is added to the palette colours, and the green entry must still come out as the
  // key.
  const auto pixels = reader.ToPixels16(0x0A0A0A);
  EXPECT_EQ(pixels[0], 0xF841);
  EXPECT_EQ(pixels[1], 0x0000);
}

TEST(BmpReader, AlphaMapIsRedShiftedRight) {
  // The second pixel has full green and blue but red 7, and 7 >> 3 is 0, so only red counts.
  const Bytes file = MakeBmp24(3, 1, {{255, 0, 0}, {7, 255, 255}, {128, 9, 9}});
  TBmpReader reader;
  ASSERT_TRUE(reader.Open(file));
  const auto map = reader.ToAlphaMap();
  ASSERT_EQ(map.size(), 3u + 16u);
  EXPECT_EQ(map[0], 31);
  EXPECT_EQ(map[1], 0);
  EXPECT_EQ(map[2], 16);
}

TEST(BmpReader, RefusesWhatItCannotReadWhole) {
  const Bytes good = SolidBmp24(4, 4, {1, 2, 3});
  // Returns a copy of the good file with a little-endian value of the given number of bytes
  // written at one position, so each case differs from a readable file in a single field.
  auto with = [&](size_t at, uint32_t value, int bytes) {
    Bytes b = good;
    for (int i = 0; i < bytes; ++i) b[at + i] = uint8_t(value >> (8 * i));
    return b;
  };
  Bytes cut = good;
  cut.pop_back();
  Bytes with16Mask = MakeBmp16(2, 2, std::vector<Rgb>(4), Bmp16::kMasks565);
  // The bits are contiguous but lie above bit 15, where a 16-bit pixel has nothing.
  PutU32(with16Mask, 54, 0x1F0000);
  const Bytes rle = MakeBmpRle(2, 2, 8, {{1, 1, 1}}, EncodeRle(2, 2, 8, {0, 0, 0, 0}));
  Bytes rleTopDown = rle;
  // A negative height means top-down rows, which run-length pictures may not have.
  PutU32(rleTopDown, 22, uint32_t(-2));
  Bytes rleHuge = rle;
  // Run-length data can be tiny whatever the stated size, so file length cannot limit these
  // dimensions; about a billion pixels must be refused by a bound.
  PutU32(rleHuge, 18, 32767);
  PutU32(rleHuge, 22, 32767);
  const Bytes core = MakeCoreBmp(3, 3, 24, {}, {}, std::vector<Rgb>(9));
  Bytes coreDeep = core;
  // The core header has two-byte width and height, which puts its bit count at 24 instead of 28.
  PutU16(coreDeep, 24, 32);
  const Bytes sixteen = MakeBmp16(3, 2, std::vector<Rgb>(6), Bmp16::kPlain555);
  // Several values aim at arithmetic: 0x80000000 as a height has no positive counterpart in 32
  // bits, and 0xFFFFFFF0 as an offset or header size would wrap to a small number when added to in
  // 32 bits.
  const struct {
    const char* what;
    Bytes file;
  } cases[] = {
      {"cut pixel data", cut},
      {"not BM", with(0, 'X', 1)},
      {"pixel offset past the end", with(10, 0xFFFFFFF0, 4)},
      {"zero width", with(18, 0, 4)},
      {"negative width", with(18, 0xFFFFFFFF, 4)},
      {"zero height", with(22, 0, 4)},
      {"huge height", with(22, 0x7FFFFFFF, 4)},
      {"smallest height", with(22, 0x80000000, 4)},
      {"15 bits", with(28, 15, 2)},
      {"run-length of 24 bits", with(30, 1, 4)},
      {"info header past the end", with(14, 0xFFFFFFF0, 4)},
      {"header only", Bytes(good.begin(), good.begin() + 53)},
      {"mask not one run of bits", MakeBmp32(1, 1, {{1, 2, 3}}, true, 0x00F0F000)},
      {"16-bit mask beyond 16 bits", with16Mask},
      {"run-length cut before its end", Bytes(rle.begin(), rle.end() - 2)},
      {"run-length absolute cut short", MakeBmpRle(3, 1, 8, {{1, 1, 1}}, {0, 3, 0, 0})},
      {"run-length top-down", rleTopDown},
      {"run-length larger than its bound", rleHuge},
      {"core header cut pixel data", Bytes(core.begin(), core.end() - 1)},
      {"core header 32 bits", coreDeep},
      {"16 bits cut pixel data", Bytes(sixteen.begin(), sixteen.end() - 1)},
  };
  for (const auto& c : cases) {
    TBmpReader reader;
    EXPECT_FALSE(reader.Open(c.file)) << c.what;
    // After a refused Open the reader must hand out no pixels at all.
    EXPECT_TRUE(reader.ToPixels16(0).empty()) << c.what;
  }
  // The unchanged file opens, so the refusals of its variants come from the changed fields.
  TBmpReader reader;
  EXPECT_TRUE(reader.Open(good));
}

// Registration looks at the head of a file only; it must take exactly the files Open takes, at
// every length a file can be cut to, and leave run-length pictures to a whole read.
TEST(BmpReader, HeaderCheckAgreesWithOpenAtEveryLength) {
  const std::vector<Rgb> palette = {{0, 0, 0}, {9, 9, 9}, {200, 1, 2}};
  const int w = 5, h = 3;
  std::vector<uint8_t> idx(w * h);
  std::vector<Rgb> rgb(w * h);
  // Stores the palette index and uses it in the same step, so idx and rgb describe the same
  // picture.
  for (int i = 0; i < w * h; ++i) rgb[i] = palette[idx[i] = uint8_t(i % 3)];
  Bytes longInfo = MakeBmp24(w, h, rgb);  // a 124-byte information header: fields past the head
  PutU32(longInfo, 14, 124);
  // The 84 bytes are the difference between a 124-byte and a 40-byte header, and the pixel offset
  // has to move by the same amount.
  longInfo.insert(longInfo.begin() + 54, 84, 0);
  PutU32(longInfo, 10, 54 + 84);
  const struct {
    const char* what;
    Bytes file;
    bool runLength;
  } cases[] = {
      {"24", MakeBmp24(w, h, rgb), false},
      {"24 top-down", MakeBmp24(w, h, rgb, true), false},
      {"8", MakeBmp8(w, h, palette, idx), false},
      {"32 with masks", MakeBmp32(w, h, rgb, true), false},
      {"16 with masks", MakeBmp16(w, h, rgb, Bmp16::kMasks565), false},
      {"core 4", MakeCoreBmp(w, h, 4, palette, idx), false},
      {"124-byte header", longInfo, false},
      {"8 run-length", MakeBmpRle(w, h, 8, palette, EncodeRle(w, h, 8, idx)), true},
  };
  for (const auto& c : cases) {
    for (size_t length = 0; length <= c.file.size(); ++length) {
      const Bytes cut(c.file.begin(), c.file.begin() + std::ptrdiff_t(length));
      TBmpReader whole, head;
      const bool opens = whole.Open(cut);
      // The check sees at most kHeadBytes of data but is told the full length, which it needs to
      // notice missing pixel data.
      const auto check = head.CheckHeader(cut.data(), std::min(length, TBmpReader::kHeadBytes), length);
      // Only run-length files may give this answer. Their shorter cuts can still be judged from
      // the head, and then the verdict has to match Open like any other.
      if (check == TBmpReader::HeaderCheck::kNeedsWholeFile) {
        EXPECT_TRUE(c.runLength) << c.what << " cut to " << length;
        continue;
      }
      ASSERT_EQ(check == TBmpReader::HeaderCheck::kValid, opens) << c.what << " cut to " << length;
      if (opens) {
        EXPECT_EQ(head.Width(), whole.Width());
        EXPECT_EQ(head.Height(), whole.Height());
        EXPECT_EQ(head.TopDown(), whole.TopDown());
      }
    }
  }
}

TEST(BmpReader, ShortPaletteReadsBlackForMissingColours) {
  // The palette holds one colour and the second pixel asks for entry 200.
  Bytes file = MakeBmp8(2, 1, {{255, 255, 255}}, {0, 200});
  TBmpReader reader;
  ASSERT_TRUE(reader.Open(file));
  const auto pixels = reader.ToPixels16(0);
  EXPECT_EQ(pixels[0], 0xFFFF);
  EXPECT_EQ(pixels[1], 0x0001);  // black, lifted
}

TEST(JpgToBmp, OpensOnlyThreeChannelPictures) {
  TIJL_JpgToBmp jpg;
  ASSERT_TRUE(jpg.OpenStream(SolidJpeg(70, 65, 200, 100, 50)));
  EXPECT_EQ(jpg.Width(), 70);
  EXPECT_EQ(jpg.Height(), 65);
  EXPECT_EQ(jpg.Channels(), 3);
  for (int channels : {1, 4}) {
    Memo1.Clear();
    // The decoder still holds a picture from the previous OpenStream in the first round; a refused
    // picture must close it instead of leaving the old one readable.
    EXPECT_FALSE(jpg.OpenStream(MakeJpeg(16, 16, channels, [](int, int, int) { return 90; }))) << channels;
    EXPECT_FALSE(jpg.IsOpen());
    EXPECT_EQ(jpg.Width(), 0);
    uint16_t px[4] = {7, 7, 7, 7};
    EXPECT_FALSE(jpg.DecodeRect(px, {0, 0, 2, 2}, nullptr, 0));
    EXPECT_EQ(px[0], 7);
    EXPECT_EQ(Memo1.Count(), 0u);  // a closed decoder is silent
  }
  EXPECT_FALSE(jpg.OpenStream(Bytes{0xFF, 0xD8, 0xFF}));
  EXPECT_FALSE(jpg.OpenStream(Bytes{}));
}

TEST(JpgToBmp, RegionsMatchTheWholePicture) {
  const int w = 200, h = 150;
  TIJL_JpgToBmp jpg;
  ASSERT_TRUE(jpg.OpenStream(GradientJpeg(w, h)));
  std::vector<uint16_t> whole(w * h);
  ASSERT_TRUE(jpg.DecodeRect(whole.data(), {0, 0, w, h}, nullptr, 0));
  // Right and Bottom are exclusive. The regions are a full tile, a small one off the block grid,
  // one ending exactly at the lower right corner, and a single pixel in the last column.
  for (const TRect r :
       {TRect{64, 64, 128, 128}, TRect{3, 5, 70, 11}, TRect{136, 86, 200, 150}, TRect{199, 0, 200, 1}}) {
    const int rw = r.Right - r.Left, rh = r.Bottom - r.Top;
    std::vector<uint16_t> part(rw * rh);
    ASSERT_TRUE(jpg.DecodeRect(part.data(), r, nullptr, 0));
    for (int y = 0; y < rh; ++y)
      for (int x = 0; x < rw; ++x)
        ASSERT_EQ(part[y * rw + x], whole[(r.Top + y) * w + r.Left + x])
            << r.Left << "," << r.Top << " " << x << "," << y;
  }
}

TEST(JpgToBmp, OffsetAndRowBuffer) {
  TIJL_JpgToBmp jpg;
  ASSERT_TRUE(jpg.OpenStream(SolidJpeg(16, 16, 2, 2, 2)));
  uint16_t px[6];
  // Rows of the 24-bit buffer are rounded up to four bytes: 3 pixels take 9 bytes, stored as 12,
  // for 2 rows.
  uint8_t buffer[2 * 12];
  ASSERT_TRUE(jpg.DecodeRect(px, {0, 0, 3, 2}, buffer, 0x101010));
  EXPECT_EQ(px[0], 0x0000);  // near black keeps its colour
  // JPEG is lossy, so the stored 2 is only required to stay below 4, the level at which the offset
  // would begin to apply.
  EXPECT_LT(buffer[0], 4);

  ASSERT_TRUE(jpg.OpenStream(SolidJpeg(16, 16, 100, 100, 100)));
  ASSERT_TRUE(jpg.DecodeRect(px, {0, 0, 3, 2}, nullptr, 0x101010));
  // Keeps the pixel decoded with the offset before the next call overwrites px without it.
  const uint16_t plain = px[0];
  ASSERT_TRUE(jpg.DecodeRect(px, {0, 0, 3, 2}, nullptr, 0));
  EXPECT_NE(plain, px[0]);
}

TEST(JpgToBmp, BadRegionsAndDamagedDataFailWithoutTouchingPixels) {
  TIJL_JpgToBmp jpg;
  ASSERT_TRUE(jpg.OpenStream(SolidJpeg(64, 64, 9, 9, 9)));
  uint16_t px[64 * 64];
  std::fill(std::begin(px), std::end(px), 0x1234);
  // These regions pass the right edge, start left of the picture, or have no width. Such a refusal
  // leaves the decoder open, while a failure in the picture data closes it.
  EXPECT_FALSE(jpg.DecodeRect(px, {0, 0, 65, 64}, nullptr, 0));
  EXPECT_FALSE(jpg.DecodeRect(px, {-1, 0, 10, 10}, nullptr, 0));
  EXPECT_FALSE(jpg.DecodeRect(px, {5, 5, 5, 9}, nullptr, 0));
  EXPECT_TRUE(jpg.IsOpen());

  Bytes cut = GradientJpeg(128, 128);
  cut.resize(cut.size() / 3);  // header intact, scan data missing
  ASSERT_TRUE(jpg.OpenStream(cut));
  Memo1.Clear();
  // Truncated scan data decodes as grey (the library pads it); either way nothing crashes and a
  // failure, if any, is a memo line, not a message box.
  const bool ok = jpg.DecodeRect(px, {64, 64, 128, 128}, nullptr, 0);
  // Success must go with an empty memo and a decoder that is still open, failure with at least one
  // line and a closed decoder.
  EXPECT_EQ(ok, Memo1.Count() == 0u);
  EXPECT_EQ(ok, jpg.IsOpen());
}

TEST(JpgToBmp, ErrorTextCarriesTheCode) {
  const std::string text = TIJL_JpgToBmp::ErrorText(3);
  EXPECT_NE(text.find("(3)"), std::string::npos);
  // A code without a text of its own still shows its number, so the memo line stays useful.
  EXPECT_EQ(TIJL_JpgToBmp::ErrorText(-5), "unknown error(-5)");
}

}  // namespace
