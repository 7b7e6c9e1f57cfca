/*
 * Checks a strip of scrolling announcements: how waiting texts are ordered, how far each step
 * moves them, when the strip shows and hides, and what it paints. A text leaves the waiting list
 * when it starts to scroll, first travelling in from the right edge by EntryOffset and then out to
 * the left by SourceOffset. Some tests call Step directly to follow these numbers, others run
 * whole frames so that visibility and pixels are covered too.
 */
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "text/DrawFont.h"
#include "text/FontFixture.h"
#include "widgets/LH_MarQueeForm.h"
#include "widgets/PeripheryHooks.h"
#include "widgets/WidgetFixture.h"

namespace widgets_test {
namespace {

constexpr TColor kBlue = 0x00FFF551;
// 65280 is 0x00FF00. Red sits in the low byte of a TColor, so 0x0000FF below is red.
constexpr TColor kGreen = 65280;

// A registered strip on the 200 x 150 white screen; the 16-px font's "A" has one pixel at its top
// left corner.
class Marquee : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    DrawFont = std::make_unique<TDrawFont>("");
    fixture::Fonts fonts;
    fonts.Half('A', 0, 0);
    fonts.InstallInto(*DrawFont);
    DrawFont->SetMainTarget(kW, kH, pixels.data());
    strip = std::make_unique<TLH_MarQueeForm>();
    registry().AddWindow(strip.get());
    strip->SetSize(525, 20);
    PeripheryHooks.SceneNumber = [this] { return scene; };
  }
  // The strip goes before the font and the base fixture, and the scene hook is cleared because it
  // captures this fixture.
  void TearDown() override {
    strip.reset();
    DrawFont.reset();
    PeripheryHooks = TPeripheryHooks{};
    WidgetTest::TearDown();
  }
  // The waiting texts in queue order; one that is already scrolling is no longer among them.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const rMarQueeData& entry : strip->Entries) texts.push_back(entry.Text);
    return texts;
  }

  std::unique_ptr<TLH_MarQueeForm> strip;
  uint16_t scene = 1;
};

TEST_F(Marquee, AFortyByteTextEntersScrollsOutAndTheNextFollows) {
  strip->AddText(std::string(40, 'A'), kBlue);
  strip->AddText("next", kBlue);
  // Each step moves 2 px, so 263 steps cover 526 px and take the offset from 525 to -1, just past
  // the left edge.
  for (int i = 0; i < 263; ++i) strip->Step();
  EXPECT_EQ(strip->EntryOffset, -1);
  EXPECT_EQ(strip->SourceOffset, 0);
  // Forty half-width letters of 8 px make 320 px, which 160 steps scroll out exactly; the text
  // ends only when the offset goes beyond its width.
  for (int i = 0; i < 160; ++i) strip->Step();
  EXPECT_EQ(strip->SourceOffset, 320);
  EXPECT_EQ(strip->EntryCount(), 1);
  strip->Step();  // 322 px out: the next entry starts at once
  EXPECT_EQ(strip->EntryCount(), 0);
  EXPECT_EQ(strip->EntryOffset, 525);
  EXPECT_EQ(strip->SourceOffset, 0);
  ASSERT_TRUE(strip->HasBuffer());
  // The four letters of "next" at 8 px each.
  EXPECT_EQ(strip->Buffer->Surface.Width, 32);
}

TEST_F(Marquee, TheStepWaitsForItsInterval) {
  strip->AddText("A", kBlue);
  strip->Step();
  EXPECT_EQ(strip->EntryOffset, 523);
  // One step per 100 ms, 5 px each: the next step is refused until the clock moves, then 523
  // becomes 518.
  strip->SetSpeed(100, 5);
  strip->Step();
  EXPECT_EQ(strip->EntryOffset, 523);
  clock.Advance(100);
  strip->Step();
  EXPECT_EQ(strip->EntryOffset, 518);
}

TEST_F(Marquee, InsertedTextsGoBehindTheWaitingRunOfTheirColour) {
  // The index is where the search for texts of the same colour begins. From 0, blue passes A and B
  // and lands before C, while green finds no run there and goes to the front. Index 3 equals the
  // count and appends; 4 and -1 are out of range and add nothing.
  const struct {
    int32_t index;
    TColor color;
    std::vector<std::string> expected;
  } cases[] = {
      {0, kBlue, {"A", "B", "X", "C"}}, {0, kGreen, {"X", "A", "B", "C"}}, {2, kGreen, {"A", "B", "C", "X"}},
      {3, kBlue, {"A", "B", "C", "X"}}, {4, kBlue, {"A", "B", "C"}},       {-1, kBlue, {"A", "B", "C"}},
  };
  for (const auto& c : cases) {
    strip->Clear();
    strip->AddText("A", kBlue);
    strip->AddText("B", kBlue);
    strip->AddText("C", kGreen);
    strip->InsertText(c.index, "X", c.color);
    EXPECT_EQ(Texts(), c.expected) << "index " << c.index;
  }
  // The last case left A, B and C, so index 3 is past the end and removes nothing; index 1 then
  // removes B.
  strip->DeleteAt(3);
  strip->DeleteAt(1);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"A", "C"}));
}

