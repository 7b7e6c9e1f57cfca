/*
 * Paints picture list boxes into a small pixel buffer and reads back pixels, row indices and the
 * vectors kept beside the text lines. The fixture installs a one-glyph font and one picture and
 * registers a window; lists that need the mouse are created as children of it, since hovering is
 * worked out from the mouse position while frames or paints run. Pixels still white count as
 * untouched.
 */
#include <memory>
#include <string>
#include <vector>

#include "text/DrawFont.h"
#include "text/FontFixture.h"
#include "widgets/BK_ImgListBox.h"
#include "widgets/MR_ImgListBox.h"
#include "widgets/PeripheryHooks.h"
#include "widgets/Se_Form.h"
#include "widgets/WidgetFixture.h"

namespace widgets_test {
namespace {

constexpr uint16_t kWhite = 0xFFFF;

// Picture lists at (10, 10) in a window at the origin of the 200 x 150 buffer; the 16-px font's "A" has one
// pixel at its top left corner; a 4 x 4 blue picture "icon".
class ImgListBox : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    ScreenWidth = 800;  // windows keep to the screen: room for the window at the origin
    ScreenHeight = 600;
    DrawFont = std::make_unique<TDrawFont>("");
    fixture::Fonts fonts;
    fonts.Half('A', 0, 0);
    fonts.InstallInto(*DrawFont);
    DrawFont->SetMainTarget(kW, kH, pixels.data());
    Picture("icon", 4, 4, [](int, int) { return Rgb{0, 0, 255}; });
    window.SetupPicture("", 0, 0, 180, 140, false);
    window.PixelHit = false;
    window.Visible = true;
    registry().AddWindow(&window);
  }
  void TearDown() override {
    DrawFont.reset();
    // A hook may capture a test's locals by reference, so it is cleared before a later test could
    // call it.
    PeripheryHooks = TPeripheryHooks{};
    WidgetTest::TearDown();
  }
  // The first row at or below y0 in columns [x0, x1) holding a pixel of the colour.
  int FirstRowWith(uint16_t colour, int x0, int x1, int y0) const {
    for (int y = y0; y < kH; ++y)
      for (int x = x0; x < x1; ++x)
        if (At(x, y) == colour) return y;
    return -1;
  }

  TSe_Form window;
};

// In a 32-px row, alignment 1 puts the text at the top, 3 at offset 12 and 2 halfway at 6, which 0
// gets as well. For alignment 3 the glyph pixel is expected at row 10 + 12 + 1 = 23.
TEST_F(ImgListBox, TheTextStandsWhereItsAlignmentPutsItInTheRow) {
  const struct {
    uint8_t align;
    int offset;
  } cases[] = {{2, 6}, {1, 0}, {3, 12}, {0, 6}};
  for (const auto& c : cases) {
    // Without the refill an earlier glyph would be found first: row 11 from alignment 1 hides row
    // 23 from alignment 3.
    pixels.assign(pixels.size(), kWhite);
    TBK_ImgListBox list;
    list.ImageRowHeight = 32;
    list.TextAlign = c.align;
    // Red is the low byte here, so it shows up as 0xF800 in the 565 buffer.
    list.TextColor = 0x0000FF;
    list.SetBounds(10, 10, 100, 64);
    list.AddImageLine("A", "none");
    EXPECT_EQ(list.TextOffset(), c.offset);
    list.Paint();
    // The line drawer puts the glyph's top row one pixel below its y.
    EXPECT_EQ(FirstRowWith(0xF800, 10, 40, 0), 10 + c.offset + 1) << int(c.align);
  }
}

// An empty text adds no line, picture entry or record, so one index means the same line in all
// three. A picture that is not found still gets an entry, with -1, which keeps that pairing.
TEST_F(ImgListBox, LinesKeepTheirPicturesAndEmptyTextsGetNone) {
  auto* list = new TMR_ImgListBox(&window);
  list->SetBounds(10, 10, 100, 100);
  list->AddSkillLine("A", "icon", -1, -1, 1, 7, 2);
  list->AddSkillLine("", "icon", 1, 1, 1, 8, 3);
  list->AddImageLine("", "icon");
  list->AddSkillLine("B", "missing", -1, -1, 0, 9, 4);
  ASSERT_EQ(list->LineCount(), 2);
  ASSERT_EQ(list->PictureEntries.size(), 2u);
  ASSERT_EQ(list->LineRecords.size(), 2u);
  EXPECT_EQ(uint16_t{list->LineRecords[1].SkillId}, 9);
  EXPECT_EQ(list->PictureEntries[1].Picture, -1);
  list->DeleteLine(0);
  EXPECT_EQ(list->LineRecords.size(), 1u);
  EXPECT_EQ(list->PictureEntries.size(), 1u);
  EXPECT_EQ(uint16_t{list->LineRecords[0].SkillId}, 9);
  list->SetMarkedLine(0);
  list->Clear();
  EXPECT_TRUE(list->LineRecords.empty());
  EXPECT_TRUE(list->PictureEntries.empty());
  EXPECT_EQ(list->MarkedLine, -1);
}

