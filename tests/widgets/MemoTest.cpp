/*
 * Drives a memo with typed bytes, keys and whole texts, then compares the wrapped rows, the raw
 * text and the caret. Lines holds the rows after wrapping, while MemoText holds the text without
 * the breaks that wrapping adds, so some tests compare both. The locale and the code page of typed
 * text are set outside the memo and put back after each test.
 */
#include <string>
#include <vector>

#include "platform/Keys.h"
#include "platform/Locale.h"
#include "runtime/Big5Text.h"
#include "widgets/Se_Memo.h"
#include "widgets/Se_ScrollButton.h"
#include "widgets/WidgetFixture.h"

namespace widgets_test {
namespace {

using namespace platform;
using Lines = std::vector<std::string>;

// A memo of 10 characters by 5 rows in the 8 x 16 font.
class Memo : public WidgetTest {
 protected:
  // A width of 11 cells of 8 px gives 10 columns, just as 22 cells give a LineLength of 21 in the
  // first test.
  void SetUp() override {
    WidgetTest::SetUp();
    memo.SetBounds(0, 0, 11 * 8, 5 * 18);
  }
  void TearDown() override {
    OverrideLocaleName(std::nullopt);
    SetTypedTextInSystemCodePage(false);
    WidgetTest::TearDown();
  }
  // Sends one byte per call, so a two-byte character reaches the memo as two separate InputChar
  // calls.
  void Type(const std::string& bytes) {
    for (char c : bytes) memo.InputChar(c);
  }
  void Key(uint16_t key) { memo.KeyDown(key, 0); }
  static std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
  }

