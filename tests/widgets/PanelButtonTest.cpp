/*
 * Draws panels and buttons from small pictures and reads the screen pixels back to find which
 * picture pixel landed where. Hover and press states are worked out during a frame, so the tests
 * move the mouse, run a frame and then look or click. The button tests build on the panel fixture
 * and add a press and a release that keep to this order.
 */
#include <memory>
#include <string>
#include <vector>

#include "widgets/Se_Button.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_Form.h"
#include "widgets/WidgetFixture.h"

namespace widgets_test {
namespace {

// Red carries the picture column (x * 8), green the row (y * 4): each screen pixel tells which
// picture pixel was drawn there.
Rgb Coded(int x, int y) {
  // One byte per channel tells columns 0 to 31 and rows 0 to 62 apart; larger values wrap round.
  // The added 4 keeps row 0 from having no green.
  return Rgb{uint8_t(x * 8), uint8_t(y * 4 + 4), 0};
}
// The top five bits of a pixel are its red. Column 7 is coded as 56, stored as 7 and read back as
// 7.
int ColumnOf(uint16_t pixel) {
  return (pixel >> 11) << 3 >> 3;
}
// Undoes the coding of the row, including the added 4: row 10 has green 44, stored as 11 in six
// bits, and 11 - 1 = 10.
int RowOf(uint16_t pixel) {
  return (((pixel >> 5) & 63) << 2) / 4 - 1;
}

class NineSlice : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    window.SetupPicture("", 0, 0, 180, 80, false);
    window.Visible = true;
    registry().AddWindow(&window);
    panel = new TSe_panel(&window);
  }
  TSe_Form window;
  TSe_panel* panel = nullptr;
};

TEST_F(NineSlice, EdgesRepeatTheirTileAndEndWithAPiece) {
  Picture("cells", 30, 30, Coded);
  panel->SetupPicture("cells", 20, 10, 100, 50, true, 0, 0, 30, 30);
  Frame();
  // Top row: corners 6 px, tiles of 18 px (four whole and one of 16).
  for (int x = 0; x < 100; ++x) {
    // The last corner comes from picture columns 24 to 29, hence x - 70. Between the corners, the
    // column restarts at 6 after every 18 px.
    const int expected = x < 6 ? x : x >= 94 ? x - 70 : 6 + (x - 6) % 18;
    EXPECT_EQ(ColumnOf(At(20 + x, 10)), expected) << x;
    EXPECT_EQ(RowOf(At(20 + x, 10)), 0) << x;
  }
  // Left column: tiles of 18 rows, the bottom corner last.
  for (int y = 0; y < 50; ++y) {
    const int expected = y < 6 ? y : y >= 44 ? y - 20 : 6 + (y - 6) % 18;
    EXPECT_EQ(RowOf(At(20, 10 + y)), expected) << y;
  }
  // 44 % 18 is 8, so the centre shows picture column 14 here.
  EXPECT_EQ(ColumnOf(At(20 + 50, 10 + 25)), 6 + 44 % 18);  // the centre is tiled too
}

// The picture holds three rows of 30 px, one per state, so row 30 is the top of the hover picture.
// A pressed state lasts while the mouse is over the panel and falls back to 0 once it leaves.
TEST_F(NineSlice, TheHoverRowFollowsTheMouseAndAPressedRowStays) {
  Picture("rows", 30, 90, Coded);
  panel->SetupPicture("rows", 20, 10, 40, 40, true, 0, 0, 30, 30);
  panel->PixelHit = false;
  Frame();
  EXPECT_EQ(RowOf(At(20, 10)), 0);
  MoveMouse(30, 20);
  Frame();
  EXPECT_EQ(panel->State, 1);
  Frame();  // the state found in one frame is drawn in the next
  EXPECT_EQ(RowOf(At(20, 10)), 30);
  panel->State = 2;
  Frame();
  EXPECT_EQ(panel->State, 2);
  MoveMouse(150, 80);
  Frame();
  EXPECT_EQ(panel->State, 0);
}

