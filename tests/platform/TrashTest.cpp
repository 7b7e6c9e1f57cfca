/*
 * Checks platform::MoveToTrash by its effects on real files and links. The fixture points
 * XDG_DATA_HOME into its temporary folder, so entries on that file system land in a trash the
 * tests can inspect and that goes away with the folder. The last test works on a second file
 * system, whose trash lies outside that folder, so it has to clean up there itself.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "TempFolder.h"
#include "platform/Trash.h"

namespace fs = std::filesystem;

namespace {

using platformtest::TempFolder;

class TrashTest : public ::testing::Test {
 protected:
  void SetUp() override { setenv("XDG_DATA_HOME", (folder.Path() + "xdg").c_str(), 1); }
  void TearDown() override { unsetenv("XDG_DATA_HOME"); }
  std::string Trash(const std::string& relative) const { return folder.Path() + "xdg/Trash/" + relative; }

  TempFolder folder;
};

TEST_F(TrashTest, AFolderGoesWholeToTheHomeTrashWithItsInfoAndNothingBelowIsFollowed) {
  folder.Write("game/User/a b/data.ini", "settings");
  folder.Write("outside/keep", "precious");
  fs::create_directory_symlink(folder.Path() + "outside", folder.Path() + "game/User/a b/link");

  ASSERT_EQ(platform::MoveToTrash(folder.Path() + "game/User/a b"), "");
  EXPECT_FALSE(fs::exists(folder.Path() + "game/User/a b"));
  EXPECT_EQ(folder.Read("xdg/Trash/files/a b/data.ini"), "settings");
  EXPECT_TRUE(fs::is_symlink(Trash("files/a b/link")));
  EXPECT_EQ(folder.Read("outside/keep"), "precious");
  const std::string info = folder.Read("xdg/Trash/info/a b.trashinfo");
  // A match is only possible at position 0, which makes this a prefix check: the deletion time
  // after it differs from run to run.
  EXPECT_EQ(info.rfind("[Trash Info]\nPath=" + folder.Path() + "game/User/a%20b\nDeletionDate=", 0), 0u)
      << info;

  // A second entry of the same name takes a free one; the first stays restorable.
  folder.Write("game/User/a b/data.ini", "newer");
  // The trailing slash must not change the entry's name: it is still "a b", which is taken, so the
  // new entry becomes "a b.2".
  ASSERT_EQ(platform::MoveToTrash(folder.Path() + "game/User/a b/"), "");
  EXPECT_EQ(folder.Read("xdg/Trash/files/a b/data.ini"), "settings");
  EXPECT_EQ(folder.Read("xdg/Trash/files/a b.2/data.ini"), "newer");
  EXPECT_TRUE(fs::exists(Trash("info/a b.2.trashinfo")));
}

TEST_F(TrashTest, ALinkIsMovedAsTheLinkAndAMissingEntryFails) {
  folder.Write("outside/keep", "x");
  fs::create_directory_symlink(folder.Path() + "outside", folder.Path() + "Public");
  ASSERT_EQ(platform::MoveToTrash(folder.Path() + "Public"), "");
  EXPECT_TRUE(fs::is_symlink(Trash("files/Public")));
  EXPECT_TRUE(fs::exists(folder.Path() + "outside/keep"));

  EXPECT_NE(platform::MoveToTrash(folder.Path() + "missing"), "");
  // A failed move must leave no info file, or the trash would list an entry without content.
  EXPECT_FALSE(fs::exists(Trash("info/missing.trashinfo")));
}

TEST_F(TrashTest, AnEntryOnAnotherFileSystemGoesToThatVolumesOwnTrash) {
  // /dev/shm is its own file system on most machines; where it is not, there is nothing to show.
  struct stat shm {
  }, tmp{};
  if (::stat("/dev/shm", &shm) != 0 || ::stat(folder.Path().c_str(), &tmp) != 0 || shm.st_dev == tmp.st_dev ||
      ::access("/dev/shm", W_OK) != 0) {
    GTEST_SKIP() << "no second writable file system";
  }
  char pattern[] = "/dev/shm/kv9trashXXXXXX";
  const fs::path base = mkdtemp(pattern);
  fs::create_directories(base / "Map");
  const fs::path volumeTrash = "/dev/shm/.Trash-" + std::to_string(getuid());
  // Looked up before the move, which may create this folder. The cleanup removes the whole folder
  // only if it was not there before, and otherwise just this test's entry and its info file.
  const bool trashExisted = fs::exists(volumeTrash);
  const std::string name = base.filename().string();

  EXPECT_EQ(platform::MoveToTrash(base.string()), "");
  EXPECT_FALSE(fs::exists(base));
  EXPECT_TRUE(fs::is_directory(volumeTrash / "files" / name / "Map"));
  EXPECT_FALSE(fs::exists(Trash("files/" + name)));

  std::error_code ignored;
  fs::remove_all(base, ignored);
  if (trashExisted) {
    fs::remove_all(volumeTrash / "files" / name, ignored);
    fs::remove(volumeTrash / "info" / (name + ".trashinfo"), ignored);
  } else {
    fs::remove_all(volumeTrash, ignored);
  }
}

}  // namespace
