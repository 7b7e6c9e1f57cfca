/*
 * Answers HTTP requests from a table of prepared responses, with one accepting thread and one
 * thread per connection. AcceptLoop registers each descriptor and starts Serve, which records a
 * request, looks up its path, writes the answer and goes on to the next request on that socket.
 * mutex_ guards the routes, requests, descriptors and stop flag that these threads share with the
 * test.
 */
#include "support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "support/Loopback.h"

namespace testsupport {

namespace {

bool SendAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    // One send may take only part of the bytes. MSG_NOSIGNAL turns a vanished client into an error
    // return instead of a SIGPIPE that would end the process.
    const ssize_t sent = send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (sent <= 0) return false;
    done += static_cast<size_t>(sent);
  }
  return true;
}

}  // namespace

LocalHttpServer::LocalHttpServer() {
  listenFd_ = ListenOnLoopback(64, port_);
  acceptThread_ = std::thread([this] { AcceptLoop(); });
}

LocalHttpServer::~LocalHttpServer() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    // Wakes threads blocked in recv or send. The descriptors stay open until the joins are done,
    // so no number is reused while Serve still holds it.
    for (int fd : fds_) shutdown(fd, SHUT_RDWR);
  }
  stopCv_.notify_all();
  // Joined first, because this thread appends to connections_.
  acceptThread_.join();
  for (auto& connection : connections_) connection.join();
  for (int fd : fds_) close(fd);
  close(listenFd_);
}

std::string LocalHttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LocalHttpServer::Route(const std::string& path, Response response) {
  std::lock_guard lock(mutex_);
  routes_[path] = std::move(response);
}

std::vector<LocalHttpServer::Request> LocalHttpServer::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

bool LocalHttpServer::WaitOrStop(std::chrono::milliseconds duration) {
  std::unique_lock lock(mutex_);
  return stopCv_.wait_for(lock, duration, [this] { return stop_; });
}

void LocalHttpServer::AcceptLoop() {
  for (;;) {
    // The short timeout lets the loop notice stop_ even when nobody connects.
    const int fd = AcceptWithin(listenFd_, 20);
    std::lock_guard lock(mutex_);
    if (stop_) {
      if (fd >= 0) close(fd);
      return;
    }
    if (fd < 0) continue;
    fds_.push_back(fd);
    connections_.emplace_back([this, fd] { Serve(fd); });
  }
}

void LocalHttpServer::Serve(int fd) {
  std::string buffer;
  char chunk[4096];
  for (;;) {
    size_t end;
    while ((end = buffer.find("\r\n\r\n")) == std::string::npos) {
      const ssize_t got = recv(fd, chunk, sizeof chunk, 0);
      if (got <= 0) return;
      buffer.append(chunk, static_cast<size_t>(got));
    }
    Request request;
    size_t at = 0;
    while (at < end) {
      const size_t lineEnd = buffer.find("\r\n", at);
      const std::string line = buffer.substr(at, lineEnd - at);
      if (request.requestLine.empty()) {
        request.requestLine = line;
      } else {
        request.headerLines.push_back(line);
      }
      at = lineEnd + 2;
    }
    // Bytes past the blank line belong to the next request and stay in the buffer.
    buffer.erase(0, end + 4);
    // For "GET /a HTTP/1.1" the path starts at 4 and the last space is at 6, giving "/a".
    const size_t pathStart = request.requestLine.find(' ') + 1;
    const std::string path =
        request.requestLine.substr(pathStart, request.requestLine.rfind(' ') - pathStart);
    Response response;
    response.status = 404;
    response.body = "not found";
    {
      std::lock_guard lock(mutex_);
      requests_.push_back(request);
      // The response is copied, so the waiting and sending below run without the lock.
      if (auto found = routes_.find(path); found != routes_.end()) response = found->second;
    }
    if (response.stall) {
      WaitOrStop(std::chrono::hours(1));
      return;
    }
    if (response.delayMs > 0 && WaitOrStop(std::chrono::milliseconds(response.delayMs))) return;
    std::string text = "HTTP/1.1 " + std::to_string(response.status) + " X\r\n";
    for (const auto& header : response.headers) text += header + "\r\n";
    if (response.noLength) {
      text += "Connection: close\r\n\r\n";
    } else {
      // A 10-byte body with repeat 3 announces 30.
      text += "Content-Length: " + std::to_string(response.body.size() * response.repeat) + "\r\n\r\n";
    }
    if (!SendAll(fd, text)) return;
    for (size_t i = 0; i < response.repeat; ++i) {
      if (!SendAll(fd, response.body)) return;
    }
    if (response.noLength) {
      // Ending the sending side marks the end of the body; the destructor closes the descriptor.
      shutdown(fd, SHUT_WR);
      return;
    }
  }
}

}  // namespace testsupport
