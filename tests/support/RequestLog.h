#pragma once
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "support/GameServerPeer.h"

namespace testsupport {

// The test server's log of the game requests a client sends: one line per payload with its
// family/sub-code, name, decoded fields and hex, secrets masked (TRequestDecoder::Describe).
class RequestLog {
 public:
  // Logs every payload the peer receives from now on; each line also goes to echo when set.
  explicit RequestLog(GameServerPeer& peer, std::function<void(const std::string& line)> echo = {});

  std::vector<std::string> Lines() const;
  bool WaitForLines(size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(5));

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> lines_;
  std::function<void(const std::string&)> echo_;
};

}  // namespace testsupport
