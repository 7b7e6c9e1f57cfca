// The notice board (36/1, 36/2) and the leave-word board (36/3 to 36/7): the 500-entry cap, own
// posts and removals, the mark, the search, pages, whispers and the pending request.
#include <gtest/gtest.h>

#include <cstring>

#include "ChatFixture.h"
#include "net/EventReplySeams.h"
#include "social/BK_AnnounceForm.h"
#include "social/BK_LeaveWordForm.h"
#include "social/BK_RoleImgList.h"
#include "tables/FTaboo.h"
#include "tables/TableFixtures.h"
#include "tables/TableRows2.h"
#include "widgets/Se_Editor.h"

using namespace social_test;

namespace {

// Feeds hand-built server packets to the leave-word board and checks its list, its mark, the
// captured notices in boxes and the captured packets in sent. Fill replaces the whole list through
// 36/4, while Posted adds one entry through 36/5. A post or removal request leaves the board
// pending until a server answer arrives, so most tests pair a request with the answer that
// releases it. The first payload byte is the message number, and outgoing packets start with 0x24,
// which is 36. The notice board at the end shares just the step counter.
std::string F64(double v) {
  std::string s(8, '\0');
  std::memcpy(s.data(), &v, 8);
  return s;
}

// Owns the board through the global BK_LeaveWordForm and keeps a raw pointer to it, which is valid
// until TearDown resets the global. The flag hook captures this, so ResetAll has to drop it before
// the fixture goes away.
class LeaveWord : public ChatTest {
 protected:
  void SetUp() override {
    ChatTest::SetUp();
    event_seams::Event.SetFlag = [this](event_seams::EventFlag flag, bool on) {
      if (flag == event_seams::EventFlag::Done && on) ++stepsDone;
    };
    BK_LeaveWordForm = std::make_unique<TBK_LeaveWordForm>();
    board = BK_LeaveWordForm.get();
  }
  void TearDown() override {
    BK_LeaveWordForm.reset();
    FTaboo.reset();
    event_seams::ResetAll();
    ChatTest::TearDown();
  }
  // One 36/4 entry.
  static std::string Entry(const std::string& author, const std::string& text) {
    // Entry layout: an int32, a length byte and the author, two bytes, two int32 values, the date
    // as a double, then a length byte and the text. Lengths are single bytes, so neither string
    // may exceed 255 bytes.
    return Le32(0) + char(author.size()) + author + "\x01\x02" + Le32(7) + Le32(8) + F64(45000.5) +
           char(text.size()) + text;
  }
  // A board of n entries "m<i>" by the authors given in turn.
  void Fill(int n, const std::vector<std::string>& authors) {
    // Authors repeat in turn: with four names, rows 1, 5 and 9 all belong to the second one. The
    // tests work out row owners from this.
    std::string payload(1, '\x04');
    for (int i = 0; i < n; ++i)
      payload += Entry(authors[size_t(i) % authors.size()], "m" + std::to_string(i));
    board->RevAllLeaveWord(payload);
  }
  void Posted(int32_t id, const std::string& text) {
    // Unlike a 36/4 entry, the text has no length byte and runs to the end of the payload. The
    // author travels as an id, which the board must turn into a name.
    board->RevLeaveWord("\x05" + Le32(id) + F64(45000.5) + text);
  }
  const TBK_RoleImgList& list() const { return *board->List; }

