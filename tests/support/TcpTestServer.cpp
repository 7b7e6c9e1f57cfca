/*
 * Runs one accept thread, a reader thread per client and an optional flood thread around state
 * guarded by one mutex. A newly accepted client becomes the current one and empties the received
 * bytes; waiting tests are woken through the condition variable. Writers copy the current
 * descriptor under the lock and send outside it. Descriptors of accepted clients stay open until
 * Stop has joined the threads, so a running thread never sees its number reused.
 */
#include "support/TcpTestServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "support/Loopback.h"

namespace testsupport {

TcpTestServer::TcpTestServer() {
  listenFd_ = ListenOnLoopback(8, port_);
  acceptThread_ = std::thread([this] { AcceptLoop(); });
}

TcpTestServer::~TcpTestServer() {
  Stop();
}

// Shutting the sockets down makes blocked accept and recv calls return. The accept thread is
// joined before the readers because it alone adds to readers_.
void TcpTestServer::Stop() {
  if (stopped_) return;
  stopped_ = true;
  StopFlood();
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    for (int fd : clientFds_) shutdown(fd, SHUT_RDWR);
  }
  changed_.notify_all();
  shutdown(listenFd_, SHUT_RDWR);
  acceptThread_.join();
  for (auto& reader : readers_) reader.join();
  for (int fd : clientFds_) close(fd);
  close(listenFd_);
}

void TcpTestServer::AcceptLoop() {
  for (;;) {
    // Stop shuts the listening socket down, which ends the wait at once: the thread need not wake
    // every few milliseconds to look at the flag (a walk measuring the client's CPU runs beside it).
    const int fd = AcceptWithin(listenFd_, 1000);
    std::lock_guard lock(mutex_);
    // A client arriving during the stop is not yet in clientFds_, so it is closed here.
    if (stop_) {
      if (fd >= 0) close(fd);
      return;
    }
    if (fd < 0) continue;
    clientFd_ = fd;
    clientFds_.push_back(fd);
    received_.clear();
    ++accepted_;
    readers_.emplace_back([this, fd] { ReadLoop(fd); });
    changed_.notify_all();
  }
}

void TcpTestServer::ReadLoop(int fd) {
  char chunk[65536];
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      // The pause is checked only between reads: a recv already waiting still delivers one more
      // chunk after SetReading(false).
      changed_.wait(lock, [this] { return reading_ || stop_; });
    }
    const ssize_t got = recv(fd, chunk, sizeof chunk, 0);
    if (got <= 0) return;
    std::function<void(const std::string&)> onData;
    {
      std::lock_guard lock(mutex_);
      // Bytes from a client that is no longer current are read and dropped.
      if (fd != clientFd_) continue;
      received_.append(chunk, static_cast<size_t>(got));
      onData = onData_;
      changed_.notify_all();
    }
    // Called on a copy outside the lock, so the callback may itself call Send or Received.
    if (onData) onData(std::string(chunk, static_cast<size_t>(got)));
  }
}

int TcpTestServer::Accepted() const {
  std::lock_guard lock(mutex_);
  return accepted_;
}

bool TcpTestServer::WaitForAccepted(int count, std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [&] { return accepted_ >= count; });
}

std::string TcpTestServer::Received() const {
  std::lock_guard lock(mutex_);
  return received_;
}

bool TcpTestServer::WaitForReceived(size_t bytes, std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [&] { return received_.size() >= bytes; });
}

bool TcpTestServer::Send(const std::string& bytes) {
  int fd;
  {
    std::lock_guard lock(mutex_);
    fd = clientFd_;
  }
  if (fd < 0) return false;
  size_t done = 0;
  while (done < bytes.size()) {
    // send may take only part of the bytes, hence the loop; MSG_NOSIGNAL turns a closed connection
    // into an error instead of a SIGPIPE that would end the test process.
    const ssize_t sent = send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (sent <= 0) return false;
    done += static_cast<size_t>(sent);
  }
  return true;
}

void TcpTestServer::CloseClient() {
  std::lock_guard lock(mutex_);
  // Only shuts down; the reader's recv then returns, and Stop closes the descriptor later.
  if (clientFd_ >= 0) shutdown(clientFd_, SHUT_RDWR);
  clientFd_ = -1;
}

void TcpTestServer::SetReading(bool reading) {
  {
    std::lock_guard lock(mutex_);
    reading_ = reading;
  }
  changed_.notify_all();
}

void TcpTestServer::SetOnData(std::function<void(const std::string&)> onData) {
  std::lock_guard lock(mutex_);
  onData_ = std::move(onData);
}

}  // namespace testsupport

namespace testsupport {

void TcpTestServer::StartFlood(std::string bytes) {
  // Assigning to a thread that is still joinable would terminate the program.
  StopFlood();
  int fd;
  {
    std::lock_guard lock(mutex_);
    fd = clientFd_;
  }
  if (fd < 0 || bytes.empty()) return;
  flooding_ = true;
  flooder_ = std::thread([this, fd, bytes = std::move(bytes)] {
    size_t at = 0;
    while (flooding_) {
      // Waits in short steps, so that StopFlood never waits on a client that stopped reading.
      pollfd p{fd, POLLOUT, 0};
      if (poll(&p, 1, 10) <= 0) continue;
      // MSG_DONTWAIT applies to this call alone and gives a partial write instead of blocking.
      const ssize_t sent = send(fd, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) continue;
      if (sent <= 0) return;
      floodSent_ += static_cast<size_t>(sent);
      // Continues where the last write ended, wrapping round: with 10 bytes, 6 sent from position
      // 4 lead back to 0, so the client sees an unbroken repetition.
      at = (at + static_cast<size_t>(sent)) % bytes.size();
    }
  });
}

void TcpTestServer::StopFlood() {
  flooding_ = false;
  if (flooder_.joinable()) flooder_.join();
}

}  // namespace testsupport
