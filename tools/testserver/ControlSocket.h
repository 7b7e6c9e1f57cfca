#pragma once
#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace testserver {

// The interactive commands from another terminal: a Unix socket whose every line is run as a line
// typed on standard input, each answered with the command's reply line. `testserver ctl` is its
// client.
class ControlSocket {
 public:
  using Command = std::function<std::string(const std::string& line)>;
  // Listens at Path (a stale socket there is replaced); Ok() is false when that fails.
  ControlSocket(const std::string& Path, Command Run);
  ~ControlSocket();
  ControlSocket(const ControlSocket&) = delete;
  ControlSocket& operator=(const ControlSocket&) = delete;
  bool Ok() const { return listener_ >= 0; }
  const std::string& Path() const { return path_; }

 private:
  void Serve();
  void Answer(int connection);

  std::string path_;
  Command run_;
  int listener_ = -1;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// Where the server listens beside a Setup.ini it writes.
std::string ControlPathBeside(const std::string& setupIni);

// Sends one command line to the socket at Path and prints the reply; the process's exit status.
int SendControlCommand(const std::string& Path, const std::string& Line);

}  // namespace testserver
