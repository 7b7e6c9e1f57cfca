// Ctrl+C on a terminal that started both an X server (xvfb-run, or Xvfb beside the run command) and
// the client: the whole process group gets SIGINT, so the display goes while the client closes as
// it was asked to. The client still ends with status 0. Needs Xvfb; skipped without it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/ChildProcess.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

using namespace std::chrono_literals;
using testsupport::Reap;
using testsupport::ReadAll;

std::string FindXvfb() {
  for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"}) {
    const fs::path p = fs::path(dir) / "Xvfb";
    if (access(p.c_str(), X_OK) == 0) return p.string();
  }
  return {};
}

// An X server in a process group of its own, which the client then joins, as a terminal's
// foreground group holds both.
class XServerGroup {
 public:
  explicit XServerGroup(const std::string& xvfb) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 3);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    std::vector<std::string> args{xvfb, "-displayfd", "3", "-screen", "0", "1024x768x16", "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, xvfb.c_str(), &actions, &attributes, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(pipeFds[1]);
    // The server writes its display number once it listens.
    std::string number;
    char c = 0;
    while (pid_ > 0 && read(pipeFds[0], &c, 1) == 1 && c != '\n') number += c;
    close(pipeFds[0]);
    if (!number.empty()) display_ = ":" + number;
  }
  ~XServerGroup() {
    if (pid_ > 0) Reap(pid_, 0s);
  }
  pid_t Group() const { return pid_; }
  const std::string& Display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

TEST(CtrlC, TheClientEndsWithStatusZeroWhenTheXServerGetsItToo) {
  const std::string xvfb = FindXvfb();
  if (xvfb.empty()) GTEST_SKIP() << "no Xvfb";
  XServerGroup x(xvfb);
  ASSERT_GT(x.Group(), 0);
  ASSERT_FALSE(x.Display().empty()) << "Xvfb gave no display";

  // The program takes the folder of its executable as its program folder.
  std::string pattern = (fs::path(KV9_PROGRAM).parent_path() / "ctrlc-XXXXXX").string();
  const fs::path folder = mkdtemp(pattern.data());
  std::error_code ec;
  fs::create_hard_link(KV9_PROGRAM, folder / "KV9Online", ec);
  if (ec) fs::copy_file(KV9_PROGRAM, folder / "KV9Online");
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    if (entry.rfind("SDL_", 0) != 0 && entry.rfind("DISPLAY=", 0) != 0 &&
        entry.rfind("XDG_DATA_HOME=", 0) != 0)
      env.push_back(entry);
  }
  env.insert(env.end(), {"SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy", "DISPLAY=" + x.Display(),
                         "XDG_DATA_HOME=" + (folder / ".xdg").string()});
  std::vector<char*> envp;
  for (auto& entry : env) envp.push_back(entry.data());
  envp.push_back(nullptr);
  const std::string program = (folder / "KV9Online").string();
  const fs::path errors = folder / "stderr.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, x.Group());
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
  pid_t client = -1;
  ASSERT_EQ(posix_spawn(&client, program.c_str(), &actions, &attributes, argv, envp.data()), 0);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);

  // Start-up writes this line once the window is up; a few frames later the frame loop runs.
  const auto end = std::chrono::steady_clock::now() + 240s;
  int status = 0;
  while (ReadAll(errors).find("pixel routines") == std::string::npos &&
         std::chrono::steady_clock::now() < end) {
    ASSERT_EQ(waitpid(client, &status, WNOHANG), 0) << "ended by itself\n" << ReadAll(errors);
    std::this_thread::sleep_for(10ms);
  }
  std::this_thread::sleep_for(300ms);
  kill(-x.Group(), SIGINT);
  status = Reap(client, 120s);
  const std::string text = ReadAll(errors);
  fs::remove_all(folder, ec);
  ASSERT_NE(status, -1) << "no answer to SIGINT\n" << text;
  ASSERT_TRUE(WIFEXITED(status)) << "signal " << WTERMSIG(status) << "\n" << text;
  EXPECT_EQ(WEXITSTATUS(status), 0) << text;
}

}  // namespace
