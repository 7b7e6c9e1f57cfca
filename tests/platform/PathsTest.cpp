/*
 * Pins down how Windows-style paths are mapped onto files below a root folder on a case-sensitive
 * file system, and how files there are replaced. The path tests build a temporary folder, ask for
 * a path with its own slashes and letter case, and compare the answer with the root plus the
 * spelling on disk. What the resolver learned about a folder outlives a call, so these tests drop
 * it for their root when done. The write tests look at the folder itself, since they check which
 * files remain.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "TempFolder.h"
#include "platform/Paths.h"

namespace {

using platform::ResolveExisting;
using platform::ResolveForWrite;
using platformtest::TempFolder;

class PathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.Write("Data/Ground.MMG", "g");
    folder_.Write("Data/Sub/File.txt", "f");
    folder_.Write("menu/Skins/default/Btn.bmp", "b");
    // Two names that differ in case alone: an exact match has to win over a folded one, whichever
    // entry the folder lists first.
    folder_.Write("Same.txt", "upper");
    folder_.Write("same.txt", "lower");
    folder_.Write("\xA4\x41x.txt", "big5");  // a Big5 character whose trail byte is 'A'
  }
  // Runs before folder_ is destroyed, so the path is still valid when its cached listings are
  // dropped.
  void TearDown() override { platform::InvalidatePathCache(folder_.Path()); }

  TempFolder folder_;
};

// A hit returns the root plus the names as stored on disk; a refused path and a missing file look
// the same to the caller, an empty optional. Any ".." is refused, even in "Data\Sub\..", which
// would stay inside the root. An empty component ("Data\\Ground.MMG" with two separators) is
// refused too, while one trailing separator is dropped: "Data\" gives "Data".
TEST_F(PathsTest, ResolvesEveryComponentWithoutRegardToCaseAndRefusesEscapes) {
  struct Case {
    const char* windowsPath;
    const char* expected;  // nullptr: refused or missing
  };
  const Case cases[] = {
      {"Data\\Ground.MMG", "Data/Ground.MMG"},
      {"data\\ground.mmg", "Data/Ground.MMG"},
      {"DATA/GROUND.mmg", "Data/Ground.MMG"},
      {"dAtA\\sUb\\fILE.TXT", "Data/Sub/File.txt"},
      {"MENU\\skins/DEFAULT\\btn.BMP", "menu/Skins/default/Btn.bmp"},
      {".\\Data\\Ground.MMG", "Data/Ground.MMG"},
      {"Data\\", "Data"},
      {"same.txt", "same.txt"},
      {"Same.txt", "Same.txt"},
      {"\xA4\x41x.txt", "\xA4\x41x.txt"},
      {"\xA4\x61X.TXT", nullptr},  // another Big5 character: trail bytes never fold
      {"Data\\Missing.txt", nullptr},
      {"Nowhere\\Ground.MMG", nullptr},
      {"Data\\Ground.MMG\\x", nullptr},
      {"\\Data\\Ground.MMG", nullptr},
      {"/etc/passwd", nullptr},
      {"C:\\Data\\Ground.MMG", nullptr},
      {"c:Data\\Ground.MMG", nullptr},
      {"..\\x", nullptr},
      {"Data\\..\\Data\\Ground.MMG", nullptr},
      {"Data\\Sub\\..", nullptr},
      {"Data\\\\Ground.MMG", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.windowsPath);
    const auto resolved = ResolveExisting(folder_.Path(), c.windowsPath);
    if (c.expected) {
      // Ends the test before an empty optional could be dereferenced on the next line.
      ASSERT_TRUE(resolved.has_value());
      EXPECT_EQ(*resolved, folder_.Path() + c.expected);
    } else {
      EXPECT_FALSE(resolved.has_value());
    }
  }
}

// Big5 trail bytes run from 0x40 to 0x7E and from 0xA1 to 0xFE, so a trail byte can equal a
// backslash (0x5C) but not a slash (0x2F). The resolver therefore has to walk a path character by
// character; splitting it at each 0x5C would cut names in half.
TEST(PathsBig5, OnlyABig5TrailByteJoinsTheByteBeforeIt) {
  TempFolder folder;
  folder.Write("\xA4/y.txt", "lone lead byte, then a folder separator");
  // On disk this is one file name whose second byte is 0x5C, not a folder holding z.txt.
  folder.Write("\xA4\x5Cz.txt", "功z.txt in Big5");
  folder.Write("\xA4\x7E/\xA4\xA1/w.txt", "two characters at the ends of the trail ranges");
  struct Case {
    const char* windowsPath;
    const char* expected;  // nullptr: missing
  };
  // In the fourth row A4 7E is a whole character, so the backslash after it separates; A4 A1 is
  // the next name, and w.txt the last.
  const Case cases[] = {
      {"\xA4/y.txt", "\xA4/y.txt"},      // '/' is no trail byte: a separator
      {"\xA4\\z.txt", "\xA4\x5Cz.txt"},  // '\' is one: part of the name
      {"\xA4\\y.txt", nullptr},          // so this is no folder \xA4
      {"\xA4\x7E\\\xA4\xA1\\w.txt", "\xA4\x7E/\xA4\xA1/w.txt"},
      {"\xA4\x7E/\xA4\xA1/W.TXT", "\xA4\x7E/\xA4\xA1/w.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.windowsPath);
    const auto resolved = ResolveExisting(folder.Path(), c.windowsPath);
    if (c.expected) {
      ASSERT_TRUE(resolved.has_value());
      EXPECT_EQ(*resolved, folder.Path() + c.expected);
    } else {
      EXPECT_FALSE(resolved.has_value());
    }
  }
  // This test has no fixture, so it drops the cached listings itself.
  platform::InvalidatePathCache(folder.Path());
}

// Components that exist take their spelling on disk; from the first missing one on, the caller's
// spelling stays. For "data\NewDir\Deeper\new.TXT", data becomes Data and the rest is kept as
// written with slashes. Nothing needs to exist for a path to be accepted, but the same escapes are
// refused as for reading.
TEST_F(PathsTest, ResolveForWriteKeepsTheMissingTailAsWritten) {
  struct Case {
    const char* windowsPath;
    const char* expected;
  };
  const Case cases[] = {
      {"DATA\\ground.mmg", "Data/Ground.MMG"},
      {"data\\New.txt", "Data/New.txt"},
      {"data\\NewDir\\Deeper\\new.TXT", "Data/NewDir/Deeper/new.TXT"},
      {"DATA\\sub\\Other.txt", "Data/Sub/Other.txt"},
      {"Mail\\box.dat", "Mail/box.dat"},
      // 許 is 0xB3 0x5C in Big5: its trail byte is no separator, and the name is made in UTF-8.
      {"User\\\xB3\x5C\\set.ini", "User/許/set.ini"},
      {"..\\escape.txt", nullptr},
      {"Data\\..\\..\\escape.txt", nullptr},
      {"/tmp/escape.txt", nullptr},
      {"D:\\escape.txt", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.windowsPath);
    const auto resolved = ResolveForWrite(folder_.Path(), c.windowsPath);
    if (c.expected) {
      ASSERT_TRUE(resolved.has_value());
      EXPECT_EQ(*resolved, folder_.Path() + c.expected);
    } else {
      EXPECT_FALSE(resolved.has_value());
    }
  }
}

TEST_F(PathsTest, AFileCreatedAfterTheFolderWasListedIsFound) {
  // The misses come first on purpose: the resolver has now seen Data without these entries, and a
  // remembered listing must not hide the files written next.
  ASSERT_FALSE(ResolveExisting(folder_.Path(), "Data\\Later.txt"));
  ASSERT_FALSE(ResolveExisting(folder_.Path(), "Data\\NewDir\\Deep.txt"));
  folder_.Write("Data/Later.txt", "l");
  folder_.Write("Data/NewDir/Deep.txt", "d");
  EXPECT_EQ(ResolveExisting(folder_.Path(), "data\\LATER.txt"), folder_.Path() + "Data/Later.txt");
  EXPECT_EQ(ResolveExisting(folder_.Path(), "DATA\\newdir\\deep.TXT"),
            folder_.Path() + "Data/NewDir/Deep.txt");
  // A root given without its trailing '/' is the same root.
  std::string bare = folder_.Path();
  bare.pop_back();
  EXPECT_EQ(ResolveExisting(bare, "data\\later.txt"), folder_.Path() + "Data/Later.txt");
}

// Compares a count of listings read before and after a run of misses, so a needless listing shows
// up even though the answers would be the same.
TEST_F(PathsTest, AMissInAFolderThatStandsAsListedReadsNoListingUntilItChanges) {
  // Folders last changed an hour ago: their listings are settled.
  const auto hourAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
  std::filesystem::last_write_time(folder_.Path() + "Data", hourAgo);
  std::filesystem::last_write_time(folder_.Path(), hourAgo);
  // This hit goes through the root and Data, so both are listed before the count is taken.
  ASSERT_TRUE(ResolveExisting(folder_.Path(), "Data\\Ground.MMG"));
  const uint64_t listed = platform::FolderListingsRead();
  // The last two paths miss at a folder in the middle, one in the root and one in Data.
  for (const char* missing : {"Data\\Absent.txt", "data\\absent.TXT", "Absent\\Deep.txt", "Data\\Sub2\\X"})
    EXPECT_FALSE(ResolveExisting(folder_.Path(), missing)) << missing;
  EXPECT_EQ(platform::FolderListingsRead(), listed) << "an unchanged folder is not listed again";
  // Adding an entry changes the folder: the next miss lists it again and finds the entry.
  folder_.Write("Data/Absent.txt", "a");
  // Creating Absent adds an entry to the root, whereas the file above changed Data; each folder
  // has to be noticed on its own.
  folder_.Write("Absent/Deep.txt", "d");
  EXPECT_EQ(ResolveExisting(folder_.Path(), "data\\absent.txt"), folder_.Path() + "Data/Absent.txt");
  EXPECT_EQ(ResolveExisting(folder_.Path(), "absent\\deep.txt"), folder_.Path() + "Absent/Deep.txt");
}

// The first text is longer than the second, so writing over the old file in place would leave its
// tail behind "second".
TEST(WriteFileAtomically, ReplacesTheWholeFileAndLeavesNoTemporary) {
  TempFolder folder;
  const std::string target = folder.Path() + "config.ini";
  ASSERT_TRUE(platform::WriteFileAtomically(target, "first version, longer"));
  ASSERT_TRUE(platform::WriteFileAtomically(target, "second"));
  EXPECT_EQ(folder.Read("config.ini"), "second");
  // The folder of the target is not created: the write reports failure.
  EXPECT_FALSE(platform::WriteFileAtomically(folder.Path() + "NoSuchFolder/x.ini", "x"));
  // Counting entries finds a leftover temporary whatever its name, including one from the failed
  // write.
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path())) ++entries;
  EXPECT_EQ(entries, 1);
}

// A writer killed between its temporary and the rename leaves the temporary: the next write of the
// file removes it unless its writer still runs (a second client may share the folder).
TEST(WriteFileAtomically, RemovesTheTemporariesOfWritersThatAreGone) {
  // A child that has ended gives a process id that was real and is now gone.
  const pid_t child = fork();
  // _exit skips the exit handlers and buffered output that the child copied from the test program.
  if (child == 0) _exit(0);
  ASSERT_GT(child, 0);
  // Until it is waited for, an ended child keeps its process id as a zombie and could still pass
  // for running.
  waitpid(child, nullptr, 0);
  // The parent of the test program serves as a writer that is still running.
  const std::string gone = std::to_string(child), alive = std::to_string(getppid());
  TempFolder folder;
  // A temporary is the target's name, ".tmp", the writer's process id, "_" and a number. One is
  // removed only when the whole pattern fits, the name before ".tmp" is that of the file being
  // written, and the writer is gone; "config.ini.tmp_1" has no process id and stays.
  const struct {
    std::string name;
    bool kept;
  } cases[] = {
      {"config.ini.tmp" + gone + "_0", false},    {"config.ini.tmp" + gone + "_17", false},
      {"config.ini.tmp" + alive + "_3", true},    {"other.ini.tmp" + gone + "_0", true},
      {"config.ini.tmp" + gone + "_x", true},     {"config.ini.tmp_1", true},
      {"config.ini.tmpfile" + gone + "_1", true},
  };
  for (const auto& c : cases) folder.Write(c.name, "half");
  ASSERT_TRUE(platform::WriteFileAtomically(folder.Path() + "config.ini", "whole"));
  for (const auto& c : cases) EXPECT_EQ(std::filesystem::exists(folder.Path() + c.name), c.kept) << c.name;
  EXPECT_EQ(folder.Read("config.ini"), "whole");
}

// The folder ends in '/', so names can be appended directly. The last check needs the test program
// to be called test_platform.
TEST(ExecutableFolder, IsTheFolderOfTheRunningProgram) {
  const std::string folder = platform::ExecutableFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
  EXPECT_TRUE(std::filesystem::exists(folder + "test_platform"));
}

}  // namespace
