/*
 * Runs one thread that sleeps on changed_ while no list is armed and in poll() while one is. Watch
 * swaps the list under the mutex and rouses the thread from whichever wait it is in. Readiness
 * disarms the list and sets ready_, then onReady_ is called with the mutex released.
 */
#include "platform/SocketWatcher.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace platform {

SocketWatcher::SocketWatcher(std::function<void()> onReady) : onReady_(std::move(onReady)) {
  if (::pipe2(wakePipe_, O_CLOEXEC | O_NONBLOCK) != 0) wakePipe_[0] = wakePipe_[1] = -1;
  thread_ = std::thread([this] { Run(); });
}

SocketWatcher::~SocketWatcher() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
  }
  changed_.notify_all();
  Interrupt();
  // Joined before the pipe is closed, since Run polls its read end.
  thread_.join();
  for (int fd : wakePipe_) {
    if (fd >= 0) ::close(fd);
  }
}

void SocketWatcher::Interrupt() {
  if (wakePipe_[1] < 0) return;
  const char byte = 0;
  // The result can be ignored when the pipe is full: the bytes already in it wake poll() just as
  // well.
  [[maybe_unused]] const ssize_t written = ::write(wakePipe_[1], &byte, 1);
}

void SocketWatcher::Watch(const std::vector<WatchedSocket>& sockets) {
  ready_ = false;
  bool polling = false;
  {
    std::lock_guard lock(mutex_);
    // The same list still being watched: nothing to tell the thread (the common case per wait).
    if (armed_ && sockets == sockets_) return;
    polling = armed_;
    sockets_ = sockets;
    armed_ = !sockets_.empty();
    ++generation_;
  }
  if (polling) {
    Interrupt();  // the thread sits in poll() on the old list
  } else {
    changed_.notify_all();
  }
}

void SocketWatcher::Run() {
  std::vector<pollfd> fds;
  for (;;) {
    uint64_t generation = 0;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return quit_ || armed_; });
      if (quit_) return;
      generation = generation_;
      fds.clear();
      fds.push_back({wakePipe_[0], POLLIN, 0});
      for (const WatchedSocket& s : sockets_) fds.push_back({s.fd, s.events, 0});
    }
    if (::poll(fds.data(), fds.size(), -1) < 0) continue;
    if (fds[0].revents) {
      char drain[64];
      while (::read(wakePipe_[0], drain, sizeof drain) > 0) {
      }
    }
    bool any = false;
    for (size_t i = 1; i < fds.size(); ++i) any = any || fds[i].revents != 0;
    if (!any) continue;
    {
      std::lock_guard lock(mutex_);
      if (quit_) return;
      // The readiness belongs to a list that Watch has since replaced, so it must not be reported
      // for the new one.
      if (generation != generation_) continue;  // the list changed meanwhile: look again
      armed_ = false;
      ready_ = true;
    }
    onReady_();
  }
}

}  // namespace platform
