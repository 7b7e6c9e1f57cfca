/*
 * Carries command lines over a Unix stream socket: one side listens on its own thread and passes
 * each line to a callback, the other sends one line and prints the reply. Serve handles one
 * connection at a time and stays in Answer until that one ends, so a listener's commands do not
 * overlap. The callback runs on the listener's thread, not on the one that built the object.
 */
#include "ControlSocket.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <iostream>

namespace testserver {

namespace {

constexpr size_t kMaxLine = 4096;

bool MakeAddress(const std::string& path, sockaddr_un& address) {
  address = {};
  address.sun_family = AF_UNIX;
  // The path needs room for its closing zero as well, so one that exactly fills sun_path is
  // refused.
  if (path.empty() || path.size() >= sizeof(address.sun_path)) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    // send may take only part of the text, hence the loop. MSG_NOSIGNAL turns a closed peer into
    // an error return instead of a SIGPIPE that would end the process.
    const ssize_t n = send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

std::string ControlPathBeside(const std::string& setupIni) {
  const size_t slash = setupIni.find_last_of('/');
  // "run/Setup.ini" gives "run/testserver.sock"; without a slash the socket lands in the working
  // directory.
  return (slash == std::string::npos ? std::string() : setupIni.substr(0, slash + 1)) + "testserver.sock";
}

ControlSocket::ControlSocket(const std::string& Path, Command Run) : path_(Path), run_(std::move(Run)) {
  sockaddr_un address;
  if (!MakeAddress(path_, address)) return;
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return;
  // bind fails when the path already exists, and a socket file outlives the process that made it.
  unlink(path_.c_str());
  if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || listen(fd, 4) != 0) {
    close(fd);
    return;
  }
  // Set before the thread starts, because Serve polls it, and only after listen succeeds, because
  // Ok() tests it.
  listener_ = fd;
  thread_ = std::thread([this] { Serve(); });
}

ControlSocket::~ControlSocket() {
  // The thread must end before its descriptor is closed. Serve sees the flag within about 100 ms,
  // but a silent open connection can hold the join for up to 5 seconds.
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  if (listener_ >= 0) {
    close(listener_);
    unlink(path_.c_str());
  }
}

void ControlSocket::Serve() {
  while (!stop_) {
    pollfd ready{listener_, POLLIN, 0};
    if (poll(&ready, 1, 100) <= 0) continue;
    const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    Answer(connection);
    close(connection);
  }
}

// Runs each line the client sends until it closes its side (or goes quiet for a few seconds).
void ControlSocket::Answer(int connection) {
  std::string pending;
  char buffer[512];
  while (!stop_) {
    pollfd ready{connection, POLLIN, 0};
    const int polled = poll(&ready, 1, 5000);
    if (polled <= 0) return;
    const ssize_t n = recv(connection, buffer, sizeof buffer, 0);
    if (n <= 0) return;
    pending.append(buffer, static_cast<size_t>(n));
    // One read may bring several lines or part of one: "a\nb\nc" runs a and b and keeps c for the
    // next read.
    for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
      std::string line = pending.substr(0, end);
      pending.erase(0, end + 1);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!WriteAll(connection, run_(line) + "\n")) return;
    }
    // Whole lines are gone by now, so the limit applies to a line still waiting for its newline.
    if (pending.size() > kMaxLine) return;
  }
}

// Returns 2 for an unusable path, 1 when nobody listens, the send fails or no reply comes, and
// otherwise 0.
int SendControlCommand(const std::string& Path, const std::string& Line) {
  sockaddr_un address;
  if (!MakeAddress(Path, address)) {
    std::cerr << "testserver ctl: no usable socket path " << Path << std::endl;
    return 2;
  }
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0 || connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    std::cerr << "testserver ctl: no test server listens at " << Path << " (is scripts/run.sh running?)"
              << std::endl;
    if (fd >= 0) close(fd);
    return 1;
  }
  int status = WriteAll(fd, Line + "\n") ? 0 : 1;
  // Closing the sending half lets the server read end of input and close, which ends the loop
  // below; otherwise both sides would wait for the server's 5-second limit.
  shutdown(fd, SHUT_WR);
  std::string reply;
  char buffer[512];
  for (ssize_t n; (n = recv(fd, buffer, sizeof buffer, 0)) > 0;) reply.append(buffer, static_cast<size_t>(n));
  close(fd);
  if (reply.empty()) status = 1;
  std::cout << reply << std::flush;
  return status;
}

}  // namespace testserver
