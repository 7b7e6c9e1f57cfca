/*
 * Turns each payload the peer receives into a described line and stores it under a mutex, waking
 * tests that wait for a line count.
 */
#include "support/RequestLog.h"

#include "net/RequestDecoder.h"

namespace testsupport {

RequestLog::RequestLog(GameServerPeer& peer, std::function<void(const std::string&)> echo)
    : echo_(std::move(echo)) {
  peer.SetOnPayload([this](GameServerPeer&, const std::string& payload) {
    const std::string line = TRequestDecoder::Describe(payload);
    // Runs before the lock is taken, so echo may call Lines() without deadlock.
    if (echo_) echo_(line);
    std::lock_guard lock(mutex_);
    lines_.push_back(line);
    changed_.notify_all();
  });
}

std::vector<std::string> RequestLog::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

bool RequestLog::WaitForLines(size_t count, std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [&] { return lines_.size() >= count; });
}

}  // namespace testsupport
