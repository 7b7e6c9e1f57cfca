/*
 * Checks cursor files from raw bytes to what is shown. Small images are built in memory, written
 * as an animated file or laid down byte by byte, and read back; the same images then drive the
 * playback clock and a temporary folder that a Tjo_Cursor loads from. Reading reports through an
 * output image and an error text, and NullCursors stands in for the platform and records the slot
 * shown.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/CursorFile.h"
#include "platform/NullPlatform.h"
#include "runtime/MemoLines.h"
#include "support/PictureFixtures.h"
#include "widgets/jo_Cursor.h"

namespace {

using platform::CursorFrame;
using platform::CursorImage;

// Both sides must be at least 1, because pixel 0 is written without a check. The size_t cast makes
// the product be computed in the wider type.
CursorFrame Frame(int w, int h, uint32_t argb, int hotX = 0, int hotY = 0) {
  CursorFrame f;
  f.width = w;
  f.height = h;
  f.hotX = hotX;
  f.hotY = hotY;
  f.pixels.assign(size_t(w) * h, argb);
  f.pixels[0] = 0;  // one transparent corner
  return f;
}

// Three steps play over two frames, so the rates belong to steps: frame 0 lasts 6 jiffies the
// first time and 3 the second.
CursorImage TwoFrames() {
  CursorImage image;
  image.frames = {Frame(4, 3, 0xFFFF0000, 1, 2), Frame(4, 3, 0xFF00FF00)};
  image.sequence = {0, 1, 0};
  image.jiffies = {6, 12, 3};
  return image;
}

TEST(CursorFile, AnAnimatedCursorGivesItsFramesStepsAndRates) {
  CursorImage read;
  std::string error;
  ASSERT_TRUE(platform::ReadCursorFile(platform::WriteAnimatedCursor(TwoFrames()), read, error)) << error;
  ASSERT_EQ(read.frames.size(), 2u);
  EXPECT_EQ(read.sequence, (std::vector<uint32_t>{0, 1, 0}));
  EXPECT_EQ(read.jiffies, (std::vector<uint32_t>{6, 12, 3}));
  EXPECT_EQ(read.frames[0].pixels, TwoFrames().frames[0].pixels);
  EXPECT_EQ(read.frames[0].hotX, 1);
  EXPECT_EQ(read.frames[0].hotY, 2);
  EXPECT_EQ(read.frames[1].pixels[5], 0xFF00FF00u);
}

// A single cursor file with a 1-bit picture and its AND mask.
std::vector<uint8_t> OneBitCursor() {
  // 22 bytes of file header and directory entry, 40 of picture header, 8 of palette, then a colour
  // and a mask plane of 2 rows padded to 4 bytes each: 86 in all.
  pictures_test::Bytes b(22 + 40 + 8 + 2 * 4 * 2, 0);
  pictures_test::PutU16(b, 2, 2);
  pictures_test::PutU16(b, 4, 1);
  b[6] = 2;
  b[7] = 2;
  pictures_test::PutU16(b, 10, 1);  // hot spot (1, 0)
  pictures_test::PutU32(b, 14, 40 + 8 + 16);
  pictures_test::PutU32(b, 18, 22);
  pictures_test::PutU32(b, 22, 40);
  pictures_test::PutU32(b, 26, 2);
  // The header height is 4 for a 2-pixel picture because it counts the mask rows as well.
  pictures_test::PutU32(b, 30, 4);
  pictures_test::PutU16(b, 34, 1);
  pictures_test::PutU16(b, 36, 1);
  // Palette: black, white.
  b[66] = b[67] = b[68] = 0xFF;
  // Colour rows (bottom first): bottom row 01, top row 10.
  b[70] = 0x40;
  b[74] = 0x80;
  // Mask rows (bottom first): bottom-right transparent.
  b[78] = 0x40;
  return b;
}

TEST(CursorFile, ASingleCursorFileIsOneFrameWithItsMaskAndHotSpot) {
  CursorImage read;
  std::string error;
  ASSERT_TRUE(platform::ReadCursorFile(OneBitCursor(), read, error)) << error;
  ASSERT_EQ(read.frames.size(), 1u);
  EXPECT_EQ(read.sequence, std::vector<uint32_t>{0});
  const CursorFrame& f = read.frames[0];
  EXPECT_EQ(f.hotX, 1);
  // The bottom right pixel has a white colour bit, yet its mask bit turns it into 0.
  EXPECT_EQ(f.pixels, (std::vector<uint32_t>{0xFFFFFFFF, 0xFF000000, 0xFF000000, 0}));
}

TEST(CursorFile, DamagedFilesAreRefused) {
  const auto good = platform::WriteAnimatedCursor(TwoFrames());
  std::vector<std::vector<uint8_t>> bad = {
      {},
      {'R', 'I', 'F', 'F'},
      std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2),
      OneBitCursor(),
  };
  // The other three width bytes are already zero, so clearing the low one gives width 0.
  bad.back()[26] = 0;  // zero width
  for (size_t i = 0; i < bad.size(); ++i) {
    CursorImage read;
    std::string error;
    EXPECT_FALSE(platform::ReadCursorFile(bad[i], read, error)) << i;
    EXPECT_FALSE(error.empty()) << i;
    EXPECT_TRUE(read.frames.empty()) << i;
  }
}

TEST(CursorAnimation, FramesChangeOnTheFrameClockByTheirRates) {
  const CursorImage image = TwoFrames();
  platform::CursorAnimation animation;
  animation.Start(&image, 1000);
  EXPECT_EQ(animation.Frame(), 0u);
  EXPECT_FALSE(animation.Advance(1099));  // 6 jiffies = 100 ms
  EXPECT_TRUE(animation.Advance(1100));
  EXPECT_EQ(animation.Frame(), 1u);
  EXPECT_FALSE(animation.Advance(1299));  // 12 jiffies = 200 ms
  EXPECT_TRUE(animation.Advance(1300));
  EXPECT_EQ(animation.Frame(), 0u);
  // Steps 2 and 0 both show frame 0, so true here means that the step changed, not the frame.
  EXPECT_TRUE(animation.Advance(1350));  // 3 jiffies = 50 ms, then round again
  EXPECT_EQ(animation.Frame(), 0u);
}

TEST(CursorLoading, AMissingOrDamagedFileGivesTheArrowAndOneMemoLine) {
  pictures_test::TempFolder folder;
  const auto ani = platform::WriteAnimatedCursor(TwoFrames());
  folder.Write("Cursor/CURSOR1.ANI", ani);        // slot 14, found without regard to case
  folder.Write("Cursor/cursor2.ani", {1, 2, 3});  // slot 9, damaged
  Memo1.Clear();
  platform::NullCursors cursors;
  {
    // The inner scope destroys the cursor before the last check, which needs its destructor to
    // have run.
    Tjo_Cursor cursor(&cursors, folder.root());
    EXPECT_EQ(cursors.shown, 14);
    EXPECT_TRUE(cursors.HasSlot(14));
    EXPECT_FALSE(cursors.HasSlot(9));
    cursor.SetCursorKind(9);
    EXPECT_EQ(cursors.shown, -1);
    // Slots 1..15 name 13 different files; 12 slots other than 14 and 9 are missing, 9 is damaged.
    EXPECT_EQ(Memo1.Count(), 14u);
  }
  EXPECT_EQ(cursors.shown, -1);  // the arrow is given back
}

}  // namespace
