// The whole program, started as a player would start it, from a program folder where one start-up
// file is damaged, empty, a folder or a FIFO (and from an empty folder, and with a sound device that
// fails): start-up finishes, the frame loop runs and SIGTERM ends the client with status 0.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/ChildProcess.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

using namespace std::chrono_literals;
using testsupport::ReadAll;

enum class Damage { Garbled, Empty, Folder, Fifo };

struct StartUpCase {
  std::string file;  // below the program folder; empty: nothing placed
  Damage damage = Damage::Empty;
  std::string garbled;  // the damaged contents: the right start, then nonsense
  bool failingSoundDevice = false;
};

// Looks like its kind at first sight, then is not.
const struct {
  const char* file;
  const char* garbled;
} kStartUpFiles[] = {
    {"config.ini", "[System]\r\nFullScreen=\xFF\xFE\x00\r\nScreenSize=99999999999999\r\n[\r\n"},
    {"Setup.ini", "[System\r\nLightAddress=\x01\x02\r\n"},
    {"Sound/WC0001.ogg", "OggS\x00\x02\x00\x00\x00\x00\x00\x00\x00\x00\x13\x37garbage"},
    {"Font/EM0816.fnt", "\x01\x02\x03"},
    {"Font/CM1616.fnt", "\xFF"},
    {"pic/LogPic1.bmp", "BM\xFF\xFF\xFF\x7F\x00\x00\x00\x00\x36\x00\x00\x00"},
    {"txt/help/Tips.txt", "\xA4\x70\xB4\xA3\xA5\xDC\r\n\xFF"},
    {"menu/skins2/default/EffRGB1.bmp", "BM\x36\x04\x00\x00\x00\x00\x00\x00\x36\x04\x00\x00\xFF\xFF"},
    {"Data/Item_TW.dat", "\x01\x00\x00\x00\xFF\xFF\xFF\xFF"},
    {"cursor/cursor1.ani",
     "RIFF\xFF\xFF\xFF\x7F"
     "ACON"},
    {"Data/Ground.MMG", "\xFF\xFF"},
    {"menu/skins2/Skins.Flst", "Default\r\n\xFF\r\n"},
};

void PrintTo(const StartUpCase& c, std::ostream* out) {
  *out << (c.file.empty() ? "(no file)" : c.file) << (c.failingSoundDevice ? ", failing sound device" : "");
}

std::vector<StartUpCase> Cases() {
  std::vector<StartUpCase> cases{{}};  // the empty program folder
  StartUpCase failing;
  failing.failingSoundDevice = true;
  cases.push_back(failing);
  for (const auto& f : kStartUpFiles) {
    for (const Damage damage : {Damage::Garbled, Damage::Empty, Damage::Folder, Damage::Fifo}) {
      StartUpCase c;
      c.file = f.file;
      c.damage = damage;
      c.garbled = f.garbled;
      cases.push_back(c);
    }
  }
  return cases;
}

std::string CaseName(const testing::TestParamInfo<StartUpCase>& info) {
  const StartUpCase& c = info.param;
  if (c.failingSoundDevice) return "FailingSoundDevice";
  if (c.file.empty()) return "EmptyProgramFolder";
  std::string name;
  for (const char ch : c.file) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  static const char* const kDamage[] = {"Garbled", "Empty", "Folder", "Fifo"};
  return name + "_" + kDamage[static_cast<int>(c.damage)];
}

// A program folder beside the built program, holding a hard link to it: the program takes the
// folder of its own executable as its program folder.
class ProgramFolder {
 public:
  ProgramFolder() {
    std::string pattern = (fs::path(KV9_PROGRAM).parent_path() / "startup-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
    std::error_code ec;
    fs::create_hard_link(KV9_PROGRAM, path_ / "KV9Online", ec);
    if (ec) fs::copy_file(KV9_PROGRAM, path_ / "KV9Online");
    // One skin, which the skin list cases damage.
    fs::create_directories(path_ / "menu/skins/default");
    fs::create_directories(path_ / "menu/skins2");
    std::ofstream(path_ / "menu/skins2/Skins.Flst", std::ios::binary)
        << "Default\r\n0\r\nmenu\\skins\\default\\\r\n";
  }
  ~ProgramFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& Path() const { return path_; }

  void Place(const StartUpCase& c) const {
    if (c.file.empty()) return;
    const fs::path target = path_ / c.file;
    fs::create_directories(target.parent_path());
    fs::remove(target);
    switch (c.damage) {
      case Damage::Garbled:
        std::ofstream(target, std::ios::binary) << c.garbled;
        break;
      case Damage::Empty:
        std::ofstream(target, std::ios::binary).flush();
        break;
      case Damage::Folder:
        fs::create_directory(target);
        break;
      case Damage::Fifo:
        ASSERT_EQ(mkfifo(target.c_str(), 0600), 0);
        break;
    }
  }

 private:
  fs::path path_;
};

// SIGTERM is taken as a close request once the program blocks it for its signal watcher.
bool BlocksSigterm(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("SigBlk:", 0) != 0) continue;
    const unsigned long long mask = std::strtoull(line.c_str() + 7, nullptr, 16);
    return (mask >> (SIGTERM - 1)) & 1;
  }
  return false;
}