TEST_F(NineSlice, TheHitTestReadsThePixelTheEdgeDrew) {
  // Tall panel, margins 45/50/50/53: the middle tile is 17 rows (50..66) of a 120-row picture.
  Picture("shape", 120, 120, [](int x, int y) {
    // Green counts as a miss in the hit test, so a hit proves that exactly this red pixel was
    // looked up.
    return x == 5 && y == 63 ? Rgb{255, 0, 0} : Rgb{0, 255, 0};
  });
  panel->SetupPicture("shape", 0, 0, 150, 200, true, 0, 0, 120, 120);
  panel->SetMargins(45, 50, 50, 53);
  const TPoint at = panel->GetAbsolutePos();
  EXPECT_TRUE(panel->HitTest(at.X + 5, at.Y + 63));
  EXPECT_TRUE(panel->HitTest(at.X + 5, at.Y + 80));   // 50 + (80 - 50) mod 17 = 63
  EXPECT_FALSE(panel->HitTest(at.X + 5, at.Y + 81));  // row 64
  EXPECT_FALSE(panel->HitTest(at.X + 6, at.Y + 80));
}

// Margins of 6 + 6 exceed the 10 px picture, so there is no middle tile to repeat. With no pixel
// to look up, the hit test accepts the point by the rectangle, although the picture is all green.
TEST_F(NineSlice, MarginsThatLeaveNoTileDrawNothingInTheMiddleAndHitTheRectangle) {
  Picture("small", 10, 10, [](int, int) { return Rgb{0, 255, 0}; });
  panel->SetupPicture("small", 20, 10, 60, 40, true, 0, 0, 10, 10);
  panel->SetMargins(6, 6, 6, 6);
  Frame();
  EXPECT_EQ(At(50, 30), 0xFFFF);
  const TPoint at = panel->GetAbsolutePos();
  EXPECT_TRUE(panel->HitTest(at.X + 30, at.Y + 20));
}

TEST_F(NineSlice, APanelWithoutPictureIsHitOnlyWithPixelHitOff) {
  panel->SetupPicture("", 20, 10, 40, 40, false);
  EXPECT_FALSE(panel->HitTest(30, 20));
  panel->PixelHit = false;
  EXPECT_TRUE(panel->HitTest(30, 20));
}

class Buttons : public NineSlice {
 protected:
  // The frame between the move and the press lets the button under the mouse be found before
  // MouseDown arrives.
  void Press(int x, int y) {
    MoveMouse(x, y);
    Frame();
    input().MouseDown(0, 0, x, y, 0);
  }
  // The second frame brings ButtonState up to date after the release.
  void Release(int x, int y) {
    MoveMouse(x, y);
    Frame();
    input().MouseUp(0, 0, x, y, 0);
    Frame();
  }
};

// A click counts when press and release both happen on the button with no leave in between. After
// a full click the mouse is still over it, so it shows the hover state, 1.
TEST_F(Buttons, PressLeaveAndReleaseFiresNothingAndShowsTheNormalRow) {
  auto* button = new TSe_Button(&window);
  button->SetupPicture("", 20, 10, 60, 20, false);
  button->PixelHit = false;
  int clicks = 0;
  button->OnLeftUp = [&] { ++clicks; };
  Press(30, 15);
  EXPECT_EQ(button->ButtonState, 2);
  EXPECT_TRUE(button->Armed);
  Release(150, 80);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(button->ButtonState, 0);
  // Off and back on before the release: the leave disarmed it.
  Press(30, 15);
  MoveMouse(150, 80);
  Frame();
  Release(30, 15);
  EXPECT_EQ(clicks, 0);
  Press(30, 15);
  Release(30, 15);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button->ButtonState, 1);
}

