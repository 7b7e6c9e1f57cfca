#include <memory>

#include "widgets/LH_StringList.h"
#include "widgets/Se_Form.h"
#include "widgets/Se_GrBasic.h"
#include "widgets/WidgetFixture.h"

namespace widgets_test {
namespace {

// A window at (10, 10) 100 x 60 with two overlapping children; "back" is added first.
class HitTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    window = std::make_unique<TSe_Form>();
    window->SetupPicture("", 10, 10, 100, 60, false);
    window->Visible = true;
    window->PixelHit = false;  // no picture: hit over its rectangle
    registry().AddWindow(window.get());
    front = new TSe_GrBasic(window.get());
    front->SetupPicture("", 0, 0, 40, 40, false);
    back = new TSe_GrBasic(window.get());
    back->SetupPicture("", 0, 0, 60, 60, false);
  }

  std::unique_ptr<TSe_Form> window;
  TSe_GrBasic* front = nullptr;
  TSe_GrBasic* back = nullptr;
};

TEST_F(HitTest, TheFirstChildIsOnTopAndWinsThePoint) {
  MoveMouse(15, 15);
  Frame();
  EXPECT_EQ(input().FStopObject, front);
  EXPECT_TRUE(front->MouseOver);
  EXPECT_TRUE(back->MouseOver);  // hit too, but rendered before the winner
  MoveMouse(55, 55);
  Frame();
  EXPECT_EQ(input().FStopObject, back);
  MoveMouse(100, 65);
  Frame();
  EXPECT_EQ(input().FStopObject, window.get());
  MoveMouse(110, 70);  // right and bottom edges are outside
  Frame();
  EXPECT_EQ(input().FStopObject, nullptr);
}

TEST_F(HitTest, ATransparentPixelLetsTheElementBehindHaveTheMouse) {
  // Left half the key colour, right half red.
  const int picture = Picture("half", 40, 40, [](int x, int) {
    return x < 20 ? Rgb{0, 255, 0} : Rgb{255, 0, 0};
  });
  front->Picture = picture;
  MoveMouse(15, 15);  // offset (5, 5): transparent
  Frame();
  EXPECT_EQ(input().FStopObject, back);
  EXPECT_FALSE(front->MouseOver);
  MoveMouse(35, 15);  // offset (25, 5): opaque
  Frame();
  EXPECT_EQ(input().FStopObject, front);
  front->PixelHit = false;
  MoveMouse(15, 15);
  Frame();
  EXPECT_EQ(input().FStopObject, front);
}

TEST_F(HitTest, AnElementOfTheOtherLayerIsDrawnButNeverTakesTheMouse) {
  MoveMouse(15, 15, 1);
  Frame();
  EXPECT_EQ(input().FStopObject, nullptr);
  EXPECT_FALSE(front->MouseOver);
}

TEST_F(HitTest, RemovingAWindowForgetsReferencesIntoItsChildren) {
  input().FStopObject = front;
  input().FFocusedObject = back;
  input().DragObject = front;
  registry().RemoveWindow(window.get());
  EXPECT_EQ(input().FStopObject, nullptr);
  EXPECT_EQ(input().FFocusedObject, nullptr);
  EXPECT_EQ(input().DragObject, nullptr);
  EXPECT_EQ(registry().Count, 0);
  EXPECT_EQ(window->Handler, nullptr);
}

TEST_F(HitTest, AFreedChildLeavesItsParentAndTheInputDevice) {
  input().FFocusedObject = front;
  delete front;
  EXPECT_EQ(window->ChildCount, 1);
  EXPECT_EQ(input().FFocusedObject, nullptr);
  window.reset();  // a registered window leaves the registry when freed
  EXPECT_EQ(registry().Count, 0);
}

TEST(SetupPicture, AnEmptyNameKeepsThePictureAndAZeroCellIsAThirdOfThePicture) {
  TSe_GrBasic element;
  element.Picture = 7;
  element.SetupPicture("", 3, 4, 30, 20, false);
  EXPECT_EQ(element.Picture, 7);
  EXPECT_EQ((std::vector<int>{element.SrcX, element.SrcY, element.SrcWidth, element.SrcHeight}),
            (std::vector<int>{0, 0, 30, 20}));
}

TEST_F(WidgetTest, ASourceCellOfZeroSizeIsTheFullWidthAndAThirdOfTheHeight) {
  Picture("rows", 24, 30, [](int, int) { return Rgb{9, 9, 9}; });
  TSe_GrBasic element;
  element.SetupPicture("rows", 0, 0, 24, 10, true, 0, 0, 0, 0);
  EXPECT_EQ(element.SrcWidth, 24);
  EXPECT_EQ(element.SrcHeight, 10);
}

TEST(HintText, LinesAreCutAtEveryCarriageReturn) {
  const struct {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"one", {"one"}},
      {"one\rtwo", {"one", "two"}},
      {"one\r", {"one", ""}},
      {"\r\r", {"", "", ""}},
  };
  for (const auto& c : cases) {
    TSe_GrBasic element;
    element.SetHintText(c.text);
    EXPECT_EQ(element.HasHint, !c.text.empty()) << c.text;
    EXPECT_EQ(element.HintLines.Lines, c.lines) << c.text;
    EXPECT_EQ(element.GetHintText(), c.text);
    for (uint32_t colour : element.HintLines.Colors) EXPECT_EQ(colour, 0xFFFFFFu);
  }
}

