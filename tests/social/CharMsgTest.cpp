// The chat message list: the store's cut, wrapping, emoticon pictures, fillers and rewrapping.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "runtime/Big5Text.h"
#include "characters/CharacterSeams.h"
#include "characters/Human.h"
#include "social/Se_CharMsg.h"
#include "widgets/LH_StrToExpression.h"
#include "widgets/WidgetFixture.h"

namespace {

class CharMsg : public widgets_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // ":)" is code 13: a 16-px picture of four 20-px frames.
    smile = Picture("icon_expre_13", 16, 80, [](int, int) { return widgets_test::Rgb{200, 0, 0}; });
    list.BottomAligned = true;
    list.SetBounds(0, 0, 200, 100);  // 25 columns, 5 rows
  }
  int smile = -1;
  TSe_CharMsg list;
};

TEST_F(CharMsg, FitLengthCountsColumnsByCharacterKind) {
  const std::string wide =
      B5("一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十");
  const struct {
    std::string Text;
    int32_t Columns;
    size_t Bytes;
  } cases[] = {
      {"a", 1, 1},       // shorter than two bytes
      {"ab", 1, 1},      // a single byte past the last column is left
      {wide, 25, 26},    // the 13th character starts in column 25 and is kept
      {"ab:)cd", 3, 2},  // the emoticon would end past column 3: left whole
      {"ab:)cd", 4, 4},  // it ends at the last column
      {"", 5, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ChatFitLength(c.Text, c.Columns), c.Bytes) << c.Text;
}

TEST_F(CharMsg, LongLinesWrapWithIndentedContinuations) {
  const std::string wide =
      B5("一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十");
  list.AddMessage(wide, 10, true, 0, "", 1.0);
  const int32_t first = list.IndexOfLine(wide.substr(0, 26));
  ASSERT_GE(first, 0);
  EXPECT_EQ(list.LineCount() - first, 4);  // 13, then 11, 11 and 5 characters behind four blanks
  EXPECT_EQ(list.Lines[size_t(first + 1)], "    " + wide.substr(26, 22));
  EXPECT_EQ(list.Lines.back(), "    " + wide.substr(70));
  EXPECT_EQ(list.Store.size(), 1u);
}

TEST_F(CharMsg, TheHundredAndFirstMessageLeavesFillersAndTheNewestFifty) {
  for (int i = 1; i <= 101; ++i) list.AddMessage("m" + std::to_string(i), 10, true, 0, "", 1.0);
  ASSERT_EQ(list.Store.size(), 50u);
  EXPECT_EQ(list.Store.front().Text, "m52");
  EXPECT_EQ(list.Store.back().Text, "m101");
  EXPECT_EQ(list.LineCount(), 50);  // the fillers went as the lines came
  EXPECT_EQ(list.Lines.back(), "m101");
}

TEST_F(CharMsg, FillersKeepTextLowAndTheHoldListHasNone) {
  EXPECT_EQ(list.LineCount(), 5);
  EXPECT_TRUE(TSe_CharMsg::IsFiller(list.Lines[0], list.PerLine[0].Channel));
  list.AddMessage("x", 10, true, 0, "", 1.0, {1, 2, 3, 4});
  EXPECT_EQ(list.LineCount(), 5);
  EXPECT_EQ(list.PerLine.back().Room, (TRoomValues{1, 2, 3, 4}));
  TSe_CharMsg hold;
  hold.SetBounds(0, 0, 200, 100);
  EXPECT_EQ(hold.LineCount(), 0);
}

TEST_F(CharMsg, EmoticonsArePicturesInPlayerChatOnly) {
  list.AddMessage(B5("(全)Bob: :)"), 1, true, 0, "", 1.0);
  const TChatLineData& chat = list.PerLine.back();
  const size_t at = B5("(全)Bob: ").size() + 1;
  EXPECT_EQ(chat.Emoticons[at], smile);
  EXPECT_EQ(list.Lines.back(), B5("(全)Bob: ") + "  ");  // two blanks for 16 px
  for (const std::string& text : {B5("(系統公告): :)"), B5("(神)天神150號吶喊: :)")}) {
    list.AddMessage(text, 0, true, 0, "", 1.0);
    EXPECT_EQ(list.Lines.back(), text);
    for (int32_t p : list.PerLine.back().Emoticons) EXPECT_EQ(p, -1);
  }
  // A continuation of a player line keeps its pictures.
  list.AddMessage(B5("(全)Bob: ") + std::string(30, 'x') + ":)", 1, true, 0, "", 1.0);
  EXPECT_EQ(list.Lines.back().substr(0, 4), "    ");
  bool picture = false;
  for (int32_t p : list.PerLine.back().Emoticons) picture = picture || p == smile;
  EXPECT_TRUE(picture);
}

TEST_F(CharMsg, OnlyAWidthChangeOfAColumnRewraps) {
  list.AddMessage("x", 10, true, 0, "", 1.0, {9, 9, 9, 9});
  list.SetBounds(0, 0, 207, 100);
  EXPECT_EQ(list.PerLine.back().Room[0], 9);
  list.SetBounds(0, 0, 208, 100);
  EXPECT_EQ(list.Columns, 26);
  EXPECT_EQ(list.PerLine.back().Room[0], 0);  // a rewrap drops the room values
  EXPECT_EQ(list.Store.size(), 1u);
}

TEST_F(CharMsg, TheNameColumnTakesTheMouseUnlessSwitchedOff) {
  EXPECT_TRUE(list.HitTest(79, 50));
  EXPECT_FALSE(list.HitTest(80, 50));
  list.TakesMouse = false;
  EXPECT_FALSE(list.HitTest(10, 50));
}

// The bubble over a talking figure measures its lines as the chat does: an emoticon is as wide as
// its picture and a tall one makes its line taller and lower.
TEST_F(CharMsg, BubbleLinesMeasureAndDrawTheirEmoticons) {
  Picture("icon_expre_7", 24, 128, [](int, int) { return widgets_test::Rgb{0, 0, 200}; });  // ":D", 32-px frames
  LH_StrToExpression = std::make_unique<TLH_StrToExpression>();
  std::vector<std::pair<int32_t, std::string>> texts;
  character_seams::DrawHooks.Text = [&texts](int32_t, int32_t y, const std::string& t, uint32_t) {
    texts.push_back({y, t});
  };
  character_seams::DrawHooks.Piece = [](int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {};
  const struct {
    std::string text;
    int32_t width, height;
    std::vector<std::pair<int32_t, std::string>> lines;  // y below the box top, shown text
  } cases[] = {
      {"hi:)", 80, 20, {{0, "hi  "}}},
      {std::string(12, 'x') + ":D", 120, 32, {{13, std::string(12, 'x') + "   "}}},
      {std::string(20, 'y') + ":Dz", 160, 52, {{0, std::string(20, 'y')}, {20 + 13, "   z"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    TPlayers p(3);
    p.ScreenY = 400;
    p.SetChatBubble(c.text);
    int32_t w = 0, h = 0;
    p.ChatBubbleSize(w, h);
    EXPECT_EQ(w, c.width);
    EXPECT_EQ(h, c.height);
    texts.clear();
    p.DrawChatBubble();
    const int32_t top = p.ScreenY - p.FigureHeight - h - 45;
    std::vector<std::pair<int32_t, std::string>> seen;
    for (const auto& [y, t] : texts) seen.push_back({y - top, t});
    EXPECT_EQ(seen, c.lines);
  }
  character_seams::DrawHooks = {};
  LH_StrToExpression.reset();
}

}  // namespace
