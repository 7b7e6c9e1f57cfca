/*
 * Tests the small helpers of the shell: elapsed time, dates, text search, XOR, rounding, bits,
 * IPv4 text, game master rights, folder deletion and opening web addresses. The pure functions are
 * driven by tables of inputs and results. Time tests install a fake clock for their duration, and
 * the folder and opener tests redirect the program folder and the trash into a temporary
 * directory. Those settings are process-wide, so each fixture undoes them in TearDown.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/Clock.h"
#include "runtime/RunTime.h"
#include "shell/SharedUtils.h"

namespace fs = std::filesystem;

namespace {

// The clock is a member, so the installed pointer has to be dropped in TearDown before the fixture
// is destroyed.
class ClockFixture : public ::testing::Test {
 protected:
  void SetUp() override { platform::InstallClock(&clock); }
  void TearDown() override { platform::InstallClock(nullptr); }
  platform::FakeClock clock;
};

using SharedUtilsClockTest = ClockFixture;

// From 0xFFFFFFF0 there are 16 ticks to the wrap, so a counter of 33 means 16 + 33 = 49 ms and 34
// means 50. For the stamp ahead of the counter, plain unsigned subtraction would give 4294967196
// and report it as long past; it must count as not yet elapsed.
TEST_F(SharedUtilsClockTest, TickElapsedAtLeastIsInclusiveAndWrapSafe) {
  const struct {
    uint32_t stamp, now;
    bool want;
  } cases[] = {
      {1000, 1049, false},     {1000, 1050, true}, {0xFFFFFFF0u, 33, false},  // 49 ms across the wrap
      {0xFFFFFFF0u, 34, true},                                                // 50 ms across the wrap
      {1100, 1000, false},                                                    // a stamp ahead of the counter
  };
  for (const auto& c : cases) {
    clock.SetTickCount(c.now);
    EXPECT_EQ(TickElapsedAtLeast(50, c.stamp), c.want) << c.stamp << " -> " << c.now;
  }
}

// Times are days as a double, so a millisecond is 1 / MSecsPerDay. Near 45000 neighbouring doubles
// lie roughly 0.6 microseconds apart, so adding 1000 ms may not land exactly on the limit. The
// comparison has to absorb that rounding and still tell 999 from 1000.
TEST_F(SharedUtilsClockTest, ElapsedMsAtLeastOnTheDateTimeClock) {
  const double stamp = 45000.5;
  const double ms = 1.0 / rtl::MSecsPerDay;
  clock.SetNow(stamp + 999 * ms);
  EXPECT_FALSE(ElapsedMsAtLeast(1000, stamp));
  clock.SetNow(stamp + 1000 * ms);
  EXPECT_TRUE(ElapsedMsAtLeast(1000, stamp));
  clock.SetNow(stamp - 1.0 / 24);  // set back an hour
  EXPECT_FALSE(ElapsedMsAtLeast(1000, stamp));
  EXPECT_TRUE(ElapsedMsAtLeast(1000, 0));  // never stamped counts as long ago
}

TEST(SharedUtilsTest, IsoWeekdayAndTryMakeDate) {
  EXPECT_EQ(IsoWeekday(rtl::EncodeDate(2001, 1, 1)), 1);
  // A time of day late on Sunday must not round up into Monday.
  EXPECT_EQ(IsoWeekday(rtl::EncodeDate(2001, 1, 7) + 0.9), 7);
  EXPECT_EQ(IsoWeekday(0), 6);  // 1899-12-30, a Saturday
  EXPECT_EQ(IsoWeekday(rtl::EncodeDate(2000, 2, 29)), 2);

  // Serial 0 is 1899-12-30, so 1899-12-01 is -29, and 2000-02-29 is 36526 for New Year's Day plus
  // 59. 1900 was no leap year. Years 0 and 10000 lie just outside the accepted range.
  const struct {
    uint16_t y, m, d;
    bool ok;
    double serial;
  } cases[] = {
      {2000, 2, 29, true, 36585}, {1900, 2, 29, false, 0}, {2001, 13, 1, false, 0}, {0, 1, 1, false, 0},
      {10000, 1, 1, false, 0},    {2001, 1, 0, false, 0},  {2001, 0, 1, false, 0},  {1899, 12, 1, true, -29},
  };
  for (const auto& c : cases) {
    double date = 0;
    EXPECT_EQ(TryMakeDate(c.y, c.m, c.d, date), c.ok) << c.y << "-" << c.m << "-" << c.d;
    // The output is compared for valid dates alone; what a refusal leaves in it is not fixed here.
    if (c.ok) {
      EXPECT_EQ(date, c.serial);
    }
  }
}

// Positions count from 1 and 0 means not found. In "abcb" the letter b stands at 2 and 4, so a
// search from 3 gives 4 and one from 5 gives 0. An offset of 0 acts like 1. An empty search text
// is not found.
TEST(SharedUtilsTest, PosFromAndXor) {
  const struct {
    const char* sub;
    const char* s;
    int offset, want;
  } cases[] = {
      {"b", "abcb", 3, 4},  {"b", "abcb", 5, 0}, {"b", "abcb", 1, 2},   {"b", "abcb", 0, 2},
      {"cb", "abcb", 4, 0}, {"", "abc", 2, 0},   {"abcd", "abc", 1, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(PosFrom(c.sub, c.s, c.offset), c.want) << c.sub << " " << c.offset;

  const std::string text = "AB";
  EXPECT_EQ(XorString(text, 0x20), "ab");
  EXPECT_EQ(text, "AB");
  char buffer[3] = {1, 2, 3};
  // A negative length must leave the buffer alone. Had it changed the first byte, the next call
  // would turn it back to 1 instead of producing 1 ^ 0xFF = 0xFE.
  XorBuffer(buffer, -1, 0xFF);
  XorBuffer(buffer, 2, 0xFF);
  EXPECT_EQ(buffer[0], static_cast<char>(0xFE));
  EXPECT_EQ(buffer[2], 3);
  int32_t value = 0x12345678;
  XorInt(value, 0xFF);
  // The key reaches the low byte only: 0x78 ^ 0xFF = 0x87.
  EXPECT_EQ(value, 0x12345687);
}

TEST(SharedUtilsTest, RoundingAndBits) {
  // Halves move away from zero on both sides, so -0.5 becomes -1, where rounding to even would
  // give 0. Values beyond 32 bits stop at the nearest limit.
  const struct {
    double x;
    int32_t want;
  } rounds[] = {{2.5, 3}, {-2.5, -3}, {-0.5, -1},        {0.5, 1},          {0.49, 0},
                {1.5, 2}, {-1.4, -1}, {1e12, INT32_MAX}, {-1e12, INT32_MIN}};
  for (const auto& c : rounds) EXPECT_EQ(RoundHalfAway(c.x), c.want) << c.x;

  EXPECT_EQ(BitCount(0), 0);
  EXPECT_EQ(BitCount(1), 1);
  EXPECT_EQ(BitCount(0xA5), 4);
  EXPECT_EQ(BitCount(255), 8);
  // Bit 5 has the value 32, which 63 contains and 31 does not. Bit 6 of 255 is set but still reads
  // as false, as does bit -1: numbers outside the accepted range are answered with false.
  const struct {
    uint8_t value;
    int bit;
    bool want;
  } bits[] = {{63, 5, true}, {255, 6, false}, {31, 5, false}, {1, 0, true}, {2, 0, false}, {255, -1, false}};
  for (const auto& c : bits) EXPECT_EQ(TestBit(c.value, c.bit), c.want) << int(c.value) << " " << c.bit;
}

// Addresses are held in network byte order, hence the htonl in the expected values. 0xFFFFFFFF
// marks text that is no address. The length limit is separate from the syntax: the 19-character
// text is taken, with 010 read as octal 8, and one more leading zero makes it too long.
TEST(SharedUtilsTest, Ipv4Text) {
  const uint32_t ip = StrToIp("127.0.0.1");
  EXPECT_EQ(ip, htonl(0x7F000001));
  EXPECT_EQ(IpToStr(ip), "127.0.0.1");
  EXPECT_EQ(IpToStr(StrToIp("192.168.10.254")), "192.168.10.254");
  EXPECT_EQ(StrToIp("not an address"), 0xFFFFFFFFu);
  EXPECT_EQ(StrToIp("010.000.000.0000001"),
            htonl(0x08000001));                             // 19 characters, octal as the system reads it
  EXPECT_EQ(StrToIp("0010.000.000.0000001"), 0xFFFFFFFFu);  // 20 characters
}

TEST(SharedUtilsTest, GameMasterKindsAndFeatures) {
  // Both ends of each range are listed: 1 to 69 is kind 10, 70 to 200 kind 6, 201 to 350 kind 3
  // and 351 to 500 kind 4. Ids outside, negative ones included, are kind 0.
  const struct {
    int32_t id;
    uint8_t kind;
  } kinds[] = {{0, 0},   {1, 10},  {69, 10}, {70, 6},  {200, 6}, {201, 3},
               {350, 3}, {351, 4}, {500, 4}, {501, 0}, {-5, 0}};
  for (const auto& c : kinds) EXPECT_EQ(GmKindOf(c.id), c.kind) << c.id;

  // Account ids of each kind: 30 -> 10, 100 -> 6, 300 -> 3, 400 -> 4, 1000 -> ordinary.
  const struct {
    uint8_t code;
    bool k10, k6, k3, k4;
  } features[] = {
      {1, true, true, true, true},      {103, true, true, true, true},     {25, true, true, false, false},
      {32, true, true, false, false},   {20, false, true, true, true},     {22, false, true, true, false},
      {105, true, false, false, false}, {50, true, false, false, false},   {0, false, false, false, false},
      {28, false, false, false, false}, {255, false, false, false, false},
  };
  for (const auto& c : features) {
    EXPECT_EQ(GmFeatureAllowed(30, c.code), c.k10) << int(c.code);
    EXPECT_EQ(GmFeatureAllowed(100, c.code), c.k6) << int(c.code);
    EXPECT_EQ(GmFeatureAllowed(300, c.code), c.k3) << int(c.code);
    EXPECT_EQ(GmFeatureAllowed(400, c.code), c.k4) << int(c.code);
    EXPECT_FALSE(GmFeatureAllowed(1000, c.code)) << int(c.code);
  }
}

// A scratch program folder.
class ProgramFolderFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name into its argument, so the pattern must be a modifiable array.
    char pattern[] = "/tmp/kv9_utils_XXXXXX";
    root = mkdtemp(pattern);
    SetProgramFolder(root);
    // Deleted folders go to the trash: this test's own, beside the program folder.
    setenv("XDG_DATA_HOME", (root + "/.xdg").c_str(), 1);
  }
  void TearDown() override {
    unsetenv("XDG_DATA_HOME");
    fs::remove_all(root);
    SetProgramFolder(platform_default);
  }
  void Touch(const std::string& relative) {
    fs::create_directories(fs::path(root + "/" + relative).parent_path());
    std::ofstream(root + "/" + relative) << "x";
  }
  // Uses the status of the entry itself, so a link counts as present whether or not its target
  // exists.
  bool Exists(const std::string& relative) const {
    return fs::exists(fs::symlink_status(root + "/" + relative));
  }
  std::string root;
  // Set while the fixture is constructed, before SetUp changes the program folder, so TearDown can
  // restore the earlier value.
  const std::string platform_default = ProgramFolder();
};

using DeleteFolderTest = ProgramFolderFixture;

// Paths arrive with backslashes and any letter case. Refused are ways out through "..", through a
// link or by an absolute path, folders beside User, User itself, and names that do not exist. A
// permitted folder is moved to the trash under its last name.
TEST_F(DeleteFolderTest, DeletesOnlyInsideTheUserTree) {
  Touch("User/Srv/Name/PlayerSetInfo.ini");
  Touch("User/Srv/Other/keep");
  Touch("Public/Map/cache.bin");
  Touch("outside/keep");
  fs::create_directory_symlink(root + "/outside", root + "/User/Link");

  EXPECT_TRUE(DeleteFolder("user\\srv\\name"));
  EXPECT_FALSE(Exists("User/Srv/Name"));
  EXPECT_TRUE(Exists(".xdg/Trash/files/Name/PlayerSetInfo.ini"));  // in the trash, not gone
  EXPECT_TRUE(Exists("User/Srv/Other/keep"));

  EXPECT_FALSE(DeleteFolder("User\\..\\outside"));
  EXPECT_FALSE(DeleteFolder("User\\Link\\keep"));  // resolves outside through the link
  EXPECT_FALSE(DeleteFolder("Public\\Map"));
  EXPECT_FALSE(DeleteFolder("User"));
  EXPECT_FALSE(DeleteFolder(root + "/outside"));
  EXPECT_FALSE(DeleteFolder("User\\Missing"));
  EXPECT_TRUE(Exists("outside/keep"));
  EXPECT_TRUE(Exists("Public/Map/cache.bin"));

  // The link itself is an entry of the tree: it goes, what it points at stays.
  EXPECT_TRUE(DeleteFolder("User\\Link"));
  EXPECT_FALSE(Exists("User/Link"));
  EXPECT_TRUE(Exists("outside/keep"));

  // The same path that DeleteFolder refused is accepted here, because the caller names Public as
  // the enclosing tree.
  EXPECT_TRUE(DeleteFolderInside("Public", "Public\\Map"));
  EXPECT_FALSE(Exists("Public/Map"));
}

using ShellOpenTest = ProgramFolderFixture;

TEST_F(ShellOpenTest, StartsTheOpenerWithTheAddressAsOneArgument) {
  // A stand-in opener on PATH records how many arguments it got and the first one.
  const std::string bin = root + "/bin";
  fs::create_directories(bin);
  const std::string log = root + "/opened";
  // The script writes a temporary file and renames it, so the waiting loop cannot read a
  // half-written log. The unnamed stream closes at the end of the statement; a script still open
  // for writing could not be executed.
  std::ofstream(bin + "/xdg-open") << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > " << log << ".tmp\nmv "
                                   << log << ".tmp " << log << "\n";
  fs::permissions(bin + "/xdg-open", fs::perms::owner_all);
  // Copied into a string, because setenv may invalidate the pointer that getenv returned.
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (bin + ":" + oldPath).c_str(), 1);

  EXPECT_EQ(ShellOpen(""), 0);
  EXPECT_EQ(ShellOpen("file:///etc/passwd"), 0);
  EXPECT_EQ(ShellOpen("javascript:alert(1)"), 0);
  EXPECT_EQ(ShellOpen("/usr/bin/xterm"), 0);
  // The blank, semicolon and $(id) would split or expand if the address passed through a shell.
  // The log must show one argument with the text unchanged.
  const std::string address = "https://example.com/a b;touch " + root + "/pwned$(id)";
  EXPECT_EQ(ShellOpen(address), 1);

  std::string opened;
  // The opener runs as a separate process, so its log is polled for up to 200 times 10 ms, about
  // two seconds.
  for (int i = 0; i < 200 && opened.empty(); ++i) {
    std::ifstream in(log);
    std::getline(in, opened);
    if (opened.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  setenv("PATH", oldPath.c_str(), 1);
  EXPECT_EQ(opened, "1|" + address);
  EXPECT_FALSE(Exists("pwned"));
}

}  // namespace
