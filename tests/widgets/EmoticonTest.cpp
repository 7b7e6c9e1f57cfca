#include <string>
#include <vector>

#include "widgets/LH_StrToExpression.h"
#include "widgets/WidgetFixture.h"

namespace widgets_test {
namespace {

TEST(EmoticonCodes, ThirtyTwoByteCodesComparedExactly) {
  const struct {
    std::string text;
    int code;
  } cases[] = {{"@|", 1}, {":)", 13}, {">@", 15}, {"@#", 30}, {"xd", 0}, {":)x", 0}, {":", 0}, {"8o", 19}};
  for (const auto& c : cases) {
    EXPECT_EQ(TLH_StrToExpression::CodeIndex(c.text), c.code) << c.text;
    EXPECT_EQ(TLH_StrToExpression::IsCode(c.text), c.code != 0) << c.text;
  }
}

TEST(EmoticonCodes, TheFrameAdvancesEveryFifthTickAndCycles) {
  TLH_StrToExpression expressions;
  std::vector<int> frames;
  for (int i = 0; i < 25; ++i) {
    expressions.Tick();
    frames.push_back(expressions.FrameCounter);
  }
  const std::vector<int> expected = {0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2,
                                     2, 3, 3, 3, 3, 3, 0, 0, 0, 0, 0, 1};
  EXPECT_EQ(frames, expected);
}

class Emoticons : public WidgetTest {
 protected:
  // Code 13 (":)") 24 x 64 (16-px frames), code 7 (":D") 16 x 96 (24-px frames); each frame's rows
  // red, the key elsewhere below the first row so the top edge shows.
  void SetUp() override {
    WidgetTest::SetUp();
    Picture("icon_expre_13", 24, 64, [](int, int) { return Rgb{255, 0, 0}; });
    Picture("icon_expre_7", 16, 96, [](int, int) { return Rgb{255, 0, 0}; });
  }
  int TopRow(int x) const {
    for (int y = 0; y < kH; ++y)
      if (At(x, y) != 0xFFFF) return y;
    return -1;
  }
  TLH_StrToExpression expressions;
};

TEST_F(Emoticons, ACodeBecomesBlanksAsWideAsItsPicture) {
  EXPECT_EQ(expressions.DisplayLength(":)"), 3);
  EXPECT_EQ(expressions.DisplayLength("a:)b"), 5);
  EXPECT_EQ(expressions.DisplayLength("a"), 1);
  EXPECT_EQ(expressions.DrawExpressions("a:)b", TPoint{0, 60}, 1, 50), "a   b");
  EXPECT_EQ(expressions.LineHeight("a:)b:D", 12), 24);
  EXPECT_EQ(expressions.LineHeight("x", 12), 12);
}

TEST_F(Emoticons, ATallerFrameIsDrawnHigher) {
  expressions.DrawExpressions(":)", TPoint{10, 60}, 1, 50);
  expressions.DrawExpressions(":D", TPoint{100, 60}, 1, 50);
  EXPECT_EQ(TopRow(10 + 1), 60 - 5);
  EXPECT_EQ(TopRow(100 + 1), 60 - 5 - 2);
}

TEST_F(Emoticons, TheDrawingScanStepsOverTwoByteCharacters) {
  // The trail byte 0x40 is '@': with "|" after it the byte scan sees code 1, the drawing scan not.
  const std::string text = "\xA4\x40|:)";
  EXPECT_EQ(expressions.DrawExpressions(text, TPoint{0, 60}, 1, 50), "\xA4\x40|   ");
  EXPECT_EQ(TopRow(3 * 8 + 1), 55);  // the code right after is found and drawn
}

TEST_F(Emoticons, CodesBeforeTheFirstCharacterAreReplacedButNotDrawn) {
  EXPECT_EQ(expressions.DrawExpressions(":)ab", TPoint{0, 60}, 4, 50), "   ab");
  EXPECT_EQ(TopRow(1), -1);
}

}  // namespace
}  // namespace widgets_test
