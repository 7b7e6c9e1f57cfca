/*
 * Tests how TConfigManage reads and saves config.ini and the settings of a single player, along
 * with the folder and clamping helpers. Each test works in its own temporary program folder, so
 * paths that the code builds from the global program folder land there. Destroying a TConfigManage
 * also saves, which matters wherever a test replaces or drops one. Player settings go to the
 * folder named by FCtrl->UserFolder, so that must be set before they are loaded or saved.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/IniFile.h"
#include "shell/ConfigManage.h"
#include "shell/FCtrl.h"
#include "shell/SharedUtils.h"

namespace fs = std::filesystem;

namespace {

class ConfigManageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/kv9_config_XXXXXX";
    // mkdtemp fills in the X characters of the array in place, so the pattern has to be writable.
    root = mkdtemp(pattern);
    SetProgramFolder(root);
    setenv("XDG_DATA_HOME", (root + "/.xdg").c_str(), 1);  // this test's own trash
    FCtrl = std::make_unique<TFCtrl>();
  }
  void TearDown() override {
    unsetenv("XDG_DATA_HOME");
    FCtrl.reset();
    // Trash and settings lie below root, so this one removal takes both away.
    fs::remove_all(root);
    SetProgramFolder(previousFolder);
  }
  // Opening the stream truncates the file, so a second Write to the same path leaves nothing of
  // the first.
  void Write(const std::string& relative, const std::string& text) {
    fs::create_directories(fs::path(root + "/" + relative).parent_path());
    std::ofstream(root + "/" + relative, std::ios::binary) << text;
  }
  std::string Read(const std::string& relative) const {
    std::ifstream in(root + "/" + relative, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  platform::IniFile Ini(const std::string& relative) const {
    return platform::IniFile(root + "/" + relative);
  }
  // Loads with a config.ini of the given text and saves nothing on the way out.
  std::unique_ptr<TConfigManage> LoadWith(const std::string& text) {
    Write("config.ini", text);
    return std::make_unique<TConfigManage>();
  }

  std::string root;
  // Member initialisers run before SetUp, so this holds the folder that was in force before SetUp
  // changed it, and TearDown can put it back.
  const std::string previousFolder = ProgramFolder();
};

// Chinese_type is cut to one byte, so 256 becomes 0, and 254 and 255 read as 1. A FullScreen other
// than 1 or 2, or one that is no number, falls back to 2. ScreenSize 1 means 800 x 600, and the
// other values here give 1024 x 768.
TEST_F(ConfigManageTest, ConfigReadingRules) {
  const struct {
    const char* text;
    int chineseType, fullScreen, width, height;
  } cases[] = {
      {"", 1, 2, 1024, 768},
      {"[System]\nChinese_type=255\n", 1, 2, 1024, 768},
      {"[System]\nChinese_type=254\n", 1, 2, 1024, 768},
      {"[System]\nChinese_type=256\n", 0, 2, 1024, 768},
      {"[System]\nChinese_type=253\nFullScreen=1\nScreenSize=1\n", 253, 1, 800, 600},
      {"[System]\nFullScreen=0\n", 1, 2, 1024, 768},
      {"[System]\nFullScreen=3\nScreenSize=2\n", 1, 2, 1024, 768},
      {"[system]\nfullscreen=1\nSCREENSIZE=1\n", 1, 1, 800, 600},  // names without regard to case
      {"[System]\nnot a line\n\x01\x02\xff\nFullScreen=1\nScreenSi", 1, 1, 1024, 768},  // garbage, cut short
      {"[System]\nFullScreen=abc\n", 1, 2, 1024, 768},
  };
  for (const auto& c : cases) {
    // The previous config is destroyed at the end of its round and may save then; LoadWith
    // rewrites the file, so nothing carries over.
    auto config = LoadWith(c.text);
    EXPECT_EQ(config->Chinese_type, c.chineseType) << c.text;
    EXPECT_EQ(config->FullScreen, c.fullScreen) << c.text;
    EXPECT_EQ(config->ScreenWidth, c.width) << c.text;
    EXPECT_EQ(config->ScreenHeight, c.height) << c.text;
  }
}

TEST_F(ConfigManageTest, SaveKeepsUnknownEntriesAndWritesTheSizeAsZeroOrOne) {
  auto config = LoadWith(
      "[Extra]\nFoo=bar\n[System]\nScreenSize=2\nGpsVer=2\nMine=7\n[Login]\nSer_SerIdx=4\n[SaveID]\nID1="
      "alice\n");
  EXPECT_EQ(config->Ser_SerIdx, 4);
  config->ReadAgree = 1;
  ASSERT_TRUE(config->SaveConfig());
  platform::IniFile saved = Ini("config.ini");
  EXPECT_EQ(saved.ReadString("Extra", "Foo", ""), "bar");
  EXPECT_EQ(saved.ReadInteger("System", "Mine", 0), 7);
  // The number is worked out from the current width and height, not copied from the file: the 2
  // that was read gave 1024 x 768, which is saved as 0.
  EXPECT_EQ(saved.ReadInteger("System", "ScreenSize", -1), 0);
  EXPECT_EQ(saved.ReadInteger("System", "ReadAgree", -1), 1);
  EXPECT_EQ(saved.ReadInteger("Login", "Ser_SerIdx", -1), 4);
  // Names are kept in capitals, whatever the file holds.
  EXPECT_EQ(config->GetSavedId(1), "ALICE");

  config->ScreenWidth = 800;
  config->ScreenHeight = 600;
  config.reset();  // saving on the way out
  EXPECT_EQ(Ini("config.ini").ReadInteger("System", "ScreenSize", -1), 1);
}

TEST_F(ConfigManageTest, OldMapCacheVersionDeletesTheCacheUntilSaved) {
  Write("Public/Map/1.map", "x");
  Write("Public/Other/keep", "x");
  auto config = LoadWith("[System]\nGpsVer=1\n");
  EXPECT_EQ(config->GpsVer, 2);
  EXPECT_FALSE(fs::exists(root + "/Public/Map"));
  EXPECT_TRUE(fs::exists(root + "/Public/Other/keep"));
  // Loading raises the version only in memory. A run that ends without saving therefore finds 1
  // again and repeats the deletion at its next start.
  EXPECT_EQ(Ini("config.ini").ReadInteger("System", "GpsVer", 0), 1);
  config->SaveConfig();
  EXPECT_EQ(Ini("config.ini").ReadInteger("System", "GpsVer", 0), 2);
}

// When config.ini exists but is not a regular file, defaults apply and saving is refused, both on
// request and on destruction. The fifo has no writer, so a plain blocking open for reading would
// hang the test here.
TEST_F(ConfigManageTest, AConfigFileThatCannotBeReadGivesDefaultsAndIsNeverReplaced) {
  const struct {
    const char* kind;
    void (*make)(const std::string& path);
  } cases[] = {
      {"folder", [](const std::string& path) { fs::create_directory(path); }},
      {"fifo", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    const std::string path = root + "/config.ini";
    fs::remove_all(path);
    c.make(path);
    auto config = std::make_unique<TConfigManage>();
    EXPECT_EQ(config->FullScreen, 2);
    EXPECT_EQ(config->ScreenWidth, 1024);
    config->ReadAgree = 1;
    EXPECT_FALSE(config->SaveConfig());
    config.reset();  // no save on the way out either
    // symlink_status looks at the entry without opening it, which matters for the fifo.
    EXPECT_EQ(fs::symlink_status(path).type(), std::string(c.kind) == "fifo" ? fs::file_type::fifo
                                                                                : fs::file_type::directory);
  }
}

// The cache is reached through a link, so its real folder lies outside Public. It is moved to the
// trash with its content, and the trash record names the resolved path, elsewhere/Map, not the
// path through the link. The link and the neighbouring folder stay.
TEST_F(ConfigManageTest, AMapCacheReachedThroughAPublicLinkGoesToTheTrashNotAway) {
  Write("elsewhere/Map/1.map", "cache");
  Write("elsewhere/Other/keep", "x");
  fs::create_directory_symlink(root + "/elsewhere", root + "/Public");
  auto config = LoadWith("[System]\nGpsVer=1\n");
  EXPECT_FALSE(fs::exists(root + "/elsewhere/Map"));
  EXPECT_EQ(Read(".xdg/Trash/files/Map/1.map"), "cache");
  EXPECT_NE(Read(".xdg/Trash/info/Map.trashinfo").find("Path=" + root + "/elsewhere/Map\n"), std::string::npos);
  EXPECT_TRUE(fs::exists(root + "/elsewhere/Other/keep"));
  EXPECT_TRUE(fs::is_symlink(root + "/Public"));
}

TEST_F(ConfigManageTest, RememberIdMovesTheNameToTheFrontAndDropsTheTenth) {
  auto config = LoadWith("");
  for (int n = 1; n <= 10; ++n) config->SaveID[n] = "N" + std::to_string(n);
  config->SaveID[3] = "ABC";
  // The search ignores case, so "abc" finds the "ABC" in place 3. It moves to the front, N1 and N2
  // slide down to places 2 and 3, and the places after the gap do not move. Nothing is lost,
  // because the name was already in the list.
  config->RememberId("abc");
  const char* moved[11] = {"", "ABC", "N1", "N2", "N4", "N5", "N6", "N7", "N8", "N9", "N10"};
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(config->GetSavedId(n), moved[n]) << n;

  // A name not yet in the list pushes all ten down by one, so N10 falls off the end and N9 becomes
  // the tenth.
  config->RememberId("new");
  EXPECT_EQ(config->GetSavedId(1), "NEW");
  EXPECT_EQ(config->GetSavedId(2), "ABC");
  EXPECT_EQ(config->GetSavedId(10), "N9");

  // An empty name changes nothing, and places outside 1 to 10 read as empty.
  config->RememberId("");
  EXPECT_EQ(config->GetSavedId(1), "NEW");
  EXPECT_EQ(config->GetSavedId(0), "");
  EXPECT_EQ(config->GetSavedId(11), "");

  // Empty places stay in the list and move down.
  for (int n = 1; n <= 10; ++n) config->SaveID[n].clear();
  config->SaveID[1] = "X";
  config->RememberId("y");
  EXPECT_EQ(config->GetSavedId(1), "Y");
  EXPECT_EQ(config->GetSavedId(2), "X");
  EXPECT_EQ(config->GetSavedId(3), "");
}

// Characters that cannot stand in a file name are removed from both parts, separators included, so
// "..\..\etc" shrinks to "etc" and adds no folder levels. A part made only of dots becomes empty,
// but its separators remain. The text has to be walked by whole Big5 characters, or the last case
// would lose its second bytes.
TEST_F(ConfigManageTest, PlayerFolderStaysBelowUser) {
  const struct {
    const char* server;
    const char* name;
    const char* want;
  } cases[] = {
      {"Srv:1", "Hero", "User\\Srv1\\Hero"},
      {"a/b\\c*?\"<>|", "x", "User\\abc\\x"},
      {"..", "..\\..\\etc", "User\\\\etc"},
      {"Srv", "....", "User\\Srv\\"},
      {"Srv", ".", "User\\Srv\\"},
      {"Srv", "\xB3\x5C\xA6\x7C", "User\\Srv\\\xB3\x5C\xA6\x7C"},  // 許| : second bytes look like '\' and '|'
  };
  for (const auto& c : cases)
    EXPECT_EQ(BuildPlayerFolder(c.server, c.name), c.want) << c.server << " " << c.name;
}

TEST_F(ConfigManageTest, PlayerSettingsDefaultsAndClamps) {
  auto config = LoadWith("[System]\nScreenSize=1\n");
  FCtrl->UserFolder = BuildPlayerFolder("Srv", "Hero");
  config->LoadPlayerSettings();  // no file yet
  // A reference into config, so after the second load it shows the new values without being taken
  // again.
  const TPlayerWindowSettings& w = config->WindowSettings;
  EXPECT_EQ(w.MsgTop, 450);
  EXPECT_EQ(w.HotPosX, 756);
  EXPECT_EQ(w.ChannelColor[1], 1);
  EXPECT_EQ(w.ChannelColor[9], 10);
  EXPECT_TRUE(w.ChannelListen[5]);
  EXPECT_EQ(w.Emotion[0], -1);
  EXPECT_EQ(config->MinimapScale, 4);
  EXPECT_TRUE(config->ConfirmTrade);

  // Section and key names differ in case from those the client writes, for example musicvolume,
  // and must still be found.
  Write("User/Srv/Hero/PlayerSetInfo.ini",
        "[emotion]\nemotion0=99\nemotion1=50\nemotion2=-7\nemotion3=12\n"
        "[set]\nmusicvolume=11\nSoundVolume=-3\ninfoDisplayA=0\ninfoDisPlayB=9\n"
        "[MsgSize]\nMsgWidth=50\nMsgHeight=900\nMsgTop=600\nFormMode=3\n"
        "[Channel]\nChannel_Color2=258\nChannel_isListen3=0\n");
  config->LoadPlayerSettings();
  // Values out of range move to the nearest limit: a volume of 11 becomes 10 and -3 becomes 0.
  // Place 0 of the emotions accepts 99, while place 1 cuts 50 to 49. The channel colour is cut to
  // a byte instead, 258 - 256 = 2.
  const struct {
    int got, want;
  } cases[] = {
      {w.Emotion[0], 99},     {w.Emotion[1], 49},      {w.Emotion[2], -1},  {w.Emotion[3], 12},
      {w.MusicVolume, 10},    {w.SoundVolume, 0},      {w.InfoDisplayA, 1}, {w.InfoDisplayB, 6},
      {w.MsgWidth, 100},      {w.MsgHeight, 500},      {w.MsgTop, 500},     {w.FormMode, 2},
      {w.ChannelColor[2], 2}, {w.ChannelListen[3], 0},
  };
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
}

TEST_F(ConfigManageTest, PlayerSettingsRoundTrip) {
  auto config = LoadWith("");
  FCtrl->UserFolder = BuildPlayerFolder("Srv", "Hero");
  // Tracked missions are saved only in the world, so without this the mission checks below would
  // fail.
  FCtrl->InWorld = 1;
  config->LoadPlayerSettings();
  // Saving calls this hook to collect the current window state, so the values need not be put into
  // WindowSettings beforehand.
  config->GatherWindowSettings = [](TPlayerWindowSettings& w) {
    w.FormMode = 3;
    w.AutoConnect = true;
    w.MusicVolume = 7;
    w.HotPosX = 321;
    w.TrackedMissions[1] = 101;
    w.TrackedMissions[3] = 303;
  };
  config->ConfirmArmy = false;
  config->MinimapScale = 8;
  config->HelpOnce[2] = 1;
  config->QuickSell[20] = 1;  // equipment position 7, quality 3
  config->QuickSell[38] = 1;
  ASSERT_TRUE(config->SavePlayerSettings());

  platform::IniFile saved = Ini("User/Srv/Hero/PlayerSetInfo.ini");
  // FormMode and AutoConnect are stored as 0 whatever the hook supplied, so both come back
  // switched off, unlike the volume and position.
  EXPECT_EQ(saved.ReadInteger("MsgSize", "FormMode", -1), 0);
  EXPECT_EQ(saved.ReadInteger("Set", "AutoConnect", -1), 0);
  EXPECT_TRUE(saved.ReadBool("QuickSellEquic", "QuickSellEquic7_3", false));
  // An empty tracked place is stored as the bare mask.
  EXPECT_EQ(saved.ReadInteger("MsnISP", "MsnID2", -1), config->MissionMasks.EvenMask);
  // Mission numbers are masked on disk, so the plain 101 must not appear there; loading takes the
  // mask off again.
  EXPECT_NE(saved.ReadInteger("MsnISP", "MsnID1", -1), 101);

  // Without the hook, the window values checked below cannot come from it again.
  config->GatherWindowSettings = nullptr;
  config->LoadPlayerSettings();
  const TPlayerWindowSettings& w = config->WindowSettings;
  EXPECT_EQ(w.FormMode, 0);
  EXPECT_FALSE(w.AutoConnect);
  EXPECT_EQ(w.MusicVolume, 7);
  EXPECT_EQ(w.HotPosX, 321);
  EXPECT_EQ(w.TrackedMissions[1], 101);
  EXPECT_EQ(w.TrackedMissions[2], 0);
  EXPECT_EQ(w.TrackedMissions[3], 303);
  // The count covers filled places only: 1 and 3 are used, 2 is empty, so it is 2 and not 3.
  EXPECT_EQ(w.TrackedMissionCount, 2);
  EXPECT_FALSE(config->ConfirmArmy);
  EXPECT_EQ(config->MinimapScale, 8);
  EXPECT_EQ(config->HelpOnce[2], 1);
  EXPECT_EQ(config->QuickSell[20], 1);
  EXPECT_EQ(config->QuickSell[38], 1);
  EXPECT_EQ(config->QuickSell[0], 0);
}

TEST_F(ConfigManageTest, TrackedMissionsAreWrittenOnlyInTheWorld) {
  auto config = LoadWith("");
  FCtrl->UserFolder = "User\\Srv\\Hero";
  config->WindowSettings.TrackedMissions[1] = 55;
  ASSERT_TRUE(config->SavePlayerSettings());
  EXPECT_FALSE(Ini("User/Srv/Hero/PlayerSetInfo.ini").SectionExists("MsnISP"));
  // Without a player folder there is nowhere to write, and saving reports failure.
  FCtrl->UserFolder.clear();
  EXPECT_FALSE(config->SavePlayerSettings());
}

// A child process is killed in the middle of a save. The old config.ini must survive byte for
// byte, which holds only if the new text is written elsewhere and put in place once complete.
TEST_F(ConfigManageTest, AProcessKilledWhileSavingLeavesTheOldFileWhole) {
  // The long note keeps the saved text well over the 64 byte limit, so the write is sure to hit
  // it.
  auto config = LoadWith("[System]\nFullScreen=1\nGpsVer=2\n[Extra]\nNote=" + std::string(400, 'n') + "\n");
  const std::string before = Read("config.ini");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The write stops after 64 bytes, and the process dies of it.
    rlimit core{0, 0};
    // No core file, since the child is meant to die by a signal.
    setrlimit(RLIMIT_CORE, &core);
    rlimit size{64, 64};
    setrlimit(RLIMIT_FSIZE, &size);
    // The child may have inherited an ignored SIGXFSZ; the write would then merely fail and the
    // process live on.
    signal(SIGXFSZ, SIG_DFL);
    config->FullScreen = 2;
    config->SaveConfig();
    // Reached only if the save was not killed. The child then ends normally and the WIFSIGNALED
    // check fails. _exit also keeps it from running the parent's test cleanup.
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
  EXPECT_EQ(Read("config.ini"), before);
  // A new load reads the old value 1; the child's 2 never reached the file.
  EXPECT_EQ(std::make_unique<TConfigManage>()->FullScreen, 1);
}

TEST(ClampIntTest, HighWinsWhenTheRangeIsEmpty) {
  EXPECT_EQ(ClampInt(5, 1, 10), 5);
  EXPECT_EQ(ClampInt(-5, 1, 10), 1);
  EXPECT_EQ(ClampInt(50, 1, 10), 10);
  // The upper limit is applied last: 5 is first raised to 10, then cut to 1.
  EXPECT_EQ(ClampInt(5, 10, 1), 1);
}

}  // namespace