// Generous limits: they only bound a hung child. A sanitizer build on a loaded machine can take
// tens of seconds to start, and a limit it reaches makes the test fail for the wrong reason.
constexpr auto kStartLimit = 240s;
constexpr auto kExitLimit = 120s;

// Waits for the child to end; false when it did not within the limit.
bool WaitForExit(pid_t pid, int& status, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (waitpid(pid, &status, WNOHANG) == pid) return true;
    std::this_thread::sleep_for(5ms);
  }
  return false;
}

// Starts the program in the folder with no display and no sound card; its standard error goes to
// stderr.txt there.
pid_t Spawn(const ProgramFolder& folder, bool failingSoundDevice) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    if (entry.rfind("SDL_", 0) == 0 || entry.rfind("XDG_DATA_HOME=", 0) == 0) continue;
    env.push_back(entry);
  }
  env.push_back("SDL_VIDEODRIVER=dummy");
  env.push_back("XDG_DATA_HOME=" + (folder.Path() / ".xdg").string());
  if (failingSoundDevice) {
    // The disk driver writing into a folder that does not exist: the device is there, opening it fails.
    env.push_back("SDL_AUDIODRIVER=disk");
    env.push_back("SDL_DISKAUDIOFILE=" + (folder.Path() / "missing/folder/out.raw").string());
  } else {
    env.push_back("SDL_AUDIODRIVER=dummy");
  }
  std::vector<char*> envp;
  for (auto& entry : env) envp.push_back(entry.data());
  envp.push_back(nullptr);

  const std::string program = (folder.Path() / "KV9Online").string();
  const std::string errors = (folder.Path() / "stderr.txt").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
  pid_t pid = -1;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

class StartUpFiles : public testing::TestWithParam<StartUpCase> {};

TEST_P(StartUpFiles, TheFrameLoopRunsAndSigtermEndsWithStatusZero) {
  const StartUpCase& c = GetParam();
  ProgramFolder folder;
  folder.Place(c);
  const std::string errors = (folder.Path() / "stderr.txt").string();
  const pid_t pid = Spawn(folder, c.failingSoundDevice);
  ASSERT_GT(pid, 0);

  int status = 0;
  bool ended = false;
  const auto end = std::chrono::steady_clock::now() + kStartLimit;
  while (!BlocksSigterm(pid) && std::chrono::steady_clock::now() < end) {
    if (waitpid(pid, &status, WNOHANG) == pid) {
      ended = true;
      break;
    }
    std::this_thread::sleep_for(5ms);
  }
  ASSERT_FALSE(ended) << "ended by itself, status " << status << "\n" << ReadAll(errors);
  ASSERT_TRUE(BlocksSigterm(pid)) << "never took SIGTERM as a close request\n" << ReadAll(errors);
  // Start-up and a few frames; a client stuck in start-up never answers the close request below.
  std::this_thread::sleep_for(150ms);
  ASSERT_EQ(waitpid(pid, &status, WNOHANG), 0) << "ended by itself\n" << ReadAll(errors);
  kill(pid, SIGTERM);
  if (!WaitForExit(pid, status, kExitLimit)) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    FAIL() << "no answer to SIGTERM: start-up or the frame loop is stuck\n" << ReadAll(errors);
  }
  ASSERT_TRUE(WIFEXITED(status)) << "signal " << WTERMSIG(status) << "\n" << ReadAll(errors);
  EXPECT_EQ(WEXITSTATUS(status), 0) << ReadAll(errors);
  if (c.damage == Damage::Folder || c.damage == Damage::Fifo) {
    // Never replaced, even by the settings saved at shut-down.
    EXPECT_EQ(fs::symlink_status(folder.Path() / c.file).type(),
              c.damage == Damage::Folder ? fs::file_type::directory : fs::file_type::fifo);
  }
}

INSTANTIATE_TEST_SUITE_P(WholeProgram, StartUpFiles, testing::ValuesIn(Cases()), CaseName);

// A damaged map pack or login picture is named to the player, as a damaged table is (with no
// display the box's text goes to standard error), and the client stays up until SIGTERM.
enum class Ruin { Cut, Zeroed, Noise };

struct NamedCase {
  const char* file;   // below the program folder
  const char* shown;  // as the player is told of it
  Ruin ruin;
};

void PrintTo(const NamedCase& c, std::ostream* out) {
  *out << c.file << " " << static_cast<int>(c.ruin);
}

std::string U32(uint32_t v) {
  return {char(v & 0xFF), char(v >> 8 & 0xFF), char(v >> 16 & 0xFF), char(v >> 24 & 0xFF)};
}

