/*
 * Checks how a player's folder is named, made and renamed, working on real folders below the
 * system's temporary directory. RemoveReservedChars cleans a name and IsSafeName judges one. Make
 * builds User, group and player folders and returns their relative path, and Move gives the last
 * part a new name. Returned paths use backslashes and Big5 bytes, while new folders on disk get
 * UTF-8 names, so the tests compare both forms. A refusal gives an empty result and must leave the
 * disk as it was.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/Paths.h"
#include "runtime/Big5Text.h"
#include "shell/UserFolder.h"

namespace fs = std::filesystem;

namespace {

class UserFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs that run at the same time apart. Leftovers from an
    // earlier process with the same id are removed first.
    root = fs::temp_directory_path() / ("userfolder-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    // Ends in a slash, as the base folder handed to the calls under test.
    folder = root.string() + "/";
  }
  void TearDown() override { fs::remove_all(root); }
  fs::path root;
  std::string folder;
};

}  // namespace

// The name has to be read character by character. In the third case the bytes B3 5C 7C A5 7C lose
// only the middle 7C; a plain byte filter would also take the 5C and the last 7C and leave two
// broken characters.
TEST(UserFolderNames, TheNineCharactersGoButBig5TrailBytesStay) {
  const std::string xu = "\xB3\x5C";    // a character whose trail byte is a backslash
  const std::string gong = "\xA5\x7C";  // and one whose trail byte is a vertical bar
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"a:b?c", "abc"},
      {"/\\:*?\"<>|", ""},
      {xu + "|" + gong, xu + gong},
      {"x\\" + xu, "x" + xu},
  };
  for (const Case& c : cases) EXPECT_EQ(user_folder::RemoveReservedChars(c.in), c.out) << c.in;
}

// Nothing is repaired here: a name passes whole or is refused. Two dots in a row are refused even
// inside a name, and a Big5 lead byte needs a valid trail byte. The name with a zero byte is given
// its length, since a plain literal would end after "a" and pass.
TEST(UserFolderNames, OnlyPlainNamesPass) {
  struct Case {
    std::string name;
    bool safe;
  };
  const Case cases[] = {
      {"hero", true},
      {B5("路人甲"), true},
      {"\xB3\x5C\xA5\x7C", true},
      {"", false},
      {".", false},
      {"..", false},
      {"a..b", false},
      {"a/b", false},
      {"a\\b", false},
      {std::string("a\0b", 3), false},
      {"a\nb", false},
      {"a\x7F", false},
      {"ab\xB3", false},    // a lead byte without its trail
      {"\xB3\x0A", false},  // a lead byte before a control byte
      {"a\x80", false},
  };
  for (const Case& c : cases) EXPECT_EQ(user_folder::IsSafeName(c.name), c.safe) << c.name;
}

TEST_F(UserFolderTest, TheFolderIsMadeInsideUserByGroupAndPlayer) {
  std::string why;
  const std::string xu = "\xB3\x5C";
  EXPECT_EQ(user_folder::Make(folder, "S1:Test?", "hero", why), "User\\S1Test\\hero");
  EXPECT_TRUE(fs::is_directory(root / "User" / "S1Test" / "hero"));
  // The path returned ends in the byte 5C, which belongs to the character and is not a separator.
  EXPECT_EQ(user_folder::Make(folder, "g", xu, why), "User\\g\\" + xu);
  EXPECT_TRUE(fs::is_directory(root / "User" / "g" / "許")) << "named in UTF-8 on disk";
  // A group made only of the nine characters leaves the player directly below User.
  EXPECT_EQ(user_folder::Make(folder, "::", "hero", why), "User\\hero");
}

TEST_F(UserFolderTest, Big5NamesAreUtf8OnDiskAndFoundAgainAsAreOldBig5Folders) {
  std::string why;
  const std::string group = B5("天下第一"), player = B5("檔案");
  const auto made = user_folder::Make(folder, group, player, why);
  ASSERT_TRUE(made) << why;
  EXPECT_TRUE(fs::is_directory(root / "User" / "天下第一" / "檔案"));
  // A second call finds the folder already there and returns the same path.
  EXPECT_EQ(user_folder::Make(folder, group, player, why), made);
  const auto settings = platform::ResolveForWrite(folder, *made + "\\photo\\" + B5("圖") + ".bmp");
  ASSERT_TRUE(settings);
  EXPECT_EQ(*settings, (root / "User" / "天下第一" / "檔案" / "photo" / "圖.bmp").string());
  // One entry below User means that no second group folder with Big5 bytes in its name appeared
  // beside the UTF-8 one.
  EXPECT_EQ(std::distance(fs::directory_iterator(root / "User"), fs::directory_iterator{}), 1);

  // A folder an older client named with the Big5 bytes is used as it is.
  const std::string oldPlayer = B5("舊名");
  // The choice is made for each part of the path: the group is found under its UTF-8 name and the
  // player under its Big5 bytes.
  fs::create_directories(root / "User" / "天下第一" / oldPlayer);
  EXPECT_EQ(user_folder::Make(folder, group, oldPlayer, why), "User\\" + group + "\\" + oldPlayer);
  EXPECT_FALSE(fs::exists(root / "User" / "天下第一" / "舊名"));
  EXPECT_EQ(platform::ResolveExisting(folder, "User\\" + group + "\\" + oldPlayer),
            (root / "User" / "天下第一" / oldPlayer).string());
}

TEST_F(UserFolderTest, RefusedNamesLinksAndFilesLeaveNoFolder) {
  std::string why;
  EXPECT_FALSE(user_folder::Make(folder, "g", "..", why));
  EXPECT_FALSE(user_folder::Make(folder, "..", "hero", why));
  EXPECT_FALSE(user_folder::Make(folder, "g", "a/../../x", why));
  // Both names are judged before anything is created, so a bad player name does not even leave its
  // valid group folder behind.
  EXPECT_FALSE(fs::exists(root / "User" / "g"));

  const fs::path outside = root / "outside";
  fs::create_directories(outside);
  fs::create_directories(root / "User");
  fs::create_directory_symlink(outside, root / "User" / "linked");
  EXPECT_FALSE(user_folder::Make(folder, "linked", "hero", why));
  EXPECT_NE(why.find("link"), std::string::npos);
  EXPECT_FALSE(fs::exists(outside / "hero"));

  // A plain file where the group folder should be is refused too.
  std::ofstream(root / "User" / "file") << "x";
  EXPECT_FALSE(user_folder::Make(folder, "file", "hero", why));

  // remove_all deletes links without following them, so the outside folder survives and can serve
  // as the target for User itself.
  fs::remove_all(root / "User");
  fs::create_directory_symlink(outside, root / "User");
  EXPECT_FALSE(user_folder::Make(folder, "g", "hero", why));
  EXPECT_FALSE(fs::exists(outside / "g"));
}

TEST_F(UserFolderTest, ANewNameMovesTheFolderOnlyInsideUserAndNeverOverAnother) {
  std::string why;
  const auto made = user_folder::Make(folder, "g", "hero", why);
  ASSERT_TRUE(made) << why;
  // A file inside shows that the folder moves with its contents and is not made anew.
  std::ofstream(root / "User" / "g" / "hero" / "Mail.dat") << "x";
  const auto moved = user_folder::Move(folder, *made, "knight", why);
  ASSERT_TRUE(moved) << why;
  EXPECT_EQ(*moved, "User\\g\\knight");
  EXPECT_TRUE(fs::exists(root / "User" / "g" / "knight" / "Mail.dat"));
  EXPECT_FALSE(fs::exists(root / "User" / "g" / "hero"));

  fs::create_directories(root / "User" / "g" / "taken");
  const fs::path outside = root / "outside";
  fs::create_directories(outside);
  fs::create_directory_symlink(outside, root / "User" / "g" / "linked");
  // In turn: a folder that exists, a link, the parent, a name with a separator, and an empty name.
  // Each refusal must leave the source in place, as the next round moves from the same path.
  for (const char* name : {"taken", "linked", "..", "a/b", ""}) {
    EXPECT_FALSE(user_folder::Move(folder, *moved, name, why)) << name;
    EXPECT_TRUE(fs::exists(root / "User" / "g" / "knight" / "Mail.dat")) << name << ": the folder stays";
  }
  EXPECT_TRUE(fs::is_empty(outside));

  // A player folder that is itself a link is not moved.
  fs::create_directory_symlink(outside, root / "User" / "g" / "alias");
  // Here the source is the link, while the new name is free and valid, so the refusal can only
  // come from the source.
  EXPECT_FALSE(user_folder::Move(folder, "User\\g\\alias", "other", why));
  EXPECT_TRUE(fs::is_symlink(root / "User" / "g" / "alias"));
}