TEST(ColouredStringList, ColoursStayWithTheirLines) {
  TLH_StringList list;
  list.AddDefault("A");
  EXPECT_EQ(list.AddColored("B", 255), 1);
  EXPECT_FALSE(list.Delete(2));
  EXPECT_TRUE(list.Delete(0));
  EXPECT_EQ(list.Lines, std::vector<std::string>{"B"});
  EXPECT_EQ(list.Colors, std::vector<uint32_t>{255});
  list.Clear();
  list.AddDefault("C");
  EXPECT_EQ(list.Colors, std::vector<uint32_t>{0xFFFF});
}

// The hint box is found on the screen as the darkened rectangle over the white background.
class HintBox : public WidgetTest {
 protected:
  TRect DarkBox(const std::vector<uint16_t>& px, int w, int h) {
    TRect box{w, h, -1, -1};
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        if (px[size_t(y) * w + x] == 0xFFFF) continue;
        box.Left = std::min(box.Left, x);
        box.Top = std::min(box.Top, y);
        box.Right = std::max(box.Right, x + 1);
        box.Bottom = std::max(box.Bottom, y + 1);
      }
    return box;
  }
};

TEST_F(HintBox, ItKeepsInsideTheWindowItIsDrawnOn) {
  const struct {
    int x, y, layer;
    std::string text;
    TRect box;
  } cases[] = {
      // Above the element, 20 px per line and 8 px per byte.
      {50, 60, 0, "abc", {49, 60 - 24, 49 + 30, 60}},
      // Near the top it goes below the element (10 px high).
      {50, 5, 0, "abc", {49, 15, 79, 39}},
      // Near the right edge it ends 2 px inside the screen.
      {190, 60, 0, "abc", {200 - 2 - 30, 36, 198, 60}},
      // Near the left edge it starts at 2.
      {0, 60, 0, "abcdef", {2, 36, 2 + 54, 60}},
      // Low on the screen it ends 30 px above the bottom.
      {50, 140, 0, "a\rb\rc\rd\re\rf", {49, 0, 49 + 14, 120}},
      // On the side window (120 wide) it ends 10 px inside.
      {110, 60, 1, "abc", {120 - 10 - 30, 36, 110, 60}},
  };
  std::vector<uint16_t> sidePixels;
  rSurface16 side{};
  for (const auto& c : cases) {
    std::fill(pixels.begin(), pixels.end(), 0xFFFF);
    sidePixels.assign(size_t(120) * 100, 0xFFFF);
    side = rSurface16{120, 100, 120 * 100 * 2, 240, sidePixels.data(), 120 * 100};
    UITargets.Side = &side;
    MouseInfo->Layer = static_cast<uint8_t>(c.layer);
    TSe_GrBasic element;
    element.SetupPicture("", c.x, c.y, 10, 10, false);
    element.SetHintText(c.text);
    element.DrawHint();
    const TRect found = c.layer == 0 ? DarkBox(pixels, kW, kH) : DarkBox(sidePixels, 120, 100);
    EXPECT_EQ(found, c.box) << c.x << "," << c.y << " layer " << c.layer << ": " << found.Left << ","
                            << found.Top << "," << found.Right << "," << found.Bottom;
  }
}

TEST_F(HintBox, AnEmptyHintDrawsNothing) {
  TSe_GrBasic element;
  element.SetupPicture("", 50, 60, 10, 10, false);
  element.SetHintText("\r");
  element.DrawHint();
  EXPECT_EQ(DarkBox(pixels, kW, kH).Right, -1);
}

TEST_F(HintBox, AFrameOfTwentyPixelsOrLessDrawsCornersOnly) {
  // A 20 x 20 frame is all corners: there is no middle to repeat.
  Picture("panel4-1", 20, 20, [](int, int) { return Rgb{255, 0, 0}; });
  TSe_GrBasic element;
  element.SetupPicture("", 50, 60, 10, 10, false);
  ASSERT_GE(element.HintFrame, 0);
  element.DrawHintFrame(TRect{10, 10, 90, 70});
  EXPECT_EQ(At(10, 10), 0xF800);
  EXPECT_EQ(At(89, 69), 0xF800);
  EXPECT_EQ(At(50, 10), 0xFFFF);  // no top edge
  EXPECT_EQ(At(10, 40), 0xFFFF);  // no left edge
}

TEST_F(HintBox, TheFrameRepeatsItsMiddleAndEndsWithAPiece) {
  // 30 x 30 frame: a 10-px middle, red corners and edges, green centre (never drawn).
  Picture("panel4-1", 30, 30, [](int x, int y) {
    const bool centre = x >= 10 && x < 20 && y >= 10 && y < 20;
    return centre ? Rgb{0, 0, 255} : Rgb{255, 0, 0};
  });
  TSe_GrBasic element;
  element.DrawHintFrame(TRect{0, 0, 45, 37});
  // Top edge: 25 px of middle: two whole pieces and one of 5, then the corner at 35.
  for (int x = 0; x < 45; ++x) EXPECT_EQ(At(x, 0), 0xF800) << x;
  EXPECT_EQ(At(45, 0), 0xFFFF);
  for (int y = 0; y < 37; ++y) EXPECT_EQ(At(0, y), 0xF800) << y;
  EXPECT_EQ(At(20, 20), 0xFFFF);  // the centre is left alone
}

}  // namespace
}  // namespace widgets_test
