// The hint box's lines and placement, and the animated overlay of TLH_AnimateButton.
#include <gtest/gtest.h>

#include <string>

#include "hud/LH_AnimateButton.h"
#include "hud/SM_HintForm.h"
#include "widgets/WidgetFixture.h"

namespace {

// Gives each test a fresh hint box on the fixture's small screen, destroyed before the widget base
// is torn down. The tests place the box and then read its lines, size and position.
class HintBoxTest : public widgets_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    hint = std::make_unique<TSM_HintForm>();
  }
  void TearDown() override {
    hint.reset();
    WidgetTest::TearDown();
  }
  std::unique_ptr<TSM_HintForm> hint;
};

TEST_F(HintBoxTest, LinesSplitAtCarriageReturns) {
  const struct {
    // Each carriage return starts a new line even when nothing follows it, so a text with n of
    // them has n + 1 lines.
    const char* Text;
    int Lines;
  } cases[] = {{"ab\rcd", 2}, {"ab\rcd\r", 3}, {"x", 1}, {"\r", 2}};
  for (const auto& c : cases) {
    hint->ShowLines(10, 100, c.Text);
    EXPECT_EQ(hint->Lines.Count(), c.Lines) << c.Text;
    // Two lines make the box 18 * 2 + 8 = 44 high and put its top at 100 - 18 = 82.
    EXPECT_EQ(hint->Height, 18 * c.Lines + 8);
    EXPECT_EQ(hint->Y, 100 - 18 * (c.Lines - 1)) << "the last line sits at Y";
  }
  // The box still holds the last case, a lone carriage return, whose second line is empty.
  EXPECT_EQ(hint->Lines[1], "");
  hint->ShowText(10, 20, "a\rb");
  EXPECT_EQ(hint->Lines.Count(), 1) << "ShowText keeps carriage returns in its one line";
  // The carriage return counts as a character: 8 * 3 + 16 = 40.
  EXPECT_EQ(hint->Width, 8 * 3 + 16);
}

TEST_F(HintBoxTest, FlipsAtTheRightAndTopEdges) {
  hint->ShowText(190, 40, "abcd");  // 48 wide on a 200-wide screen
  // 190 + 48 = 238 would pass the right edge at 200, so the box ends at the given x and starts at
  // 142.
  EXPECT_EQ(hint->X, 190 - 48);
  EXPECT_EQ(hint->Y, 40);
  EXPECT_FALSE(hint->Visible) << "drawn once: it goes when its caller stops showing it";
  hint->ShowLines(5, 10, "a\rb\rc");  // top at 10 - 36 < 0
  EXPECT_EQ(hint->X, 5);
  // With no room above, the box drops below the given y by its own height: 10 + 54 + 8 = 72.
  EXPECT_EQ(hint->Y, 10 + 18 * 3 + 8);
  hint->Hide();
  EXPECT_EQ(hint->Lines.Count(), 0);
  hint->ShowText(5, 5, "");
  EXPECT_FALSE(hint->Visible) << "an empty text shows nothing";
}

TEST_F(HintBoxTest, OverlayAnimatesThroughItsFrames) {
  Picture("btn_base", 10, 4, [](int, int) { return widgets_test::Rgb{10, 10, 10}; });
  // The 12-high overlay on a 4-high button makes three frames, each with its own shade of red.
  Picture("overlay", 10, 12, [](int, int y) { return widgets_test::Rgb{uint8_t(y / 4 * 80), 0, 0}; });
  TLH_AnimateButton button;
  button.SetupPicture("btn_base", 0, 0, 10, 4, false);
  button.SetOverlay("overlay");
  EXPECT_EQ(button.FrameCount, 3);
  button.SetAnimating(true);
  std::vector<int> frames;
  for (int i = 0; i < 4; ++i) {
    // One step of 100 ms moves the overlay on by one frame, so the first paint already shows frame
    // 1 and the third wraps to 0.
    clock.Advance(100);
    button.Paint();
    frames.push_back(button.CurrentFrame);
  }
  EXPECT_EQ(frames, (std::vector<int>{1, 2, 0, 1}));
}

}  // namespace
