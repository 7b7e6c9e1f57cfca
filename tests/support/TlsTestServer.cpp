/*
 * Generates a key and certificate in a temporary folder, then runs openssl as a child process that
 * serves with them. The constructor works in steps, and a failing step returns early with the
 * ready flag still false. The server counts as ready once a plain TCP connect to its port
 * succeeds. The destructor ends the child first and then removes the folder.
 */
#include "support/TlsTestServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

extern char** environ;

namespace testsupport {

namespace {

// Starts a program found through PATH with its standard streams on /dev/null. Returns -1 on
// failure; otherwise the caller must wait for the child. The argument pointers refer to the
// strings in args, which outlive the spawn call.
pid_t Spawn(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

bool RunToEnd(const std::vector<std::string>& args) {
  const pid_t pid = Spawn(args);
  if (pid < 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Binding to port 0 lets the kernel pick an unused port, which getsockname reads back; the socket
// is closed so that the server can bind that port.
uint16_t FreePort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

bool Accepts(uint16_t port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return ok;
}

}  // namespace

TlsTestServer::TlsTestServer() {
  char pattern[] = "/tmp/kv9_tls_XXXXXX";
  if (!mkdtemp(pattern)) return;
  folder_ = pattern;
  certFile_ = folder_ + "/cert.pem";
  const std::string keyFile = folder_ + "/key.pem";
  // The key is left unencrypted by -nodes, so the server can start without asking for a
  // passphrase. The address is also given as a subjectAltName, where clients look when checking an
  // IP address.
  if (!RunToEnd({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                 "-nodes", "-keyout", keyFile, "-out", certFile_, "-days", "1", "-subj", "/CN=127.0.0.1",
                 "-addext", "subjectAltName=IP:127.0.0.1"})) {
    return;
  }
  port_ = FreePort();
  pid_ = Spawn({"openssl", "s_server", "-accept", "127.0.0.1:" + std::to_string(port_), "-cert", certFile_,
                "-key", keyFile, "-www", "-quiet"});
  if (pid_ < 0) return;
  // Tries every 10 ms for up to 60 seconds, as the child needs time before it listens.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!ready_ && std::chrono::steady_clock::now() < end) {
    ready_ = Accepts(port_);
    if (!ready_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

TlsTestServer::~TlsTestServer() {
  // The test matters because kill with -1 would signal every process the user may signal. waitpid
  // then reaps the child so no zombie stays behind.
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  if (!folder_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
}

}  // namespace testsupport
