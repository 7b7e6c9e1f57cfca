/*
 * Exercises a selectable text list and a message log by acting on them and reading back their
 * public state. The list tests put a TSe_SelectText in a registered window and drive it by mouse,
 * keys, wheel or a linked scroll bar; a mouse move is followed by a frame before anything is
 * checked. Selection events collect in a vector, so their order and number are tested too. The log
 * tests call a TSe_SelectTextPlus that stands in no window.
 */
#include <memory>
#include <string>
#include <vector>

#include "platform/Keys.h"
#include "widgets/Se_Form.h"
#include "widgets/Se_ScrollButton.h"
#include "widgets/Se_SelectText.h"
#include "widgets/Se_SelectTextPlus.h"
#include "widgets/WidgetFixture.h"

namespace widgets_test {
namespace {

// A list at (10, 10), 100 x 160 (8 rows of 20), in a window on an 800 x 600 screen.
class SelectText : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    ScreenWidth = 800;
    ScreenHeight = 600;
    window.SetupPicture("", 0, 0, 150, 200, false);
    window.PixelHit = false;
    window.Visible = true;
    registry().AddWindow(&window);
    list = new TSe_SelectText(&window);
    list->SetBounds(10, 10, 100, 160);
    // Logs -1 (no line) as well as real indices, so a test can tell a change from a repeat: an
    // index that stays the same must add nothing.
    list->OnLineSelect = [this](int index) { selected.push_back(index); };
  }
  void Fill(int n) {
    for (int i = 0; i < n; ++i) list->AddLine("line" + std::to_string(i));
  }
  // Takes screen coordinates. The list starts at y = 10 with 20-px rows, so y = 10 + 25 falls on
  // row 25 / 20 = 1.
  void Hover(int x, int y) {
    MoveMouse(x, y);
    Frame();
  }

  TSe_Form window;
  TSe_SelectText* list = nullptr;
  std::vector<int> selected;
};

TEST_F(SelectText, BelowTheLinesTheHoverBarKeepsTheLastLineSelected) {
  Fill(3);
  Hover(20, 10 + 25);
  EXPECT_EQ(list->GetSelectedIndex(), 1);
  Hover(20, 10 + 150);
  EXPECT_EQ(list->GetSelectedIndex(), 2);
  Hover(190, 190);  // off the list: the bar stays
  EXPECT_EQ(list->GetSelectedIndex(), 2);
  EXPECT_EQ(selected, (std::vector<int>{1, 2}));
  // With the bar off, a row without a line and a pointer off the list both give -1, and each
  // change is reported.
  list->HoverBarOn = false;
  Hover(20, 10 + 150);
  EXPECT_EQ(list->GetSelectedIndex(), -1);
  Hover(20, 10 + 5);
  Hover(190, 190);
  EXPECT_EQ(list->GetSelectedIndex(), -1);
  EXPECT_EQ(selected, (std::vector<int>{1, 2, -1, 0, -1}));
}

TEST_F(SelectText, TextStylesSetTheMinimumRowHeightOnly) {
  const struct {
    // Style 7 is out of range and falls back to style 0 with its minimum of 20.
    uint8_t style, expected, minimum;
  } cases[] = {{0, 0, 20}, {2, 2, 12}, {5, 5, 24}, {7, 0, 20}};
  for (const auto& c : cases) {
    list->SetTextStyle(c.style);
    EXPECT_EQ(list->LineStyle, c.expected);
    EXPECT_EQ(list->MinRowHeight, c.minimum);
    // The minimum acts when a row height is set, not when the style changes: style 5 asks for 24
    // and the rows stay at 20.
    EXPECT_EQ(list->RowHeight, 20);
  }
  list->SetTextStyle(2);
  list->SetRowHeight(5);
  EXPECT_EQ(list->RowHeight, 12);
}

