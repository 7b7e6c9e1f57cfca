/*
 * Checks the line log and the tally that keeps repeated complaints from flooding it. TMemoLines
 * keeps a limited number of lines and can echo each to standard error; TMemoTally passes its first
 * few lines on to the shared Memo1 and adds a closing summary when it is destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/MemoLines.h"
#include "runtime/MemoTally.h"

namespace {

TEST(MemoLines, KeepsTheLatestThousandLines) {
  TMemoLines memo;
  memo.SetEcho(false);
  for (int i = 0; i < 1005; ++i) memo.Add("line " + std::to_string(i));
  const auto lines = memo.Lines();
  ASSERT_EQ(lines.size(), 1000u);
  EXPECT_EQ(lines.front(), "line 5");
  EXPECT_EQ(lines.back(), "line 1004");
  EXPECT_FALSE(memo.Contains("line 4\n"));
}

TEST(MemoLines, EveryLineGoesToStandardErrorWithATimeStampInUtf8) {
  TMemoLines memo;
  testing::internal::CaptureStderr();
  memo.Add("no sound device");
  memo.Add("\xB3\x73\xA4\x4A");  // 連入 in Big5
  const std::string err = testing::internal::GetCapturedStderr();
  // "YYYY-MM-DD hh:mm:ss.mmm " before each line; the digits are masked to 9.
  std::string masked = err;
  for (char& c : masked)
    if (c >= '0' && c <= '9') c = '9';
  EXPECT_EQ(masked,
            "9999-99-99 99:99:99.999 no sound device\n"
            "9999-99-99 99:99:99.999 \xE9\x80\xA3\xE5\x85\xA5\n");
}

TEST(MemoTally, ShowsTheFirstLinesAndSumsUpTheRestInOne) {
  struct Case {
    int added;
    std::vector<std::string> lines;
  } cases[] = {
      {0, {}},
      {3, {"bad 0", "bad 1", "bad 2"}},
      {4, {"bad 0", "bad 1", "bad 2", "f.bmg: 1 more like these not shown"}},
      {5000, {"bad 0", "bad 1", "bad 2", "f.bmg: 4997 more like these not shown"}},
  };
  Memo1.SetEcho(false);
  for (const Case& c : cases) {
    Memo1.Clear();
    {
      // The inner block ends the tally's life, which writes the summary, so Memo1 is compared only
      // after it. With 4 added, 3 are shown and 1 is counted.
      TMemoTally tally("f.bmg");
      for (int i = 0; i < c.added; ++i) tally.Add("bad " + std::to_string(i));
      EXPECT_EQ(tally.Count(), size_t(c.added));
    }
    EXPECT_EQ(Memo1.Lines(), c.lines) << c.added;
  }
  // Memo1 is shared, so it is emptied and its echo switched on again for later tests.
  Memo1.Clear();
  Memo1.SetEcho(true);
}

}  // namespace
