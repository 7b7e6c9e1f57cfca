/*
 * Checks the help window from its text files up to the picture drawn inside a line. A file of
 * chapters points by line number into a file of sections, which points in the same way into a file
 * of text; THelpFile works out these ranges and TSM_OnLineTip walks them forward and back. The
 * window tests write small files to a folder and build the window on it, with hooks standing in
 * for the prompts and the once-only flags. The memo tests feed single lines to TSM_Memo and then
 * read back the painted pixels.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "missions/HelpFile.h"
#include "missions/SM_Memo.h"
#include "missions/SM_OnLineTip.h"
#include "widgets/Se_SelectText.h"
#include "widgets/WidgetFixture.h"

namespace {

using Lines = std::vector<std::string>;

TEST(HelpFile, LeadingNumbersAndTheLinesEachEntryCovers) {
  const struct {
    const char* line;
    uint16_t number;
  } numbers[] = {{"012 Hello", 12}, {"999", 999}, {"000 zero", 0}, {"ab1 x", 0}, {"12", 0}, {"1 2 x", 0}};
  // The first three characters must all be digits, so "12" and "1 2 x" give 0. That is also the
  // result for "000", which therefore counts as no number.
  for (const auto& c : numbers) EXPECT_EQ(THelpFile::LeadingNumber(c.line), c.number) << c.line;

  THelpFile chapters;
  chapters.Load("001 One\r\n003 Two\nno number\r\n005 Three\r\n009 Far");
  ASSERT_EQ(chapters.Count(), 5);
  EXPECT_EQ(chapters.Shown(0), "One");
  EXPECT_EQ(chapters.Shown(2), "umber");  // shown from the 5th character whatever the first four are
  EXPECT_EQ(chapters.Shown(7), "");
  const struct {
    int32_t index, first, end;
  } parts[] = {
      {0, 0, 2},  // up to the line before the next start
      {1, 2, 4},  // a line without a number does not end it
      {2, 0, 0},  // no start of its own
      {3, 4, 6},  // the last listed start runs to the end of the next file...
      {4, 0, 0},  // ...and a start past that end covers nothing
      {-1, 0, 0},
  };
  for (const auto& p : parts) {
    // The numbers count lines from 1, while the range counts from 0 and excludes its end. Entry 1
    // starts at 003 and the next number is 005, so it covers {2, 4}. The 6 is the length of the
    // file pointed into, and 009 lies beyond it.
    const THelpFile::TRange range = chapters.Part(p.index, 6);
    EXPECT_EQ(range.First, p.first) << p.index;
    EXPECT_EQ(range.End, p.end) << p.index;
  }
}

class OnLineTip : public widgets_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    Help("NewBie_A.txt", "001 Start\r\n003 Fight\r\n");
    // Fight's 003 points at the third line here, Attack, and Attack's 004 at the fourth line of
    // NewBie_C. Move runs from 001 to the line before 003 and so gets two lines of text. The first
    // four characters of each line are not shown.
    Help("NewBie_B.txt", "001 Move\r\n003 Talk\r\n004 Attack\r\n005 Flee\r\n");
    Help("NewBie_C.txt", "--- walk 1\r\n--- walk 2\r\n--- talk\r\n--- attack\r\n--- flee\r\n");
    Help("KV_A.txt", "001 World\r\n002 Cities\r\n");
    Help("KV_B.txt", "--- the world\r\n--- the cities\r\n");
    help = std::make_unique<TSM_OnLineTip>(folder.root());
    help->FillPrompts = [this] {
      for (const char* title : {"prompt one", "prompt two"}) help->AddPromptTitle(title);
    };
    help->ShowPrompt = [this](int32_t index) { prompts.push_back(index); };
    help->HelpOnceDone = [this](int32_t topic) { return flags[topic]; };
    help->MarkHelpOnce = [this](int32_t topic) { flags[topic] = true; };
  }
  void TearDown() override {
    help.reset();
    WidgetTest::TearDown();
  }
  void Help(const std::string& name, const std::string& text) {
    folder.Write("txt/Help/" + name, pictures_test::Bytes(text.begin(), text.end()));
  }
  // A hidden memo gives a marker of its own, so that it cannot pass for a visible one without
  // lines.
  Lines MemoLines() const { return help->Memo->Visible ? help->Memo->Lines : Lines{"(hidden)"}; }

  std::unique_ptr<TSM_OnLineTip> help;
  std::vector<int32_t> prompts;
  bool flags[3] = {};
};

TEST_F(OnLineTip, ChaptersLeadToSectionsAndSectionsToTheirText) {
  help->Show();
  EXPECT_TRUE(help->Visible);
  EXPECT_EQ(help->Tab, 1);
  EXPECT_EQ(help->ChapterList->Lines, (Lines{"prompt one", "prompt two"}));
  help->SelectChapter(1);
  EXPECT_EQ(prompts, std::vector<int32_t>{1});

  help->ShowPage(2, 2, 1);
  EXPECT_FALSE(help->ChapterList->Visible);
  EXPECT_FALSE(help->SectionList->Visible);
  EXPECT_EQ(MemoLines(), Lines{"attack"});
  EXPECT_EQ(help->ChapterOffset, 2);
  help->Back();
  EXPECT_TRUE(help->SectionList->Visible);
  EXPECT_EQ(help->SectionList->Lines, (Lines{"Attack", "Flee"}));
  help->ShowSection(1);
  EXPECT_EQ(MemoLines(), Lines{"flee"});
  help->Back();
  help->Back();
  EXPECT_TRUE(help->ChapterList->Visible);
  EXPECT_EQ(help->ChapterOffset, 0);
  help->SelectChapter(0);
  help->ShowSection(0);
  EXPECT_EQ(MemoLines(), (Lines{"walk 1", "walk 2"}));

  // The descriptions go from a chapter straight to its text, and back to the chapters.
  help->SelectTab(4);
  EXPECT_EQ(help->ChapterList->Lines, (Lines{"World", "Cities"}));
  help->SelectChapter(1);
  EXPECT_EQ(MemoLines(), Lines{"the cities"});
  help->Back();
  EXPECT_TRUE(help->ChapterList->Visible);

  // System help has no files here: an empty tab where no chapter opens.
  help->SelectTab(3);
  EXPECT_TRUE(help->ChapterList->Lines.empty());
  help->SelectChapter(3);
  help->ShowSection(6);
  EXPECT_TRUE(help->ChapterList->Visible);
  EXPECT_EQ(MemoLines(), Lines{"(hidden)"});
}

TEST_F(OnLineTip, EveryShowReadsTheFilesAgain) {
  help->Show();
  help->SelectTab(4);
  EXPECT_EQ(help->ChapterList->Lines.size(), 2u);
  help->Hide();
  // The file is replaced while the window is closed, so the new title can appear only if Show
  // loads it again.
  Help("KV_A.txt", "001 Only one\r\n");
  help->Show();
  help->SelectTab(4);
  EXPECT_EQ(help->ChapterList->Lines, Lines{"Only one"});
}

TEST_F(OnLineTip, TheFormItWasOpenedForComesBackOnceWhenItCloses) {
  for (bool byBack : {false, true}) {
    SCOPED_TRACE(byBack);
    TSe_Form legal;
    // The form starts hidden, so finding it visible later proves that closing the help brought it
    // back. It lives for one pass of the loop, which is why ReturnForm must not keep pointing at
    // it.
    legal.Visible = false;
    help->ShowUndeviatingHelp(&legal);
    EXPECT_TRUE(help->Visible);
    EXPECT_EQ(help->Tab, 2);
    EXPECT_FALSE(legal.Visible);
    byBack ? help->Back() : help->Hide();
    EXPECT_FALSE(help->Visible);
    EXPECT_TRUE(legal.Visible);
    EXPECT_EQ(help->ReturnForm, nullptr);
    legal.Visible = false;
    help->Show();
    help->Hide();
    EXPECT_FALSE(legal.Visible);
  }
}

TEST_F(OnLineTip, HelpOnceOpensItsPageOnlyTheFirstTime) {
  help->ShowHelpOnce(1);
  ASSERT_TRUE(help->Visible);
  EXPECT_EQ(help->Tab, 2);
  // Chapter 1 lists only Move and Talk, yet section 3 simply counts on from the chapter's first
  // line and so reaches Attack.
  EXPECT_EQ(MemoLines(), Lines{"attack"});  // chapter 1, section 3
  EXPECT_TRUE(flags[1]);
  help->Hide();
  help->ShowHelpOnce(1);
  EXPECT_FALSE(help->Visible);
  // Topic 0 opens each time and is never marked as done, unlike topic 1.
  for (int i = 0; i < 2; ++i) {
    help->ShowHelpOnce(0);
    EXPECT_TRUE(help->Visible);
    help->Hide();
  }
  EXPECT_FALSE(flags[0]);
  help->ShowHelpOnce(3);
  EXPECT_FALSE(help->Visible);
}

class HelpMemo : public widgets_test::WidgetTest {};

TEST_F(HelpMemo, APictureTokenGivesWayToBlanksAndItsPicture) {
  const int icon = Picture("icon", 4, 4, [](int, int) { return widgets_test::Rgb{255, 0, 0}; });
  ASSERT_GE(icon, 0);
  TSM_Memo memo;
  const struct {
    std::string line, text;
    int32_t picture, tokenPos;
  } cases[] = {
      {"ab[icon#004]cd", "ab    cd", icon, 3},
      {"plain", "plain", -1, 0},
      {"x]y[z", "x]y[z", -1, 4},          // the close bracket comes first: no token
      {"[..\\icon#002]", "  ", -1, 1},    // a path is no picture name
      {"[icon#0x2]end", "end", icon, 1},  // no three digits: no blanks
      {"[ab]", "", -1, 1},                // too short to hold a name
  };
  for (const auto& c : cases) {
    std::string text;
    // One memo serves all the cases, so PicIndex and TokenPos must be set anew for each line;
    // "plain" follows a line that had a picture. TokenPos is the place of the open bracket counted
    // from 1, or 0 without one, and #004 asks for four blanks.
    memo.PrepareLine(c.line, text);
    EXPECT_EQ(text, c.text) << c.line;
    EXPECT_EQ(memo.PicIndex, c.picture) << c.line;
    EXPECT_EQ(memo.TokenPos, c.tokenPos) << c.line;
  }

  memo.SetBounds(10, 10, 150, 40);
  memo.AddLine("ab[icon#004]cd");
  memo.Paint();
  const uint16_t red = 0xF800;
  // A letter is 8 pixels wide and the picture starts TokenPos letters in, at 10 + 24 = 34. Being 4
  // pixels wide it covers 34 to 37, so 33 and 38 must still be white.
  EXPECT_EQ(At(10 + 8 * 3, 10), red);
  EXPECT_EQ(At(10 + 8 * 3 + 3, 13), red);
  EXPECT_EQ(At(10 + 8 * 3 - 1, 10), 0xFFFF);
  EXPECT_EQ(At(10 + 8 * 3 + 4, 10), 0xFFFF);
}

}  // namespace
