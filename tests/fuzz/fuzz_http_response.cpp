// HTTP answers of any bytes through the download client: status lines, headers, redirects (each
// followed to the next answer), lengths that do not match, chunked and compressed bodies. A local
// server on 127.0.0.1 answers each connection with the next part of the input and closes it.
// Input: a flag byte, then answers cut at "\n--\n". Flag bit 0: the last answer's body is gzipped
// by the target (with its Content-Encoding), bit 1: it states its Content-Length, bit 2: its body
// is first repeated to 1 MiB (a small input that inflates large).
// ctest runs: 5000
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "shell/MyIdHTTP.h"

namespace {

std::string Gzip(const std::string& in) {
  z_stream z{};
  if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
  std::string out(deflateBound(&z, static_cast<uLong>(in.size())) + 32, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  z.avail_in = static_cast<uInt>(in.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

// Answers connection k of a request with answer k (the last one again past the end).
class AnswerServer {
 public:
  AnswerServer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd_, 16) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      std::abort();
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~AnswerServer() {
    stop_ = true;
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    thread_.join();
  }
  uint16_t Port() const { return port_; }
  void SetAnswers(std::vector<std::string> answers) {
    std::lock_guard lock(mutex_);
    answers_ = std::move(answers);
    next_ = 0;
  }

 private:
  void Serve() {
    while (!stop_) {
      const int client = ::accept(fd_, nullptr, nullptr);
      if (client < 0) continue;
      // The request's head, up to its blank line (a GET has no body).
      std::string request;
      char buffer[1024];
      while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
        const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        request.append(buffer, static_cast<size_t>(got));
      }
      std::string answer;
      {
        std::lock_guard lock(mutex_);
        if (!answers_.empty()) answer = answers_[std::min(next_++, answers_.size() - 1)];
      }
      for (size_t at = 0; at < answer.size();) {
        const ssize_t sent = ::send(client, answer.data() + at, answer.size() - at, MSG_NOSIGNAL);
        if (sent <= 0) break;
        at += static_cast<size_t>(sent);
      }
      ::shutdown(client, SHUT_RDWR);
      ::close(client);
    }
  }

  int fd_ = -1;
  uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<std::string> answers_;
  size_t next_ = 0;
  std::thread thread_;
};

std::vector<std::string> Answers(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::vector<std::string> answers;
  for (size_t at = 0;;) {
    const size_t cut = input.find("\n--\n", at);
    answers.push_back(input.substr(at, cut == std::string::npos ? std::string::npos : cut - at));
    if (cut == std::string::npos || answers.size() == 16) break;
    at = cut + 4;
  }
  std::string& last = answers.back();
  const size_t blank = last.find("\r\n\r\n");
  if (blank == std::string::npos || (data[0] & 7) == 0) return answers;
  std::string head = last.substr(0, blank), body = last.substr(blank + 4);
  if (data[0] & 4) {
    const std::string piece = body.empty() ? std::string("x") : body;
    while (body.size() < (size_t{1} << 20)) body += piece;
  }
  if (data[0] & 1) {
    body = Gzip(body);
    head += "\r\nContent-Encoding: gzip";
  }
  if (data[0] & 2) head += "\r\nContent-Length: " + std::to_string(body.size());
  last = head + "\r\n\r\n" + body;
  return answers;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static AnswerServer server;
  if (size == 0) return 0;
  server.SetAnswers(Answers(data, size));
  TMyIdHTTP::Options options;
  options.connectTimeoutMs = 2000;
  options.transferTimeoutMs = 5000;
  TMyIdHTTP http(options);
  std::string body;
  http.Get("http://127.0.0.1:" + std::to_string(server.Port()) + "/list.txt", body);
  return 0;
}
