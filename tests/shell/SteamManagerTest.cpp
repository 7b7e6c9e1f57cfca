/*
 * Checks how TSteamVIPManager parses pairs of numbers from list text and loads them from a file,
 * including a missing and an unreadable one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "runtime/MemoLines.h"
#include "shell/SteamManager.h"
#include "support/ShellFixture.h"

namespace {

using testsupport::TempFolder;
using TEntries = std::vector<TSteamVIPManager::TEntry>;

TEST(SteamVIPList, TakesLinesWhoseTwoNumbersAreBothSet) {
  // A line counts only if both numbers are non-zero. "99999999x99" shows that the separator need
  // not be a space, and "1234abcd 05" that a partly numeric field is rejected.
  struct Case {
    const char* line;
    TEntries entries;
  } cases[] = {
      {"12345678 05", {{12345678, 5}}},
      {"12345678 00", {}},
      {"1234abcd 05", {}},
      {"12345678", {}},
      {"12345678 5", {{12345678, 5}}},
      {"     123 12 trailing", {{123, 12}}},
      {"99999999x99", {{99999999, 99}}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(TSteamVIPManager::ParseList(c.line), c.entries);
  }
  EXPECT_EQ(TSteamVIPManager::ParseList("00000001 01\r\n\r\n00000002 02\r\n"), (TEntries{{1, 1}, {2, 2}}));
}

TEST(SteamVIPList, KeepsEntriesFromIndexOneAndNeverStopsTheStart) {
  TempFolder folder;
  EXPECT_EQ(TSteamVIPManager(folder.Path()).Count, 0);  // no file

  folder.WriteFile("importdata/steamviplist.txt", "00000007 03\r\nbad\r\n");
  TSteamVIPManager list(folder.Path());
  EXPECT_EQ(list.Count, 1);
  // Index 0 holds a blank entry that Count leaves out, so one accepted line gives two elements.
  EXPECT_EQ(list.Entries, (TEntries{{0, 0}, {7, 3}}));

  std::filesystem::remove(folder.Path() + "importdata/steamviplist.txt");
  // A directory in the file's place makes reading fail, which must drop the earlier entries and
  // add one memo line.
  std::filesystem::create_directories(folder.Path() + "importdata/steamviplist.txt");  // unreadable
  Memo1.Clear();
  list.LoadList(folder.Path());
  EXPECT_EQ(list.Count, 0);
  EXPECT_TRUE(list.Entries.empty());
  EXPECT_EQ(Memo1.Count(), 1u);
}

}  // namespace
