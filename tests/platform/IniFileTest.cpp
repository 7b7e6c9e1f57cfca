/*
 * Exercises reading, editing and saving of ini text, from memory and on disk. One deliberately
 * untidy sample feeds most of the tests: it is parsed and queried, edited and saved, then loaded
 * again to show that the unknown lines survived. The last test makes a save fail part way and
 * checks that the earlier file is untouched.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>

#include "TempFolder.h"
#include "platform/IniFile.h"

namespace {

using platform::IniFile;
using platformtest::TempFolder;

// The sample mixes line endings: [Player] uses a bare LF, the other sections CRLF. It also holds a
// duplicate key that differs only in case, lines that are no entries, and a name in bytes that are
// not UTF-8.
const char kText[] =
    "stray line before any section\r\n"
    "[System]\r\n"
    "  LightAddress = 10.0.0.1  \r\n"
    "Width=1024\r\n"
    "WIDTH=800\r\n"
    "this line is garbage\r\n"
    "=no key\r\n"
    "Hex1=$1F\r\n"
    "Hex2=0x10\r\n"
    "Hex3=$FFFFFFFF\r\n"
    "Bad=12abc\r\n"
    "Huge=99999999999\r\n"
    "Neg=-5\r\n"
    "Flag=2\r\n"
    "Zero=0\r\n"
    "Empty=\r\n"
    "\r\n"
    "[Player]\n"
    "Name=\xB0\xEA\n"
    "; comment=kept\n"
    "[Unknown]\r\n"
    "Keep=me\r\n";

TEST(IniFile, ReadsTolerantlyAndAsTheWindowsProfileFunctionsDo) {
  IniFile ini;
  ini.LoadFromText(kText);
  struct StringCase {
    const char* section;
    const char* key;
    const char* expected;
  };
  // Section and key match without regard to case, and spaces around key and value are dropped. An
  // empty value is still a value: it gives "", while an absent key gives the default.
  const StringCase strings[] = {
      {"system", "lightaddress", "10.0.0.1"},
      {"SYSTEM", "Width", "1024"},  // the first of two duplicates
                                    // wins
      {"Player", "NAME", "\xB0\xEA"},
      {"Unknown", "Keep", "me"},
      {"System", "Empty", ""},
      {"System", "Missing", "def"},
      {"Nowhere", "Width", "def"},
      {"Player", "; comment", "def"},
  };
  for (const StringCase& c : strings) {
    SCOPED_TRACE(std::string(c.section) + "." + c.key);
    EXPECT_EQ(ini.ReadString(c.section, c.key, "def"), c.expected);
  }
  struct IntegerCase {
    const char* key;
    int expected;
  };
  // The default -7 stands nowhere in the sample, so getting it back proves the fallback. "$" and
  // "0x" both mark hexadecimal: $1F is 31, and $FFFFFFFF wraps to -1 in 32 bits. Trailing letters,
  // a number too large for an int and an empty value each give the default.
  const IntegerCase integers[] = {
      {"Width", 1024}, {"Hex1", 31}, {"Hex2", 16},  {"Hex3", -1},         {"Bad", -7},     {"Huge", -7},
      {"Neg", -5},     {"Zero", 0},  {"Empty", -7}, {"LightAddress", -7}, {"Missing", -7},
  };
  for (const IntegerCase& c : integers) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(ini.ReadInteger("System", c.key, -7), c.expected);
  }
  // Any non-zero number would do as true, here 2; text that is no number falls back to the
  // default.
  EXPECT_TRUE(ini.ReadBool("System", "Flag", false));
  EXPECT_FALSE(ini.ReadBool("System", "Zero", true));
  EXPECT_TRUE(ini.ReadBool("System", "Bad", true));
  EXPECT_TRUE(ini.SectionExists("unknown"));
  EXPECT_FALSE(ini.SectionExists("stray line before any section"));
  EXPECT_TRUE(ini.ValueExists("system", "hex1"));
  EXPECT_FALSE(ini.ValueExists("system", "this line is garbage"));
  // The list keeps file order and spelling and names both duplicates, but leaves out the garbage
  // line and the one with no key.
  EXPECT_EQ(ini.ReadSection("System"),
            (std::vector<std::string>{"LightAddress", "Width", "WIDTH", "Hex1", "Hex2", "Hex3", "Bad", "Huge",
                                      "Neg", "Flag", "Zero", "Empty"}));
}

TEST(IniFile, SaveKeepsWhatItDoesNotKnowAndWritesCrLf) {
  TempFolder folder;
  folder.Write("config.ini", kText);
  IniFile ini(folder.Path() + "config.ini");
  // Reads answer with the first of the two width entries, so the write must reach that one, or
  // 1024 would come back below.
  ini.WriteString("system", "width", "800");
  ini.WriteInteger("Player", "Volume", 7);
  ini.WriteBool("New", "Agreed", true);
  ini.WriteBool("New", "Other", false);
  ini.DeleteKey("System", "Hex2");
  ASSERT_TRUE(ini.Save());

  const std::string saved = folder.Read("config.ini");
  EXPECT_EQ(saved.find("\n"), saved.find("\r\n") + 1);
  // The [Player] lines came in with a bare LF, so this also shows that kept lines are rewritten
  // with CRLF.
  for (size_t i = saved.find('\n'); i != std::string::npos; i = saved.find('\n', i + 1)) {
    ASSERT_EQ(saved[i - 1], '\r');
  }
  EXPECT_NE(saved.find("stray line before any section\r\n[System]"), std::string::npos);
  EXPECT_NE(saved.find("this line is garbage"), std::string::npos);
  EXPECT_NE(saved.find("; comment=kept"), std::string::npos);
  EXPECT_NE(saved.find("Volume=7\r\n; comment"), std::string::npos);  // new keys go after the last key

  const IniFile again(folder.Path() + "config.ini");
  EXPECT_EQ(again.ReadInteger("System", "Width", 0), 800);
  EXPECT_EQ(again.ReadString("Unknown", "Keep", ""), "me");
  EXPECT_EQ(again.ReadString("Player", "Name", ""), "\xB0\xEA");
  EXPECT_EQ(again.ReadInteger("Player", "Volume", 0), 7);
  EXPECT_EQ(again.ReadString("New", "Agreed", ""), "1");
  EXPECT_EQ(again.ReadString("New", "Other", ""), "0");
  EXPECT_FALSE(again.ValueExists("System", "Hex2"));
  // Loading a saved file and writing it out again changes nothing, so repeated saves do not drift.
  EXPECT_EQ(again.ToText(), saved);
}

TEST(IniFile, MissingFileGivesDefaultsAndEraseSectionRemovesIt) {
  TempFolder folder;
  IniFile ini(folder.Path() + "absent.ini");
  EXPECT_FALSE(ini.SectionExists("System"));
  EXPECT_EQ(ini.ReadString("System", "Width", "x"), "x");
  EXPECT_EQ(ini.ReadInteger("System", "Width", 5), 5);
  // A missing file and a missing key both give an empty string, so a caller cannot tell them
  // apart.
  EXPECT_EQ(platform::ReadIniValue(folder.Path() + "absent.ini", "System", "LightAddress"), "");

  folder.Write("Setup.ini", "[system]\r\nlightaddress=192.168.1.2\r\n");
  EXPECT_EQ(platform::ReadIniValue(folder.Path() + "Setup.ini", "System", "LightAddress"), "192.168.1.2");
  EXPECT_EQ(platform::ReadIniValue(folder.Path() + "Setup.ini", "System", "Other"), "");

  ini.LoadFromText(kText);
  ini.EraseSection("SYSTEM");
  EXPECT_FALSE(ini.SectionExists("System"));
  EXPECT_TRUE(ini.SectionExists("Player"));
}

TEST(IniFile, ASaveThatFailsHalfWayLeavesTheOldFileWhole) {
  TempFolder folder;
  const std::string old = "[Old]\r\nKey=value\r\n";
  folder.Write("PlayerSetInfo.ini", old);
  IniFile ini(folder.Path() + "PlayerSetInfo.ini");
  // Each entry takes at least 8 bytes, as in "Key0=0" with its CRLF, so the text exceeds 1600
  // bytes, far over the limit of 64 set below.
  for (int i = 0; i < 200; ++i) ini.WriteInteger("Big", "Key" + std::to_string(i), i);

  // A file size limit makes the write fail part way through, as a full disk would.
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  // Passing the limit raises SIGXFSZ, which by default ends the process; ignored, it lets the
  // write return an error instead.
  const auto previousHandler = signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Only the soft limit is lowered, because an unprivileged process could not raise a lowered hard
  // limit again.
  small.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  // The result is checked only after the limit and the handler are restored, as both apply to the
  // whole process, including any test output that goes to a file.
  const bool ok = ini.Save();
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, previousHandler);

  EXPECT_FALSE(ok);
  EXPECT_EQ(folder.Read("PlayerSetInfo.ini"), old);
  int entries = 0;
  // One entry means the failed save left no partial file beside the old one.
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path())) ++entries;
  EXPECT_EQ(entries, 1);
}

}  // namespace
