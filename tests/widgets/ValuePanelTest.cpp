/*
 * Paints a value panel and a title panel into the fixture's RGB565 surface and judges them by
 * single pixels: fill width, label cells, backdrop edges and picture offset. The base SetUp has to
 * run first, because the font and the pictures need the surface and the cache it creates. A
 * repeated paint is preceded by whitening the surface, since earlier pixels would otherwise
 * remain.
 */
#include <memory>

#include "text/DrawFont.h"
#include "text/FontFixture.h"
#include "widgets/MR_ExpPanel.h"
#include "widgets/MR_TitlePanel.h"
#include "widgets/WidgetFixture.h"

namespace widgets_test {
namespace {

const Rgb kRed{255, 0, 0};
constexpr uint16_t kRed565 = 0xF800;
constexpr uint16_t kWhite = 0xFFFF;

// A value panel at (10, 20), 160 x 40, without a frame picture; a 120 x 4 red fill picture; the
// 16-px font's digits and slash each have one pixel at their top left corner.
class ValuePanel : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    DrawFont = std::make_unique<TDrawFont>("");
    fixture::Fonts fonts;
    for (char c : {'/', '0', '2', '5'}) fonts.Half(c, 0, 0);
    fonts.InstallInto(*DrawFont);
    DrawFont->SetMainTarget(kW, kH, pixels.data());
    panel.SetupPicture("", 10, 20, 160, 40, false);
    panel.FillPicture = Picture("fill", 120, 4, [](int, int) { return kRed; });
    panel.FillY = 30;
    panel.LabelX = 60;
    panel.TextColor = 0xFF0000;  // blue
  }
  void TearDown() override {
    DrawFont.reset();
    WidgetTest::TearDown();
  }
  // The panel's top is 20 and FillY is 30, so the fill's first row is screen row 50; counting
  // stops at the first pixel that is not red.
  int FilledWidth() const {
    int n = 0;
    while (n < kW - 10 && At(10 + n, 50) == kRed565) ++n;
    return n;
  }
  // A character cell starting at x (the plain style draws its glyph one pixel right and down).
  bool Written(int x) const { return At(x + 1, 21) == 0x001F; }

  TMR_ExpPanel panel;
};

TEST_F(ValuePanel, TheFillFollowsValueOverMaximumWithinThePicture) {
  const struct {
    int32_t value, max;
    int expected;
  } cases[] = {{50, 200, 30}, {0, 200, 0}, {200, 200, 120}, {999, 200, 120}, {5, 0, 0}};
  for (const auto& c : cases) {
    // Assigning the same size keeps the same buffer, so the pointers held by the font and the
    // screen surface stay valid.
    pixels.assign(pixels.size(), kWhite);
    panel.Value = c.value;
    panel.MaxValue = c.max;
    panel.Paint();
    EXPECT_EQ(FilledWidth(), c.expected) << c.value << "/" << c.max;
  }
}

TEST_F(ValuePanel, LargeValuesAreComputedIn64Bits) {
  // 120 * 20,000,000 is 2.4 billion, past the signed 32-bit limit of about 2.147 billion, so the
  // product needs 64 bits before the division.
  EXPECT_EQ(TMR_ExpPanel::FillWidth(120, 20'000'000, 40'000'000), 60);
  EXPECT_EQ(TMR_ExpPanel::FillWidth(120, 2'000'000'000, 2'000'000'000), 120);
  EXPECT_EQ(TMR_ExpPanel::FillWidth(120, -5, 200), 0);
}

TEST_F(ValuePanel, TheLabelPutsTheSlashAtLabelX) {
  panel.Value = 0;
  panel.MaxValue = 200;
  panel.Paint();
  const int slash = 10 + 60;
  // "0/200" takes five 8-px cells: one digit before the slash and three after it.
  for (int x : {slash - 8, slash, slash + 8, slash + 16, slash + 24}) EXPECT_TRUE(Written(x)) << x;
  EXPECT_FALSE(Written(slash - 16));
  pixels.assign(pixels.size(), kWhite);
  panel.Value = 50;
  panel.Paint();
  EXPECT_TRUE(Written(slash - 16)) << "two digits to the left of the slash";
  pixels.assign(pixels.size(), kWhite);
  panel.MaxValue = 0;
  panel.Paint();
  EXPECT_FALSE(Written(slash));
}

TEST_F(ValuePanel, TheBackdropDarkensTheInsideOnly) {
  panel.BackdropOn = true;
  panel.MaxValue = 0;
  panel.Paint();
  // The panel covers x 10..169 and y 20..59; the backdrop is inset by two pixels, to 12..167 and
  // 22..57. MaxValue 0 keeps fill and label out of the samples.
  EXPECT_EQ(At(11, 30), kWhite);
  EXPECT_LT(At(12, 22), kWhite);
  EXPECT_EQ(At(12, 22), At(167, 57));
  EXPECT_EQ(At(168, 57), kWhite);
}

TEST_F(ValuePanel, TheTitlePanelDrawsItsPictureAtItsOffset) {
  TMR_TitlePanel title;
  title.SetupPicture("", 10, 20, 50, 30, false);
  title.TitlePicture = Picture("title", 2, 2, [](int, int) { return kRed; });
  title.TitleOffsetX = 5;
  title.TitleOffsetY = 7;
  title.Paint();
  EXPECT_EQ(At(15, 27), kRed565);
  EXPECT_EQ(At(16, 28), kRed565);
  EXPECT_EQ(At(14, 27), kWhite);
}

}  // namespace
}  // namespace widgets_test