TEST_F(Marquee, AnnouncementKindsChooseThePlaceAndTheColour) {
  strip->AddText("waiting", kGreen);
  const struct {
    int32_t kind;
    bool head;
    TColor color;
  } cases[] = {{1, true, kBlue},     {2, true, 0x0000FFFF}, {3, false, kGreen},
               {4, false, 11243007}, {5, true, kBlue},      {9, false, kBlue}};
  for (const auto& c : cases) {
    const TAnnouncementPlace place = AnnouncementPlace(c.kind);
    EXPECT_EQ(place.InsertAtHead, c.head) << c.kind;
    EXPECT_EQ(place.Color, c.color) << c.kind;
  }
  // Nothing has been stepped yet, so "waiting" is still in the list and shows both the head and
  // the tail position.
  QueueAnnouncement(*strip, 2, "two");
  QueueAnnouncement(*strip, 4, "four");
  EXPECT_EQ(Texts(), (std::vector<std::string>{"two", "waiting", "four"}));
}

TEST_F(Marquee, ItShowsWhileTextsWaitSitsByTheSceneAndHidesAfterTheLast) {
  strip->SetSize(100, 20);
  strip->X = 20;
  MoveMouse(0, 0);
  Frame();
  EXPECT_FALSE(strip->Visible);
  strip->AddText("A", kBlue);
  scene = 54101;
  Frame();
  EXPECT_TRUE(strip->Visible);
  EXPECT_EQ(strip->Y, 0);
  scene = 2;
  // With the frame above this makes 55 steps of 2 px: 50 bring the text to the left edge and 5
  // push it 10 px out, past its 8 px width. The buffer is gone by then, but the strip hides one
  // frame later.
  for (int i = 0; i < 54; ++i) Frame();  // 100 px in, then 10 px out
  EXPECT_EQ(strip->Y, 55);
  EXPECT_TRUE(strip->Visible);
  EXPECT_FALSE(strip->HasBuffer());
  Frame();
  EXPECT_FALSE(strip->Visible);
}

TEST_F(Marquee, TheBandIsDarkenedAndTheTextDrawnOverIt) {
  strip->SetSize(100, 20);
  strip->X = 20;
  strip->AddText("A", 0x0000FF);
  strip->Show();
  for (int i = 0; i < 50; ++i) Frame();  // left edge at the strip's left edge
  EXPECT_EQ(strip->EntryOffset, 0);
  // These four points lie just outside the band, which runs from 19 to 119 across and from 54 to
  // 73 down, so they stay white.
  for (auto [x, y] : {std::pair{18, 60}, {120, 60}, {60, 53}, {60, 74}})
    EXPECT_EQ(At(x, y), 0xFFFF) << x << "," << y;
  const uint16_t band = At(60, 60);
  EXPECT_LT(band, 0xFFFF);
  // Two opposite corners of the band and the last pixel of the letter's cell, which the glyph
  // leaves empty, so all three show the plain darkened shade.
  for (auto [x, y] : {std::pair{19, 54}, {119, 73}, {27, 70}}) EXPECT_EQ(At(x, y), band) << x << "," << y;
  int red = 0;
  // Searches the 8 by 16 cell for 16-bit pixels with nearly full red in the top five bits and
  // almost no green in the middle six.
  for (int y = 55; y < 71; ++y)
    for (int x = 20; x < 28; ++x) red += (At(x, y) >> 11) >= 29 && ((At(x, y) >> 5) & 63) <= 2;
  EXPECT_EQ(red, 1) << "the glyph's one pixel, in the text colour (level 255 of 256)";
}

TEST_F(Marquee, ResizingKeepsTheEnteringTextsRelativePlace) {
  strip->SetSize(500, 20);
  strip->EntryOffset = 101;
  strip->SetSize(250, 20);
  EXPECT_EQ(strip->EntryOffset, 50) << "50.5 rounds to even";
  // A zero width gives no ratio to scale by, so growing from it to 300 leaves the offset of 7 as
  // it is.
  strip->SetSize(0, 20);
  strip->EntryOffset = 7;
  strip->SetSize(300, 20);
  EXPECT_EQ(strip->EntryOffset, 7);
}

}  // namespace
}  // namespace widgets_test
