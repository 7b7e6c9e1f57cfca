#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// A small HTTP/1.1 server on 127.0.0.1 for the worker pool's tests. Each path answers as set up;
// requests are recorded with their header lines exactly as received. Keeps connections open.
class LocalHttpServer {
 public:
  struct Response {
    int status = 200;
    std::string body;
    std::vector<std::string> headers;  // extra header lines, e.g. "Location: /x"
    int delayMs = 0;                   // wait before answering
    bool stall = false;                // never answer (until the server stops)
    size_t repeat = 1;                 // the body is sent this many times over
    bool noLength = false;             // no Content-Length: the body ends when the server closes
  };
  struct Request {
    std::string requestLine;
    std::vector<std::string> headerLines;
  };

  LocalHttpServer();
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  uint16_t Port() const { return port_; }
  std::string Url(const std::string& path) const;
  // Paths without a route answer 404.
  void Route(const std::string& path, Response response);
  std::vector<Request> Requests() const;

 private:
  void AcceptLoop();
  void Serve(int fd);
  bool WaitOrStop(std::chrono::milliseconds duration);

  int listenFd_ = -1;
  uint16_t port_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable stopCv_;
  bool stop_ = false;
  std::map<std::string, Response> routes_;
  std::vector<Request> requests_;
  std::thread acceptThread_;
  std::vector<std::thread> connections_;
  std::vector<int> fds_;
};

}  // namespace testsupport
