// The developer's test server as the README uses it: --help lists the options and commands, and a
// server started with no terminal on its standard input (as the run command starts it) takes its
// commands from a second process through `testserver ctl`.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

extern char** environ;

namespace fs = std::filesystem;

namespace {

using namespace std::chrono_literals;

// Runs a command line; its standard output and exit status.
std::string RunCommand(const std::string& command, int& status) {
  // Only standard output is collected, so a caller that wants the error text has to add 2>&1 to
  // its command.
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  // When the pipe cannot be opened the caller's status is left as it was, which is why both tests
  // start it at -1.
  if (!pipe) return out;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
  const int raw = pclose(pipe);
  // pclose gives a wait status, not an exit code. Any end other than an exit becomes -1, which no
  // exit code from 0 to 255 can match.
  status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return out;
}

TEST(TestServer, HelpListsTheOptionsAndCommandsAndExits) {
  int status = -1;
  const std::string help = RunCommand(std::string(KV9_TESTSERVER) + " --help", status);
  EXPECT_EQ(status, 0);
  for (const char* word : {"--setup-ini", "--raw-log", "ctl", "crowd", "send", "leave"})
    EXPECT_NE(help.find(word), std::string::npos) << word;
}

TEST(TestServer, CommandsComeFromASecondProcessThroughTheControlSocket) {
  std::string pattern = (fs::temp_directory_path() / "testserver-XXXXXX").string();
  const fs::path folder = mkdtemp(pattern.data());
  const std::string setup = (folder / "Setup.ini").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Reading /dev/null gives end of file at once, so the server must keep running without a usable
  // standard input.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  char* argv[] = {const_cast<char*>(KV9_TESTSERVER), const_cast<char*>("--setup-ini"),
                  const_cast<char*>(setup.c_str()), nullptr};
  pid_t pid = -1;
  ASSERT_EQ(posix_spawn(&pid, KV9_TESTSERVER, &actions, nullptr, argv, environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  // The appearance of Setup.ini is the sign that the server is up. The socket is checked straight
  // afterwards without a wait of its own, so it has to exist by then.
  const auto end = std::chrono::steady_clock::now() + 240s;
  while (!fs::exists(setup) && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(10ms);
  EXPECT_TRUE(fs::exists(setup));
  EXPECT_TRUE(fs::exists(folder / "testserver.sock"));

  // The same --setup-ini path is given to the second process, and the socket lies in that file's
  // folder.
  const std::string ctl = std::string(KV9_TESTSERVER) + " ctl --setup-ini " + setup + " ";
  int status = -1;
  EXPECT_EQ(RunCommand(ctl + "crowd 3", status), "crowd of 3 announced on map 1002\n");
  EXPECT_EQ(status, 0);
  // 177C is read as hexadecimal, 17 and 7C, hence 2 bytes. No game client is connected, so the
  // reply says they were not sent.
  EXPECT_EQ(RunCommand(ctl + "send 177C", status), "not sent (no client) 2 bytes\n");
  EXPECT_NE(RunCommand(ctl + "nonsense", status).find("commands:"), std::string::npos);

  kill(pid, SIGTERM);
  int ended = 0;
  // The wait must come before the socket check: until the process is over, the file may still be
  // there.
  waitpid(pid, &ended, 0);
  EXPECT_FALSE(fs::exists(folder / "testserver.sock")) << "removed when the server ends";
  RunCommand(ctl + "leave 2>&1", status);
  EXPECT_EQ(status, 1) << "no server listens any more";
  fs::remove_all(folder);
}

}  // namespace