TEST_F(ImgListBox, PicturesAreDrawnAtTheirRowsUnlessHidden) {
  auto* list = new TBK_ImgListBox(&window);
  list->SetBounds(10, 10, 100, 60);
  list->AddImageLine("A", "icon");
  list->AddImageLine("A", "icon");
  list->Paint();
  EXPECT_EQ(At(10, 10), 0x001F);
  EXPECT_EQ(At(13, 33), 0x001F);
  EXPECT_EQ(At(14, 30), kWhite);
  pixels.assign(pixels.size(), kWhite);
  list->HidePictures = true;
  list->Paint();
  EXPECT_EQ(At(13, 33), kWhite);
}

TEST_F(ImgListBox, TheHoverBarPulsesUpAndDown) {
  auto* list = new TBK_ImgListBox(&window);
  list->SetBounds(10, 10, 100, 60);
  list->AddImageLine("A", "icon");
  list->SetPulse(200, 20, 0);
  MoveMouse(50, 15);
  Frame();  // the hover row is found after the list is drawn: the bar starts a frame later
  std::vector<int> levels;
  for (int i = 0; i < 22; ++i) {
    Frame();
    levels.push_back(list->PulseLevel);
  }
  // Ten steps of 20 reach 200, ten more return to 0, and the last two show the climb starting
  // again.
  const std::vector<int> expected{20,  40,  60,  80,  100, 120, 140, 160, 180, 200, 180,
                                  160, 140, 120, 100, 80,  60,  40,  20,  0,   20,  40};
  EXPECT_EQ(levels, expected);
  EXPECT_TRUE(list->MouseInside);
  EXPECT_EQ(list->HoverRow, 0);
  MoveMouse(150, 120);
  Frame();
  EXPECT_FALSE(list->MouseInside);
  EXPECT_EQ(list->PulseLevel, 40) << "no bar, no pulse";
}

TEST_F(ImgListBox, TheHoverRowCountsImageRows) {
  auto* list = new TBK_ImgListBox(&window);
  list->ImageRowHeight = 30;
  list->SetBounds(10, 10, 100, 90);
  EXPECT_EQ(list->VisibleRows, 3);
  for (const char* text : {"a", "b", "c"}) list->AddImageLine(text, "icon");
  // 65 px below the list's top is row 65 / 30 = 2, counted from 0.
  MoveMouse(50, 10 + 65);
  Frame();
  EXPECT_EQ(list->HoverRow, 2);
  EXPECT_EQ(list->GetSelectedIndex(), 2);
}

TEST_F(ImgListBox, ADisabledSkillLineIsGreyWithABarOnlyWithItsHint) {
  auto* list = new TMR_ImgListBox(&window);
  list->SetBounds(10, 10, 100, 40);
  list->TextColor = 0x0000FF;
  list->AddSkillLine("A", "none", -1, -1, 0, 1, 1);
  list->Paint();
  const uint16_t grey = ColorTo565(list->DisabledColor);
  EXPECT_EQ(FirstRowWith(grey, 10, 30, 0), 10);
  EXPECT_EQ(FirstRowWith(0xF800, 0, kW, 0), -1);
  EXPECT_EQ(At(50, 20), kWhite) << "no dark bar without a hint";

  std::vector<std::string> hints;
  PeripheryHooks.ShowHintLines = [&hints](const TLH_StringList& lines, int32_t, int32_t) {
    hints = lines.Lines;
  };
  list->DisabledLineHint = "locked";
  // No frame runs between the move and the paint, so Paint itself has to find the mouse on the
  // line.
  MoveMouse(50, 20);
  list->Paint();
  EXPECT_LT(At(50, 20), kWhite);
  EXPECT_EQ(hints, (std::vector<std::string>{"locked"}));
}

TEST_F(ImgListBox, TheSkillGaugeIsComputedIn64Bits) {
  TMR_ImgListBox list;
  list.GaugeFillWidth = 120;
  // 120 * 20,000,000 is 2,400,000,000, more than a signed 32-bit integer holds; in 64 bits,
  // dividing by 40,000,000 gives 60. A value above the maximum is held to the full 120, and a
  // maximum of 0 gives 0 instead of a division by zero.
  list.GaugeValue = 20'000'000;
  list.GaugeMax = 40'000'000;
  EXPECT_EQ(list.GaugeWidth(), 60);
  list.GaugeValue = 50'000'000;
  EXPECT_EQ(list.GaugeWidth(), 120);
  list.GaugeMax = 0;
  EXPECT_EQ(list.GaugeWidth(), 0);
}

}  // namespace
}  // namespace widgets_test
