#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// A TCP listener on 127.0.0.1 with an ephemeral port. Accepts clients one after another; the newest
// is the current one. Bytes the current client sends are collected; the test writes raw bytes back
// and can close the client at any point.
class TcpTestServer {
 public:
  TcpTestServer();
  ~TcpTestServer();
  TcpTestServer(const TcpTestServer&) = delete;
  TcpTestServer& operator=(const TcpTestServer&) = delete;

  // Closes every connection and ends the server's threads; the destructor calls it.
  void Stop();

  uint16_t Port() const { return port_; }
  int Accepted() const;
  // Waits until `count` clients have been accepted in all.
  bool WaitForAccepted(int count, std::chrono::milliseconds timeout = std::chrono::seconds(5));
  // Everything the current client has sent so far.
  std::string Received() const;
  bool WaitForReceived(size_t bytes, std::chrono::milliseconds timeout = std::chrono::seconds(5));
  // Writes to the current client; false when there is none.
  bool Send(const std::string& bytes);
  // Closes the current client's connection.
  void CloseClient();
  // While paused the server reads nothing, so the client's sends back up.
  void SetReading(bool reading);
  // Called on the reader thread with each chunk the current client sends.
  void SetOnData(std::function<void(const std::string& chunk)> onData);
  // Flood mode: writes bytes to the current client over and over, as fast as it takes them, until
  // StopFlood, Stop, or the client's connection fails.
  void StartFlood(std::string bytes);
  void StopFlood();
  size_t FloodBytesSent() const { return floodSent_; }

 private:
  void AcceptLoop();
  void ReadLoop(int fd);

  int listenFd_ = -1;
  uint16_t port_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  int clientFd_ = -1;
  int accepted_ = 0;
  std::string received_;
  std::function<void(const std::string&)> onData_;
  bool stop_ = false;
  bool reading_ = true;
  std::thread acceptThread_;
  std::vector<std::thread> readers_;
  std::vector<int> clientFds_;
  bool stopped_ = false;
  std::thread flooder_;
  std::atomic<bool> flooding_{false};
  std::atomic<size_t> floodSent_{0};
};

}  // namespace testsupport