// The file whole: a map pack with one map, or an 8 x 8 24-bit picture.
std::string WholeFile(const std::string& file) {
  if (file == "Data/Ground.MMG") {
    const std::string data(64, 'm');
    std::string entry = std::string(1, char(8)) + "1002.Map" + std::string(12, '\0');
    entry += U32(0) + U32(uint32_t(data.size()));
    return data + entry + std::string{char(1), char(0)};
  }
  std::string bmp = "BM" + U32(14 + 40 + 8 * 24) + U32(0) + U32(54);
  bmp += U32(40) + U32(8) + U32(8) + std::string{char(1), char(0), char(24), char(0)} + U32(0) + U32(8 * 24) +
         U32(0) + U32(0) + U32(0) + U32(0);
  return bmp + std::string(8 * 24, '\x40');
}

std::string Ruined(const std::string& whole, Ruin ruin) {
  switch (ruin) {
    case Ruin::Cut:
      return whole.substr(0, whole.size() / 2);
    case Ruin::Zeroed:
      return std::string(whole.size(), '\0');
    case Ruin::Noise: {
      std::minstd_rand noise(7);
      std::string out(whole.size(), '\0');
      for (char& c : out) c = char(noise() & 0xFF);
      return out;
    }
  }
  return whole;
}

std::string NamedCaseName(const testing::TestParamInfo<NamedCase>& info) {
  static const char* const kRuin[] = {"Cut", "Zeroed", "Noise"};
  std::string name;
  for (const char ch : std::string(info.param.file))
    name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return name + "_" + kRuin[static_cast<int>(info.param.ruin)];
}

std::vector<NamedCase> NamedCases() {
  std::vector<NamedCase> cases;
  for (const Ruin ruin : {Ruin::Cut, Ruin::Zeroed, Ruin::Noise}) {
    cases.push_back({"Data/Ground.MMG", "Data\\Ground.MMG", ruin});
    cases.push_back({"menu/skins/default/form_Login.bmp", "menu\\skins\\default\\form_Login.bmp", ruin});
  }
  return cases;
}

class DamagedFileNamed : public testing::TestWithParam<NamedCase> {};

TEST_P(DamagedFileNamed, ThePlayerIsToldWhichFileAndSigtermEndsWithStatusZero) {
  const NamedCase& c = GetParam();
  ProgramFolder folder;
  const fs::path target = folder.Path() / c.file;
  fs::create_directories(target.parent_path());
  std::ofstream(target, std::ios::binary) << Ruined(WholeFile(c.file), c.ruin);
  const std::string errors = (folder.Path() / "stderr.txt").string();
  const pid_t pid = Spawn(folder, false);
  ASSERT_GT(pid, 0);

  const std::string told = std::string("KV9Online: ") + c.shown + "檔案損毀";
  int status = 0;
  const auto end = std::chrono::steady_clock::now() + kStartLimit;
  while (!(BlocksSigterm(pid) && ReadAll(errors).find(told) != std::string::npos) &&
         std::chrono::steady_clock::now() < end) {
    ASSERT_EQ(waitpid(pid, &status, WNOHANG), 0) << "ended by itself\n" << ReadAll(errors);
    std::this_thread::sleep_for(5ms);
  }
  EXPECT_NE(ReadAll(errors).find(told), std::string::npos) << ReadAll(errors);
  kill(pid, SIGTERM);
  if (!WaitForExit(pid, status, kExitLimit)) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    FAIL() << "no answer to SIGTERM\n" << ReadAll(errors);
  }
  ASSERT_TRUE(WIFEXITED(status)) << "signal " << WTERMSIG(status) << "\n" << ReadAll(errors);
  EXPECT_EQ(WEXITSTATUS(status), 0) << ReadAll(errors);
}

INSTANTIATE_TEST_SUITE_P(WholeProgram, DamagedFileNamed, testing::ValuesIn(NamedCases()), NamedCaseName);

// A SIGTERM at the earliest moment the program can hold it (before its libraries and SDL start, well
// inside its first 100 ms) is a close, not a death by the signal.
TEST(EarlySignal, ASigtermWhileStartingEndsWithStatusZero) {
  ProgramFolder folder;
  const std::string errors = (folder.Path() / "stderr.txt").string();
  const pid_t pid = Spawn(folder, false);
  ASSERT_GT(pid, 0);
  int status = 0;
  const auto end = std::chrono::steady_clock::now() + kStartLimit;
  while (!BlocksSigterm(pid) && std::chrono::steady_clock::now() < end) {
    ASSERT_EQ(waitpid(pid, &status, WNOHANG), 0) << "ended by itself\n" << ReadAll(errors);
  }
  kill(pid, SIGTERM);
  if (!WaitForExit(pid, status, kExitLimit)) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    FAIL() << "no answer to an early SIGTERM\n" << ReadAll(errors);
  }
  ASSERT_TRUE(WIFEXITED(status)) << "signal " << WTERMSIG(status) << "\n" << ReadAll(errors);
  EXPECT_EQ(WEXITSTATUS(status), 0) << ReadAll(errors);
}

}  // namespace
