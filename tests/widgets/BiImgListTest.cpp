/*
 * Checks the list's second column: where its text sits within a row, and which colour each line
 * gets when painted.
 */
#include <string>
#include <vector>

#include "widgets/BK_BiImgList.h"
#include "widgets/WidgetFixture.h"

namespace widgets_test {
namespace {

class BiImgList : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    list.SetBounds(10, 10, 150, 120);
  }
  TBK_BiImgList list;
};

TEST_F(BiImgList, TheSecondColumnAlignsInTheRow) {
  list.ImageRowHeight = 40;
  const struct {
    uint8_t align;
    // Top, middle and bottom: with a minimum row height of 12 in a 40-pixel row, the offsets would
    // be 0, 14 and 28.
    int32_t offset;
  } cases[] = {{1, 0}, {2, 20 - list.MinRowHeight / 2}, {3, 40 - list.MinRowHeight}};
  for (const auto& c : cases) {
    list.VerticalAlign = c.align;
    EXPECT_EQ(list.ColumnOffset(), c.offset);
  }
}

TEST_F(BiImgList, ColumnLinesTakeTheColumnColourAndMissingStringsAreSkipped) {
  for (const char* name : {"a", "b", "c"}) list.AddImageLine(name, "");
  list.ColumnStrings = {"x", ""};  // the owner filled fewer strings than lines
  list.TextColor = 7;
  list.ColumnColor = 0;
  list.Paint();
  EXPECT_EQ(list.LineColors[0], 7u);
  list.ColumnColor = 99;
  list.Paint();
  EXPECT_EQ(list.LineColors[0], 99u);
  EXPECT_EQ(list.LineColors[1], 7u) << "a line with an empty column keeps the list's colour";
  list.ClearAll();
  EXPECT_TRUE(list.ColumnStrings.empty());
  EXPECT_EQ(list.LineCount(), 0);
}

}  // namespace
}  // namespace widgets_test