// The lists go from a, b (the empty text is skipped) to a, c, b and then c, b. Each change must
// hit Lines and LineColors at the same index, or b would lose 0xF800. Index 9 is out of range and
// deletes nothing.
TEST_F(SelectText, ColoursStayWithTheirLinesAndEmptyTextsAreNotAdded) {
  list->AddColoredLine("a", 1);
  list->AddLine("");
  list->AddLineWordColor("b", 0xF800);
  list->InsertLine("c", 1);
  list->DeleteLine(0);
  list->DeleteLine(9);
  EXPECT_EQ(list->Lines, (std::vector<std::string>{"c", "b"}));
  EXPECT_EQ(list->LineColors, (std::vector<uint32_t>{list->TextColor, 0xF800}));
  EXPECT_EQ(list->GetText(), "c\r\nb");
  EXPECT_EQ(list->IndexOfLine("b"), 1);
}

TEST_F(SelectText, KeysMoveTheHoverRowThenScrollWithTheBar) {
  Fill(12);
  auto* bar = new TSe_ScrollButton(&window);
  bar->SetupPicture("", 112, 10, 10, 160, false);
  list->SetScrollButton(bar);
  EXPECT_EQ(bar->Count, 12);
  EXPECT_EQ(bar->PageSize, 8);
  list->SetSelectedIndex(0);
  uint16_t down = platform::VK_DOWN, up = platform::VK_UP;
  for (int i = 0; i < 7; ++i) list->KeyDown(down, 0);
  EXPECT_EQ(list->HoverRow, 7);
  EXPECT_EQ(list->TopLine, 0);
  list->KeyDown(down, 0);  // the bottom row: the list scrolls and the bar follows
  EXPECT_EQ(list->TopLine, 1);
  EXPECT_EQ(bar->Position, 1);
  // Twelve lines on eight rows leave 12 - 8 = 4 as the highest top line. Three of these nine
  // presses reach it; the other six must not pass it.
  for (int i = 0; i < 9; ++i) list->KeyDown(down, 0);
  EXPECT_EQ(list->TopLine, 4);  // the last line is shown
  // Seven presses bring the bar from row 7 to row 0; the next one has no row left and scrolls the
  // list from 4 to 3.
  for (int i = 0; i < 7; ++i) list->KeyDown(up, 0);
  list->KeyDown(up, 0);
  EXPECT_EQ(list->HoverRow, 0);
  EXPECT_EQ(list->TopLine, 3);
}

TEST_F(SelectText, DraggingTheBarMovesTheTopLine) {
  Fill(12);
  auto* bar = new TSe_ScrollButton(&window);
  bar->SetupPicture("", 112, 10, 10, 160, false);
  list->SetScrollButton(bar);
  std::vector<int> tops;
  list->OnTopLineChange = [&](int top) { tops.push_back(top); };
  bar->SetScrollPos(3);
  Frame();
  EXPECT_EQ(list->TopLine, 3);
  EXPECT_EQ(tops, std::vector<int>{3});
  bool handled = false;
  list->TopLine = 4;
  list->MouseWheelDown(0, TPoint{}, handled);  // the last line is shown: nothing
  EXPECT_EQ(list->TopLine, 4);
}

TEST_F(SelectText, SetSelectedIndexScrollsTheLineIntoView) {
  Fill(20);
  list->SetSelectedIndex(5);
  EXPECT_EQ(list->HoverRow, 5);
  list->SetSelectedIndex(15);
  EXPECT_EQ(list->TopLine, 10);
  list->SetSelectedIndex(3);
  EXPECT_EQ(list->TopLine, 3);
  EXPECT_EQ(list->HoverRow, 0);
  list->SetSelectedIndex(99);
  EXPECT_EQ(list->GetSelectedIndex(), 19);
}

TEST_F(SelectText, LineEventsCarryTheSelectedIndexAndNeverMinusOne) {
  Fill(3);
  std::vector<int> chosen;
  list->OnLineChoose = [&](int i) { chosen.push_back(i); };
  list->LeftMouseUp(0, 0, 0);
  EXPECT_TRUE(chosen.empty());
  Hover(20, 10 + 45);
  list->LeftMouseUp(0, 20, 55);
  uint16_t enter = platform::VK_RETURN;
  list->KeyDown(enter, 0);
  EXPECT_EQ(chosen, (std::vector<int>{2, 2}));
}

