/*
 * Pins down how a file read tells contents, a missing path and an unreadable one apart, and what
 * the settings class makes of that difference. ReadWholeFile is run against real files, links, a
 * folder, a fifo and a device. IniFile is then opened on paths that exist but cannot be read,
 * where it must answer with defaults and refuse to save.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "TempFolder.h"
#include "platform/FileRead.h"
#include "platform/IniFile.h"

namespace {

using platform::FileReadStatus;
using platform::ReadWholeFile;
using platformtest::TempFolder;

TEST(ReadWholeFile, AnswersContentsMissingOrUnreadableAndNeverBlocks) {
  TempFolder folder;
  // The explicit length keeps the zero byte; a plain literal would end at "a".
  folder.Write("file.bin", std::string("a\0b", 3));
  folder.Write("empty.txt", "");
  // One byte more than the bound of 100 passed below, so the answer is Unreadable with no bytes,
  // not the first 100.
  folder.Write("big.bin", std::string(101, 'x'));
  std::filesystem::create_directory(folder.Path() + "folder");
  ASSERT_EQ(mkfifo((folder.Path() + "fifo").c_str(), 0600), 0);
  std::filesystem::create_symlink(folder.Path() + "file.bin", folder.Path() + "link");
  // The link itself exists but its target does not, and the target decides: Missing.
  std::filesystem::create_symlink(folder.Path() + "gone", folder.Path() + "dangling");

  // Missing means that nothing is there to read; Unreadable means that something is there but
  // yields no contents. /dev/zero belongs to the second kind because it never reaches an end.
  const struct {
    std::string path;
    FileReadStatus status;
    std::string bytes;
  } cases[] = {
      {folder.Path() + "file.bin", FileReadStatus::Ok, std::string("a\0b", 3)},
      {folder.Path() + "empty.txt", FileReadStatus::Ok, ""},
      {folder.Path() + "link", FileReadStatus::Ok, std::string("a\0b", 3)},
      {folder.Path() + "big.bin", FileReadStatus::Unreadable, ""},  // over the bound of 100
      {folder.Path() + "missing", FileReadStatus::Missing, ""},
      {folder.Path() + "dangling", FileReadStatus::Missing, ""},
      {folder.Path() + "nofolder/file", FileReadStatus::Missing, ""},
      {folder.Path() + "file.bin/below", FileReadStatus::Missing, ""},  // a file used as a folder
      {folder.Path() + "folder", FileReadStatus::Unreadable, ""},
      {folder.Path() + "fifo", FileReadStatus::Unreadable, ""},  // no writer: a blocking open would hang
      {"/dev/zero", FileReadStatus::Unreadable, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const auto result = ReadWholeFile(c.path, 100);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.Text(), c.bytes);
  }
}

TEST(ReadWholeFile, AFileWithoutReadPermissionIsUnreadable) {
  // Permission bits do not stop root from reading, so the expected failure could not occur.
  if (geteuid() == 0) GTEST_SKIP() << "root reads everything";
  TempFolder folder;
  folder.Write("secret.ini", "[a]\r\nb=1\r\n");
  chmod((folder.Path() + "secret.ini").c_str(), 0);
  EXPECT_EQ(ReadWholeFile(folder.Path() + "secret.ini").status, FileReadStatus::Unreadable);
}

// Treating an unreadable file as an empty one would let a save replace it with defaults. The
// object therefore remembers the failure: reads return the default, here 2, and Save returns false
// even after a write.
TEST(IniFile, ASettingsFileThatCannotBeReadIsNeverSavedOver) {
  TempFolder folder;
  std::filesystem::create_directory(folder.Path() + "folder.ini");
  ASSERT_EQ(mkfifo((folder.Path() + "fifo.ini").c_str(), 0600), 0);
  for (const char* name : {"folder.ini", "fifo.ini"}) {
    SCOPED_TRACE(name);
    platform::IniFile ini(folder.Path() + name);
    EXPECT_TRUE(ini.Unreadable());
    EXPECT_EQ(ini.ReadInteger("System", "FullScreen", 2), 2);
    ini.WriteInteger("System", "FullScreen", 1);
    EXPECT_FALSE(ini.Save());
  }
  // A save that renamed a new file into place could have replaced the fifo, so the kind of each
  // entry is checked, not just the result of Save.
  EXPECT_TRUE(std::filesystem::is_directory(folder.Path() + "folder.ini"));
  EXPECT_TRUE(std::filesystem::is_fifo(folder.Path() + "fifo.ini"));
  EXPECT_EQ(platform::ReadIniValue(folder.Path() + "fifo.ini", "System", "LightAddress"), "");
}

}  // namespace
