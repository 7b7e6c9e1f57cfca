/*
 * Builds light packs in memory, merges them into a TCombineBitmapManage and looks at the pictures
 * it lends. Merging settles which pack supplies a picture number and refuses a pack with a bad
 * header; a fault in a single picture shows up later, as a lent picture without pixels. Lend and
 * Return move the use count up and down.
 */
#include <gtest/gtest.h>

#include "map/CombineBitmapManage.h"
#include "support/LightPackWriter.h"

namespace lp = light_pack;

namespace {

std::shared_ptr<TLightPackSource> Pack(const std::vector<lp::Picture>& pictures, double date) {
  return TLightPackSource::FromBytes(lp::Write(pictures, date));
}

lp::Picture Pic(uint16_t number, std::vector<lp::Frame> frames) {
  lp::Picture p;
  p.Number = number;
  p.Palette[5] = 0xF800;
  p.Frames = std::move(frames);
  return p;
}

}  // namespace

TEST(LightPacks, TheNewerPackWinsAndEqualDatesGoToTheLaterOne) {
  struct {
    double first, second;
    uint8_t expected;  // the colour of the picture lent
  } cases[] = {{1.0, 2.0, 2}, {2.0, 1.0, 1}, {3.0, 3.0, 2}};
  for (const auto& c : cases) {
    TCombineBitmapManage m;
    // Both packs hold the same picture number, filled with colour 1 in the first and 2 in the
    // second, so a pixel names the winner.
    ASSERT_TRUE(m.MergePack(Pack({Pic(14065, {lp::Solid(0, 2, 1, 1)})}, c.first)));
    ASSERT_TRUE(m.MergePack(Pack({Pic(14065, {lp::Solid(0, 2, 1, 2)})}, c.second)));
    TCombineBitmap* p = m.Lend(14065);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Frames[0].Pixels[1], c.expected) << c.first << "/" << c.second;
    EXPECT_EQ(p->UseCount, 1);
    m.Return(p);
    EXPECT_EQ(p->UseCount, 0);
  }
}

TEST(LightPacks, BadHeadersContributeNothing) {
  std::vector<uint8_t> good = lp::Write({Pic(7, {lp::Solid(0, 1, 1, 1)})}, 1.0);
  struct {
    size_t at;
    uint8_t value;
  } edits[] = {{0, 0x12}, {2, 0x02}, {8, 11}, {4, 0}};
  for (const auto& e : edits) {
    std::vector<uint8_t> bad = good;
    bad[e.at] = e.value;
    // Without this the old directory size could be what gets the pack refused, and the count of 0
    // would go untested.
    if (e.at == 4) bad[8] = 0;  // a count of 0 with a matching directory size
    TCombineBitmapManage m;
    EXPECT_FALSE(m.MergePack(TLightPackSource::FromBytes(bad))) << e.at;
    EXPECT_EQ(m.Lend(7), nullptr) << e.at;
  }
  TCombineBitmapManage m;
  EXPECT_FALSE(m.MergePack(TLightPackSource::FromBytes({0x13, 0xD7})));  // shorter than its header
}

TEST(LightPacks, FramesFillTheirSlotsAndThePixelsFollowInSlotOrder) {
  TCombineBitmapManage m;
  ASSERT_TRUE(
      m.MergePack(Pack({Pic(9, {lp::Solid(0, 2, 2, 1), lp::Solid(1, 3, 1, 2), lp::Solid(3, 2, 1, 3)})}, 1)));
  TCombineBitmap* p = m.Lend(9);
  ASSERT_NE(p, nullptr);
  // The count is the highest slot plus one, 3 + 1, and the unused slot 2 takes no pixels from the
  // block.
  EXPECT_EQ(p->FrameCount, 4);
  EXPECT_EQ(p->Frames[2].Pixels, nullptr);
  EXPECT_EQ(p->Frames[0].Pixels[1], 1);
  EXPECT_EQ(p->Frames[1].Pixels[2], 2);
  EXPECT_EQ(p->Frames[3].Pixels[1], 3);
  EXPECT_EQ(p->Palette[5], 0xF800);
  // Three bytes per palette entry: entry 5 starts at 5 * 3 = 15, and its red of 31 becomes 31 << 3
  // = 248.
  EXPECT_EQ(p->PaletteRgb[15], 248);
}

TEST(LightPacks, PicturesThatCannotBeHeldHaveNoFrames) {
  lp::Frame wrongSize = lp::Solid(0, 2, 2, 1);
  // A 2 by 2 frame now carries 3 pixels instead of 4.
  wrongSize.Pixels.pop_back();
  std::vector<uint8_t> shortBlock = lp::Write({Pic(3, {lp::Solid(0, 4, 4, 1)})}, 1);
  shortBlock.resize(shortBlock.size() - 1);
  struct {
    std::shared_ptr<TLightPackSource> pack;
    uint16_t number;
    bool hasPixels;
  } cases[] = {
      {Pack({Pic(1, {lp::Solid(48, 1, 1, 1)})}, 1), 1, false},  // frame slot 48
      {Pack({Pic(2, {wrongSize})}, 1), 2, false},
      {TLightPackSource::FromBytes(shortBlock), 3, false},
  };
  for (auto& c : cases) {
    TCombineBitmapManage m;
    ASSERT_TRUE(m.MergePack(c.pack));
    TCombineBitmap* p = m.Lend(c.number);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Frames[0].Pixels != nullptr, c.hasPixels) << c.number;
  }
}