TEST(CutToWidth, NeverSplitsATwoByteCharacter) {
  // Width and cut count bytes. In the second case a cut at 3 would part the lead byte at index 2
  // from its trail byte, so it moves back to 2. The literals are split because "c" and "d" would
  // otherwise be read as more hex digits of the escape.
  const struct {
    std::string text;
    int width;
    size_t cut;
  } cases[] = {
      {"abcdef", 4, 4},
      {"ab\xA4\x40"
       "cd",
       3, 2},
      {"ab\xA4\x40"
       "cd",
       4, 4},
      {"\xA4\x40\xA4\x41", 1, 2},  // too narrow: one character all the same
      {"a", 0, 1},
      {"", 5, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(CutToWidth(c.text, c.width), c.cut) << c.text << " " << c.width;
}

class SelectTextPlus : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    log = std::make_unique<TSe_SelectTextPlus>();
    log->SetBounds(0, 0, 200, 100);
  }
  std::unique_ptr<TSe_SelectTextPlus> log;
};

TEST_F(SelectTextPlus, MessagesWrapAtAnEighthOfTheWidthWithoutSplittingACharacter) {
  EXPECT_EQ(log->WrapWidth, 25);
  std::string message(24, 'a');
  message += "\xA4\x40";  // 26 bytes: the 25th is a lead byte
  log->AddMessage(message, 0x1234, 9, false);
  EXPECT_EQ(log->Lines, (std::vector<std::string>{std::string(24, 'a'), "\xA4\x40"}));
  EXPECT_EQ(log->LineTags, (std::vector<int32_t>{9, 9}));
  EXPECT_EQ(log->MessageInfo.back().LineCount, 2);
  log->ClearAll();
  // The last argument asks for continuation lines to be indented by four blanks. A line begun by
  // the "\r" is no continuation and gets none.
  log->AddMessage(std::string(30, 'b') + "\rend", 1, 0, true);
  EXPECT_EQ(log->Lines, (std::vector<std::string>{std::string(25, 'b'), "    bbbbb", "end"}));
}

TEST_F(SelectTextPlus, TheHundredAndFirstMessageDropsTheFirstAndAWidthChangeRewrapsTheRest) {
  for (int i = 0; i <= 100; ++i) log->AddMessage("m" + std::to_string(i), 1, i, false);
  EXPECT_EQ(log->Messages.size(), 100u);
  EXPECT_EQ(log->Messages.front(), "m1");
  EXPECT_EQ(log->LineCount(), 101);  // display lines stay
  // The rewrap rebuilds the display from the 100 stored messages, so the line of the dropped m0
  // goes now. Five 20-px rows fit in 100 px, and 100 - 5 = 95 shows the end of the log.
  log->SetBounds(0, 0, 160, 100);
  EXPECT_EQ(log->LineCount(), 100);
  EXPECT_EQ(log->TopLine, 95);
}

TEST_F(SelectTextPlus, ANarrowLogWrapsOneCharacterPerLine) {
  log->SetBounds(0, 0, 8, 100);
  EXPECT_EQ(log->WrapWidth, 1);
  // A two-byte character is wider than the wrap width of 1 but still gets a line whole. The indent
  // is asked for and left out, as it would fill the line.
  log->AddMessage(
      "\xA4\x40"
      "ab",
      1, 0, true);
  EXPECT_EQ(log->Lines, (std::vector<std::string>{"\xA4\x40", "a", "b"}));
}

TEST_F(SelectTextPlus, FewLinesSitAtTheBottomUnlessTopAligned) {
  log->AddMessage("one", 1, 0, false);
  log->AddMessage("two", 1, 0, false);
  EXPECT_EQ(log->RowTop(0), 0);
  log->TopAligned = false;
  EXPECT_EQ(log->RowTop(0), 100 - 40);
  EXPECT_EQ(log->RowTop(1), 100 - 20);
  // The two lines begin at y = 60, so y = 5 is above them and misses. With PixelHit off that
  // height no longer matters, and x counts up to a quarter of the width, 200 / 4 = 50.
  EXPECT_FALSE(log->HitTest(5, 5));
  log->PixelHit = false;
  EXPECT_TRUE(log->HitTest(49, 5));
  EXPECT_FALSE(log->HitTest(50, 5));
}

}  // namespace
}  // namespace widgets_test