  TBK_LeaveWordForm* board = nullptr;
  int stepsDone = 0;
};

TEST_F(LeaveWord, EntriesAuthorsAndTheCap) {
  Fill(3, {"Hero"});
  EXPECT_EQ(list().LineCount(), 3);
  EXPECT_EQ(list().ColumnStrings[0], B5("2023/3/15 下午12:00"));
  const std::string cut =
      "\x04" + Entry("Hero", "kept") + Entry("Mute", "") + Entry("Cut", "a text cut short");
  // The last entry announces 16 text bytes but 13 remain after the cut, so it is dropped whole.
  // Mute's length of 0 is valid and still makes a row.
  board->RevAllLeaveWord(cut.substr(0, cut.size() - 3));
  EXPECT_EQ(list().Authors, (std::vector<std::string>{"Hero", "Mute"})) << "an entry past the end is dropped";
  EXPECT_EQ(list().LineCount(), 2) << "an empty message keeps its row";

  Fill(500, {"Hero"});
  // Three posts on a full board push out m0, m1 and m2, so m3 becomes row 0 and the new rows are
  // 497 to 499. Id 100 is the player, 2001 resolves to Walker2, and 9999 resolves to nobody and
  // gets the placeholder name and look.
  Posted(100, "mine");
  Posted(2001, "his");
  Posted(9999, "whose");
  ASSERT_EQ(list().LineCount(), 500);
  EXPECT_EQ(list().GetLine(0), "m3") << "each new entry past 500 removes the oldest";
  EXPECT_EQ(list().Authors[497], "Me");
  EXPECT_EQ(list().Authors[498], "Walker2");
  EXPECT_EQ(list().Authors[499], B5("佚名"));
  EXPECT_EQ(list().Looks[499].Dye1, 444444444);

  std::string many(1, '\x04');
  for (int i = 0; i < 501; ++i) many += Entry("Hero", "x");
  board->RevAllLeaveWord(many);
  EXPECT_EQ(list().LineCount(), 500) << "36/4 keeps the last 500 too";
}

TEST_F(LeaveWord, PostsAreCheckedLocally) {
  std::string word(31, '\0');
  tables_test::PutText(word, 0, "dog");
  FTaboo = std::make_unique<TFTaboo>();
  FTaboo->LoadFromBytes(tables_test::WriteFile(table_rows::kTaboo, {word}));
  // One row already belongs to Me. The two posts confirmed below bring the player's count to
  // three, which is what triggers the limit notice at the end.
  Fill(2, {"Me", "Hero"});
  board->Show();
  const struct {
    const char* Text;
    const char* Refusal;
  } cases[] = {{"bad dog", "留言有不合法的字出現,2000"}, {"hello", nullptr}};
  // The refused text has to come first: the accepted one leaves a post pending, and the checks
  // after the loop depend on that state.
  for (const auto& c : cases) {
    boxes.clear();
    sent.clear();
    board->Message->SetText(c.Text);
    board->PostEntry();
    if (c.Refusal) {
      EXPECT_EQ(boxes, std::vector<std::string>{B5(c.Refusal)});
      EXPECT_TRUE(sent.empty());
    } else {
      EXPECT_EQ(sent, std::vector<std::string>{std::string("\x24\x01", 2) + c.Text});
    }
  }
  sent.clear();
  board->PostEntry();
  EXPECT_TRUE(sent.empty()) << "nothing while a post is pending";
  board->CloseBoard();
  EXPECT_TRUE(board->Visible) << "the board cannot close while a post is pending";
  EXPECT_EQ(stepsDone, 0);
  // The first 36/5 ends the pending state, so the next PostEntry gets as far as the entry limit
  // instead of being ignored.
  Posted(100, "hello");
  Posted(100, "again");
  board->PostEntry();
  EXPECT_EQ(boxes.back(), B5("留言最多不可超過3筆") + ",3000");
  EXPECT_TRUE(sent.empty());
}

TEST_F(LeaveWord, RemovalMovesTheMark) {
  // Odd rows belong to Me, so row 2 cannot be marked and row 3 can.
  Fill(6, {"Hero", "Me"});
  board->SelectOwnEntry(2);
  EXPECT_EQ(list().MarkedLine, -1) << "another author's row is not marked";
  board->SelectOwnEntry(3);
  board->ClearOwnEntry();
  // The request numbers rows from 1, so row 3 goes out as 4. The answers below fit rows counted
  // from 0: removing row 1 moves the mark from 3 to 2, and removing row 2 then takes the marked
  // row itself and clears the mark.
  EXPECT_EQ(sent, std::vector<std::string>{std::string("\x24\x02", 2) + Le16(4)});
  board->RevClearLeaveWord("\x06" + Le16(1));
  EXPECT_EQ(list().MarkedLine, 2) << "a row above moves the mark up";
  EXPECT_EQ(board->Pending, TBK_LeaveWordForm::kIdle);
  board->RevClearLeaveWord("\x06" + Le16(2));
  EXPECT_EQ(list().MarkedLine, -1);
  EXPECT_EQ(list().GetLine(2), "m4");
}

TEST_F(LeaveWord, SearchPagesAndWhispers) {
  Fill(12, {"Hero", "Walker2", "Stranger", "Me"});
  board->Show();
  // Five rows are visible, so 12 entries make three pages and the last view starts at 12 - 5 = 7.
  // Paging up moves by five, to 2.
  EXPECT_EQ(list().TopLine, 7);
  EXPECT_EQ(board->Pages, 3);
  EXPECT_EQ(board->Page, 3);
  board->PageUp();
  EXPECT_EQ(list().TopLine, 2);
  EXPECT_EQ(board->Page, 2);
  board->PageDown();
  EXPECT_EQ(list().TopLine, 7);

  // The search matches part of an author's name. The hits lie outside the current view at times,
  // so each find must also scroll its row into the five visible ones.
  board->Search->SetText("alker");
  const int32_t hits[] = {1, 5, 9};
  for (int32_t hit : hits) {
    board->DoForwardFind();
    EXPECT_EQ(list().MarkedLine, hit);
    EXPECT_TRUE(hit >= list().TopLine && hit < list().TopLine + 5) << hit;
  }
  board->DoForwardFind();
  EXPECT_EQ(boxes.back(), B5("往下已找不到符合的留言") + ",3000");
  EXPECT_EQ(list().MarkedLine, -1);
  board->DoForwardFind();
  EXPECT_EQ(list().MarkedLine, 1) << "the next search starts at the top";

  boxes.clear();
  // Row 3 is the player's own entry and row 2 is by Stranger, who is not online.
  for (int32_t row : {3, 2}) board->WhisperToAuthor(row);
  EXPECT_EQ(boxes, (std::vector<std::string>{B5("無法與自己密談") + ",2000",
                                             B5("該玩家不在線上,無法與他交談") + ",2000"}));
  board->CloseBoard();
  EXPECT_EQ(stepsDone, 1);
}

TEST_F(LeaveWord, RefusalEndsThePendingPost) {
  board->Message->SetText("hello");
  board->PostEntry();
  // A refusal must release the board just as a confirmation does, or later posts and closing would
  // stay blocked.
  board->RevRefused(std::string("\x07\x01\x07", 3));
  EXPECT_EQ(board->Pending, TBK_LeaveWordForm::kIdle);
  EXPECT_EQ(boxes, std::vector<std::string>{B5("被禁止留言中") + ",2000"});
}

TEST_F(LeaveWord, NoticeBoardShowsItsTextAndEndsTheStep) {
  BK_AnnounceForm = std::make_unique<TBK_AnnounceForm>();
  BK_AnnounceForm->BoardText = "The ferry runs at dawn.";
  BK_AnnounceForm->Show();
  EXPECT_EQ(stepsDone, 0);
  BK_AnnounceForm->CloseBoard();
  EXPECT_FALSE(BK_AnnounceForm->Visible);
  EXPECT_EQ(stepsDone, 1);
  // TearDown does not know this window, so the test frees it while the flag hook is still in
  // place.
  BK_AnnounceForm.reset();
}

}  // namespace
