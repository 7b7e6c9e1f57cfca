// What a ground item draws: its cell centred on its screen point, the sparkle added on top (never
// for the six quiet items), and the cell added again with the mouse over it.
#include <gtest/gtest.h>

#include "items/GdThing.h"
#include "widgets/ItemHooks.h"
#include "widgets/WidgetFixture.h"

namespace {

using widgets_test::Rgb;

class GroundItemPaint : public widgets_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    pixels.assign(pixels.size(), 0);
    Picture("2004", 32, 32, [](int, int) { return Rgb{0, 0, 200}; });
    // The sparkle strip: only the first cell has a lit pixel, at its top-left corner.
    Picture("blink", 32, 32 * 11, [](int x, int y) {
      return x == 0 && y == 0 ? Rgb{255, 0, 0} : Rgb{0, 0, 0};
    });
    ItemHooks.FindItem = [](uint16_t id, rItemInfo& out) {
      out = rItemInfo{};
      out.Picture = 2004;
      return id == 4 || id == 10037;
    };
  }
  void TearDown() override {
    ItemHooks = TItemHooks{};
    WidgetTest::TearDown();
  }
};

TEST_F(GroundItemPaint, TheCellSitsOnItsAnchorAndOnlyLivelyItemsSparkle) {
  for (const uint16_t id : {4, 10037}) {
    SCOPED_TRACE(id);
    pixels.assign(pixels.size(), 0);
    TGdThing thing(1);
    thing.SetItem(id, 60, 50);  // no map origin: the screen point is the map point
    thing.Phase = 0;
    MoveMouse(0, 0);
    thing.Render(input());
    EXPECT_EQ(At(44, 34) & 0x1F, 0x19);
    EXPECT_EQ((At(44, 34) >> 11) > 0, id == 4);  // the sparkle's red added on the blue
    EXPECT_EQ(At(45, 35), 0x0019);
    EXPECT_EQ(At(43, 35), 0);
    EXPECT_EQ(thing.Phase, id == 4 ? 1 : 0);
  }
}

TEST_F(GroundItemPaint, TheMouseOverTheItemAddsItsCellAgainAndMakesItTheStopElement) {
  TGdThing thing(1);
  thing.SetItem(4, 60, 50);
  thing.Phase = 50;
  MoveMouse(50, 40);
  thing.Render(input());
  EXPECT_TRUE(thing.MouseOver);
  EXPECT_EQ(input().FStopObject, &thing);
  EXPECT_GT(At(50, 40) & 0x1F, 0x19);  // brighter than the plain cell
}

}  // namespace
