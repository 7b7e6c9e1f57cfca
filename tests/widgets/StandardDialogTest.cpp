/*
 * Covers the shared dialog window and the windows built on it: a help text window, a system notice
 * and a question box with a countdown. The tests build a dialog, size or show it, and compare the
 * positions of its controls with arithmetic on the size. Caption tests also paint into the
 * fixture's pixels with a font whose 'T' is solid, so one probe pixel decides. Screen size, font,
 * help folder and frame time are globals, and a test sets those it needs before using the dialog.
 */
#include <memory>
#include <string>
#include <vector>

#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "text/DrawFont.h"
#include "widgets/LH_DirectionForm.h"
#include "widgets/LH_Form.h"
#include "widgets/LH_SystemMsgFrom.h"
#include "widgets/LH_TalkMsgFormPlus.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Memo.h"
#include "widgets/Se_ScrollButton.h"
#include "widgets/WidgetFixture.h"

namespace widgets_test {
namespace {

using Lines = std::vector<std::string>;

class StandardDialog : public WidgetTest {
 protected:
  // The font writes to the fixture's pixels, so it is dropped before the base class cleans up. The
  // help folder and frame time are reset as well, or they would carry over into the next test.
  void TearDown() override {
    DrawFont.reset();
    HelpTextRoot.clear();
    FrameTime = 0;
    WidgetTest::TearDown();
  }
  // A 16-px font whose 'T' fills its whole cell.
  void InstallFont() {
    DrawFont = std::make_unique<TDrawFont>("");
    std::vector<uint8_t> half(96 * 16);
    // Each glyph has 16 bytes, one per row of eight pixels, starting with the blank (32). 'T' is
    // 84, so its rows begin at (84 - 32) * 16 = 832; the other glyphs stay empty.
    for (int i = 0; i < 16; ++i) half[('T' - 32) * 16 + i] = 0xFF;
    DrawFont->SetFontData(TDrawFont::Font16Half, half);
    DrawFont->SetMainTarget(kW, kH, pixels.data());
  }
};

TEST_F(StandardDialog, OpensCentred125PxDownOrAtTheTopWhenTooTall) {
  ScreenWidth = 800;
  ScreenHeight = 600;
  // 125 + 475 = 600 just fits the screen, while 476 is one too many and opens at the top. The
  // position passed to SetupPicture, (7, 9), is not used.
  const struct { int32_t height, y; } cases[] = {{300, 125}, {475, 125}, {476, 0}, {480, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.height);
    TLH_Form form;
    form.SetupPicture("", 7, 9, 300, c.height, false);
    EXPECT_EQ(form.X, 250);
    EXPECT_EQ(form.Y, c.y);
  }
  TLH_Form small;
  // 125 + 90 passes the bottom of a 200-px screen, so the place is 200 / 2 - 90 = 10.
  ScreenHeight = 200;
  small.SetupPicture("", 0, 0, 100, 90, false);
  EXPECT_EQ(small.Y, 10) << "half the screen less the height";
}

TEST_F(StandardDialog, TheCloseButtonKeepsItsDistanceFromTheRightEdge) {
  ScreenWidth = 800;
  ScreenHeight = 600;
  TLH_Form form;
  EXPECT_EQ(form.CloseButton->X, 242 - 25);
  EXPECT_EQ(form.CloseButton->Y, 4);
  form.SetSize(300, 200);
  EXPECT_EQ(form.CloseButton->X, 300 - 25);
  EXPECT_EQ(form.CloseButton->Y, 15);

  form.SetupPicture("", 0, 0, 300, 300, false);
  const int32_t x = form.X, y = form.Y;
  // A resize alone puts the button at y = 15. After an explicit position, resizing keeps that y
  // and the distance to the right edge, here 25: 400 - 25 = 375.
  form.SetCloseButtonPos(form.Width - 25, 4);
  form.SetSize(400, 350);
  EXPECT_EQ(form.X, x) << "SetSize never moves the window";
  EXPECT_EQ(form.Y, y);
  EXPECT_EQ(form.CloseButton->X, 375);
  EXPECT_EQ(form.CloseButton->Y, 4);

  form.Show();
  form.CloseButton->OnLeftUp();
  EXPECT_FALSE(form.Visible);
}

TEST_F(StandardDialog, TheCaptionShowsOnlyWithTheTitleFlagAndNoTitlePicture) {
  InstallFont();
  Picture("title_pic", 4, 4, [](int, int) { return Rgb{0, 0, 255}; });
  const struct {
    bool titleOn, titlePicture, shown;
  } cases[] = {{true, false, true}, {false, false, false}, {true, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.titleOn << c.titlePicture);
    // Each case starts from white, or the caption painted by the first would still be there for
    // the others.
    pixels.assign(pixels.size(), 0xFFFF);
    TLH_Form form;
    form.SetupPicture("", 0, 0, 100, 60, false);
    ASSERT_EQ(form.X, 50);
    ASSERT_EQ(form.Y, 15);
    form.SetCaptionText("T");
    form.TitleOn = c.titleOn;
    if (c.titlePicture) form.SetTitlePicture("title_pic");
    form.Paint();
    // The probe falls inside the solid 'T', so it is yellow (0xFFE0) if the caption was painted.
    EXPECT_EQ(At(50 + 43 + 3, 15 + 4 + 8) == 0xFFE0, c.shown);
  }
}

TEST_F(StandardDialog, HelpTextsAreIndentedAndAMissingFileChangesNothing) {
  folder.Write("txt/Rule.txt", pictures_test::Bytes{'a', 'b', '\r', '\n', 'c', 'd', '\n'});
  HelpTextRoot = folder.root();
  TLH_DirectionForm form;
  // Folder and file name are matched without regard to case. The line ends, "\r\n" or "\n", are
  // stripped, and the last one adds no empty line.
  form.LoadTextFile("TXT", "rule.TXT");
  EXPECT_EQ(form.Memo->Lines, (Lines{"    ab", "    cd"}));
  form.LoadTextFile("txt", "Rule.txt");
  EXPECT_EQ(form.Memo->Lines.size(), 4u) << "the memo is not cleared first";

  // Unlinks the bar first, to show that a load links it again even when the file is missing.
  form.Memo->SetScrollButton(nullptr);
  form.LoadTextFile("txt", "Missing.txt");
  EXPECT_EQ(form.Memo->Lines.size(), 4u);
  EXPECT_EQ(form.Memo->ScrollBar, form.ScrollBar);
  form.LoadTextFile("..", "etc/passwd");
  EXPECT_EQ(form.Memo->Lines.size(), 4u) << "paths stay below the program folder";
}

TEST_F(StandardDialog, RuleWindowControlsFollowTheSize) {
  TLH_DirectionForm form;
  form.SetSize(300, 440);
  EXPECT_EQ(form.Memo->X, 26);
  EXPECT_EQ(form.Memo->Width, 300 - 54);
  EXPECT_EQ(form.Memo->Height, 440 - 85);
  EXPECT_EQ(form.ScrollBar->X, 26 + 246 - 5);
  // The up button starts 13 px above the bar, and the down button overlaps the bar's end by one
  // pixel.
  EXPECT_EQ(form.LineUpButton->Y, form.ScrollBar->Y - 13);
  EXPECT_EQ(form.LineDownButton->Y, form.ScrollBar->GetBottom() - 1);
  EXPECT_EQ(form.BottomCloseButton->X, (300 - 72) / 2);
  EXPECT_EQ(form.BottomCloseButton->Y, 440 - 40);
  EXPECT_EQ(form.CloseButton->X, 300 - 25);
  EXPECT_EQ(form.CloseButton->Y, 4);
  EXPECT_TRUE(form.Memo->ReadOnly);
}

TEST_F(StandardDialog, TheSystemNoticeHoldsItsLineAndClosesFromBothButtons) {
  TLH_SystemMsgFrom notice;
  EXPECT_EQ(notice.Width, 278);
  ASSERT_FALSE(notice.Memo->Lines.empty());
  // Two Big5 characters take two bytes each, hence the four bytes.
  EXPECT_EQ(notice.Memo->MemoText.substr(0, 4), B5("有遊"));
  for (TSe_Button* button : {notice.CloseButton, notice.BottomCloseButton}) {
    // Shown again for each button; otherwise the second would be tested on a window that is
    // already hidden.
    notice.Show();
    button->OnLeftUp();
    EXPECT_FALSE(notice.Visible);
  }
  EXPECT_EQ(notice.CloseButton->Y, 4);
}

TEST_F(StandardDialog, TheQuestionBoxCountsDownTheSecondsLeft) {
  TLH_TalkMsgFormPlus box;
  box.Timed = true;
  box.ShownAt = 1000;
  box.Duration = 5000;
  const struct {
    // The text holds the whole seconds left plus one. At 5000 there are 1000 ms left, giving 1 + 1
    // = 2; at 5001 the 999 ms left give 0 + 1 = 1. At 6000 nothing is left and the text, suffix
    // included, is empty.
    uint32_t time;
    std::string text;
  } cases[] = {{1000, "6"}, {5000, "2"}, {5001, "1"}, {5999, "1"}, {6000, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.time);
    FrameTime = c.time;
    EXPECT_EQ(box.CountdownText(), c.text.empty() ? "" : c.text + B5(" 秒後自動拒絕..."));
  }
  box.Timed = false;
  FrameTime = 2000;
  EXPECT_EQ(box.CountdownText(), "");
}

}  // namespace
}  // namespace widgets_test
