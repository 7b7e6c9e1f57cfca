// Ctrl+C in the terminal of the run command: the script that starts the test server and the client
// (scripts/start.sh), the server and the client share one process group, and each gets SIGINT. The
// run ends with the client's status whichever of the two ends first. Stand-ins play the client and
// the server: the client ends on SIGINT with a given status, after it has stopped the server when
// the server is to end first; the server, started in the background, ignores SIGINT as a
// background job does and ends when the script stops it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "support/ChildProcess.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

using namespace std::chrono_literals;
using testsupport::Reap;
using testsupport::ReadAll;

void WriteScript(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
  fs::permissions(path, fs::perms::owner_all);
}

// Writes the test server's Setup.ini where it is told to and then waits to be stopped.
const char kServer[] = R"sh(#!/usr/bin/env bash
echo $$ > "$(dirname "$0")/server.pid"
printf '[System]\r\nTestServer=1\r\n' > "$2"
exec sleep 600
)sh";

// Ends on SIGINT with the status in its file; first stops the server and waits until the script
// has seen it end when the file "server-first" is there.
const char kClient[] = R"sh(#!/usr/bin/env bash
here=$(dirname "$0")
ended() {
  if [ -f "$here/server-first" ]; then
    server=$(cat "$here/server.pid")
    kill "$server"
    for _ in $(seq 2000); do kill -0 "$server" 2>/dev/null || break; sleep 0.01; done
  fi
  exit "$(cat "$here/status")"
}
trap ended INT
: > "$here/client.ready"
while :; do sleep 0.01; done
)sh";

struct Case {
  const char* Name;
  bool ServerFirst;
  int ClientStatus;
};

TEST(CtrlC, TheRunEndsWithTheClientsStatusWhicheverEndsFirst) {
  const Case cases[] = {{"the server ends first", true, 0},
                        {"the client ends first", false, 0},
                        {"the server ends first, the client fails", true, 3},
                        {"the client ends first and fails", false, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::string pattern = (fs::temp_directory_path() / "start-ctrlc-XXXXXX").string();
    const fs::path folder = mkdtemp(pattern.data());
    WriteScript(folder / "KV9Online", kClient);
    WriteScript(folder / "testserver", kServer);
    std::ofstream(folder / "status") << c.ClientStatus << "\n";
    if (c.ServerFirst) std::ofstream(folder / "server-first");

    const std::string script = std::string(KV9_SOURCE_DIR) + "/scripts/start.sh";
    const std::string client = (folder / "KV9Online").string(), server = (folder / "testserver").string();
    const fs::path output = folder / "output.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    // A process group of its own, as a terminal's foreground job has, with SIGINT not ignored.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF);
    posix_spawnattr_setpgroup(&attributes, 0);
    char* argv[] = {const_cast<char*>("bash"), const_cast<char*>(script.c_str()),
                    const_cast<char*>(client.c_str()), const_cast<char*>(server.c_str()), nullptr};
    pid_t pid = -1;
    ASSERT_EQ(posix_spawnp(&pid, "bash", &actions, &attributes, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);

    const auto end = std::chrono::steady_clock::now() + 60s;
    int status = 0;
    while (!fs::exists(folder / "client.ready") && std::chrono::steady_clock::now() < end) {
      ASSERT_EQ(waitpid(pid, &status, WNOHANG), 0) << "ended before Ctrl+C\n" << ReadAll(output);
      std::this_thread::sleep_for(5ms);
    }
    kill(-pid, SIGINT);
    status = Reap(pid, 60s);
    kill(-pid, SIGKILL);  // whatever is left of the group
    const std::string text = ReadAll(output);
    std::error_code ec;
    fs::remove_all(folder, ec);
    ASSERT_TRUE(WIFEXITED(status)) << "no exit\n" << text;
    EXPECT_EQ(WEXITSTATUS(status), c.ClientStatus) << text;
  }
}

}  // namespace