  TSe_Memo memo;
};

// Thirty characters are 60 bytes. A row of 21 bytes holds ten of them, because byte 21 would be
// half a character.
TEST_F(Memo, TwoByteCharactersWrapWithoutBeingSplit) {
  memo.SetBounds(0, 0, 22 * 8, 100);
  ASSERT_EQ(memo.LineLength, 21);
  const std::string dong = B5("冬");
  memo.AddLine(Repeat(dong, 30));
  EXPECT_EQ(memo.Lines, (Lines{Repeat(dong, 10), Repeat(dong, 10), Repeat(dong, 10)}));
  EXPECT_EQ(memo.LineCount, 3) << "a text ending with CR gives no empty last line";
}

// The codes take no columns: "%CRabcdefghij" is 13 bytes but fills exactly 10. The colour is still
// open at that break, so the next row starts with its own %CR.
TEST_F(Memo, ColourCodesDoNotCountAndAnOpenColourGoesOn) {
  memo.AddLine("%CRabcdefghij%Eklm");
  EXPECT_EQ(memo.Lines, (Lines{"%CRabcdefghij", "%CR%Eklm"}));
  memo.Clear();
  memo.AddLine("%CRab%Ecdefghijklm");
  EXPECT_EQ(memo.Lines, (Lines{"%CRab%Ecdefghij", "klm"})) << "a closed colour is not carried";
}

TEST_F(Memo, HangingIndentStartsOnlyContinuationLines) {
  memo.HangingIndent = 4;
  memo.WrapText("abcdefghijklmno\rxyz\r", 3);
  EXPECT_EQ(memo.Lines, (Lines{"abcdefghij", "    klmno", "xyz"}));
  // The CR comes just as the row is full, so no indented empty row may appear between the two
  // paragraphs.
  memo.WrapText("abcdefghij\rxyz\r", 3);
  EXPECT_EQ(memo.Lines, (Lines{"abcdefghij", "xyz"}));
}

TEST_F(Memo, AWidthUnderTwoBytesStillFinishes) {
  const struct {
    int32_t width;
    Lines lines;
  } cases[] = {{1, {B5("冬"), "a", "b"}}, {-1, {B5("冬"), "a", "b"}}, {0, {B5("冬") + "ab"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    memo.Clear();
    // Each case starts from a wrapping width of 1, so no result depends on the width left by the
    // case before.
    memo.SetLineLength(1);
    memo.SetLineLength(c.width);  // 0 switches wrapping off, a negative width keeps it on
    memo.AddLine(B5("冬") + "ab");
    EXPECT_EQ(memo.Lines, c.lines);
  }
}

TEST_F(Memo, TypingWrapsTheCaretToTheNextRow) {
  Type("abcdefghij");
  EXPECT_EQ(memo.CaretRow, 0);
  EXPECT_EQ(memo.CaretCol, 10);
  Type("k");
  EXPECT_EQ(memo.Lines, (Lines{"abcdefghij", "k"}));
  EXPECT_EQ(memo.CaretRow, 1);
  EXPECT_EQ(memo.CaretCol, 1);
  EXPECT_EQ(memo.CurrentLine, "k");
  Key(VK_RETURN);
  EXPECT_EQ(memo.Lines, (Lines{"abcdefghij", "k", ""})) << "Enter at the end gives the caret a new line";
  EXPECT_EQ(memo.CaretRow, 2);
  EXPECT_EQ(memo.CaretCol, 0);
  // Home stays at column 0 of the empty row, Up goes to row 1 and Right passes the k, so Backspace
  // removes the k and leaves the CR.
  Key(VK_HOME);
  Key(VK_UP);
  Key(VK_RIGHT);
  Key(VK_BACK);
  EXPECT_EQ(memo.MemoText, "abcdefghij\r");
}

TEST_F(Memo, BackspaceAtALineStartJoinsParagraphsOrOnlyMovesUp) {
  memo.WrapText("abcdefghijklm\rxy", 0);
  ASSERT_EQ(memo.Lines, (Lines{"abcdefghij", "klm", "xy"}));
  // The break before this row comes from wrapping and is no byte of the text, so Backspace has
  // nothing to remove here.
  memo.CaretRow = 1;  // the start of a wrapped continuation
  memo.CaretCol = 0;
  Key(VK_BACK);
  EXPECT_EQ(memo.MemoText, "abcdefghijklm\rxy");
  EXPECT_EQ(memo.CaretRow, 0);
  EXPECT_EQ(memo.CaretCol, 10);

  // This break is a real CR. Removing it joins "klm" and "xy", and the caret stands at the joint,
  // column 3.
  memo.CaretRow = 2;  // the start of a paragraph
  memo.CaretCol = 0;
  Key(VK_BACK);
  EXPECT_EQ(memo.MemoText, "abcdefghijklmxy");
  EXPECT_EQ(memo.Lines, (Lines{"abcdefghij", "klmxy"}));
  EXPECT_EQ(memo.CaretRow, 1);
  EXPECT_EQ(memo.CaretCol, 3);
  Key(VK_DELETE);
  EXPECT_EQ(memo.MemoText, "abcdefghijklmy");
}

TEST_F(Memo, LimitsFiltersAndReadOnlyDropBytes) {
  memo.MaxLength = 5;
  Type("abcdefg");
  EXPECT_EQ(memo.MemoText, "abcde");
  memo.Clear();
  // A MaxLength of 1 does not stop the second digit, unlike the 5 above, which cuts the text at
  // five bytes.
  memo.MaxLength = 1;
  memo.DigitsOnly = true;
  Type("1a2");
  EXPECT_EQ(memo.MemoText, "12");
  memo.ReadOnly = true;
  Type("3");
  Key(VK_BACK);
  Key(VK_RETURN);
  EXPECT_EQ(memo.MemoText, "12");
  Key(VK_LEFT);
  EXPECT_EQ(memo.CaretCol, 1) << "caret keys still move";
}

// The same character is typed as GB2312 bytes and as Big5 bytes, and both must be stored as Big5.
TEST_F(Memo, GB2312IsConvertedAsTheEditorDoes) {
  const struct {
    bool systemCodePage;
    std::string typed;
  } cases[] = {{true, "\xB6\xAC"}, {false, B5("冬")}};
  OverrideLocaleName("zh_CN.GB2312");
  for (const auto& c : cases) {
    memo.Clear();
    SetTypedTextInSystemCodePage(c.systemCodePage);
    Type(c.typed);
    EXPECT_EQ(memo.MemoText, B5("冬"));
  }
}

TEST_F(Memo, TheWheelScrollsUntilTheEndThenAsksForMore) {
  int pastEnd = 0;
  memo.OnScrollPastEnd = [&] { ++pastEnd; };
  TSe_ScrollButton bar;
  memo.SetScrollButton(&bar);
  // Seven lines in five rows leave 7 - 5 = 2 as the last TopLine, so the third ScrollDown moves
  // nothing and calls OnScrollPastEnd.
  for (int i = 0; i < 7; ++i) memo.AddLine("line" + std::to_string(i));
  EXPECT_EQ(bar.Count, 7);
  memo.ScrollDown();
  memo.ScrollDown();
  EXPECT_EQ(memo.TopLine, 2);
  EXPECT_EQ(bar.Position, 2);
  memo.ScrollDown();
  EXPECT_EQ(memo.TopLine, 2);
  EXPECT_EQ(pastEnd, 1);
  memo.ScrollUp();
  EXPECT_EQ(memo.TopLine, 1);
  bar.SetScrollPos(0);
  memo.Render(input());  // dragging the bar scrolls the memo
  EXPECT_EQ(memo.TopLine, 0);
}

}  // namespace
}  // namespace widgets_test