// The offsets amount to 7, 8 and 12 px a character and heights of 12, 16 and 24. For font 0, (60 -
// 2 * 7) / 2 = 23 and (20 - 12) / 2 = 4. Ten characters are 70 px wide, so the text starts 5 px
// left of the cell.
TEST_F(Buttons, ACaptionIsCentredOnItsCell) {
  const struct {
    uint8_t font;
    std::string caption;
    int x, y;
  } cases[] = {{0, "ab", 10 + 23, 5 + 4},
               {1, "ab", 10 + 22, 5 + 2},
               {2, "ab", 10 + 18, 5 - 2},
               {0, "abcdefghij", 10 - 5, 9}};
  for (const auto& c : cases) {
    TSe_Button button;
    button.SetupPicture("", 10, 5, 60, 20, false);
    button.SetFontSize(c.font);
    button.SetCaption(c.caption);
    EXPECT_EQ(button.CaptionX, c.x) << int(c.font) << c.caption;
    EXPECT_EQ(button.CaptionY, c.y) << int(c.font) << c.caption;
  }
}

// The picture height decides: 40 px over rows of 10 gives a fourth, disabled row, while 30 px
// gives none. Without it a disabled button shows row 0, or row 2 when latched.
TEST_F(Buttons, AFourRowFixedButtonShowsItsDisabledRowAndHint) {
  Picture("fixed4", 20, 40, [](int, int y) { return Rgb{uint8_t(y / 10 * 60 + 20), 0, 0}; });
  Picture("fixed3", 20, 30, [](int, int y) { return Rgb{uint8_t(y / 10 * 60 + 20), 0, 0}; });
  auto* four = new TSe_FixedButton(&window);
  four->SetupPicture("fixed4", 20, 10, 20, 10, true, 0, 0, 20, 10);
  auto* three = new TSe_FixedButton(&window);
  three->SetupPicture("fixed3", 60, 10, 20, 10, true, 0, 0, 20, 10);
  EXPECT_TRUE(four->HasDisabledRow);
  EXPECT_FALSE(three->HasDisabledRow);
  four->ButtonEnabled = three->ButtonEnabled = false;
  Frame();
  EXPECT_EQ(four->ButtonState, 3);
  EXPECT_EQ(three->ButtonState, 0);
  three->Latched = true;
  Frame();
  EXPECT_EQ(three->ButtonState, 2);
  // A disabled button still plays the press sound but fires nothing.
  int clicks = 0;
  four->OnLeftUp = [&] { ++clicks; };
  Press(25, 15);
  Release(25, 15);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(sounds, std::vector<std::string>{"sound\\wa0018.ogg"});
  four->SetDisabledHint("no\rway");
  EXPECT_EQ(four->GetDisabledHint(), "no\rway");
  four->SetHintText("normal");
  // A white screen lets the loop below measure the hint's height by counting the rows that are no
  // longer white.
  std::fill(pixels.begin(), pixels.end(), 0xFFFF);
  four->DrawHint();  // two lines: 44 px high
  int darkRows = 0;
  for (int y = 0; y < kH; ++y) darkRows += At(25, y) != 0xFFFF;
  EXPECT_EQ(darkRows, 44);
  // With an empty disabled hint, a disabled button falls back to its normal one.
  four->SetDisabledHint("");
  std::fill(pixels.begin(), pixels.end(), 0xFFFF);
  four->DrawHint();  // the normal hint: one line, 24 px high
  darkRows = 0;
  for (int y = 0; y < kH; ++y) darkRows += At(25, y) != 0xFFFF;
  EXPECT_EQ(darkRows, 24);
}

// A click from code calls both handlers, passing Tag to the second, and shows the pressed state
// without a sound. A hidden window or a disabled button makes it do nothing.
TEST_F(Buttons, PerformClickNeedsAVisibleWindowAndAnEnabledButton) {
  auto* button = new TSe_FixedButton(&window);
  int plain = 0, tagged = 0;
  button->Tag = 7;
  button->OnLeftUp = [&] { ++plain; };
  button->OnLeftUpTag = [&](int tag) { tagged += tag; };
  window.Visible = false;
  button->PerformClick();
  EXPECT_EQ(plain, 0);
  window.Visible = true;
  button->PerformClick();
  EXPECT_EQ(plain, 1);
  EXPECT_EQ(tagged, 7);
  EXPECT_EQ(button->ButtonState, 2);
  EXPECT_TRUE(sounds.empty());
  button->ButtonEnabled = false;
  button->PerformClick();
  EXPECT_EQ(plain, 1);
}

}  // namespace
}  // namespace widgets_test
