/*
 * Keeps the latest diagnostic lines in a queue and echoes them to standard error. Each method of
 * the memo holds the same lock while it touches the queue or the echo switch.
 */
#include "runtime/MemoLines.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "platform/AnsiText.h"

TMemoLines Memo1;

namespace {

// "2026-12-14 09:56:01.234 " in local time.
std::string TimeStamp() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  // Only the part below a second: 5234 ms leaves 234.
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[40];
  const size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  // strftime's length excludes the terminator, so the milliseconds overwrite it and continue the
  // text.
  std::snprintf(text + length, sizeof text - length, ".%03d ", static_cast<int>(millis));
  return text;
}

}  // namespace

void TMemoLines::Add(const std::string& line) {
  // Held during the write too, so the terminal shows lines in the order the memo stores them.
  std::lock_guard lock(mutex_);
  if (echo_) {
    // Memo lines are Big5; the terminal speaks UTF-8. One write per line keeps lines whole.
    const std::string out = TimeStamp() + platform::AnsiToUtf8(line) + "\n";
    std::fwrite(out.data(), 1, out.size(), stderr);
  }
  lines_.push_back(line);
  while (lines_.size() > kMaxLines) lines_.pop_front();
}

void TMemoLines::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

std::vector<std::string> TMemoLines::Lines() const {
  std::lock_guard lock(mutex_);
  // A copy, which the caller can walk without the lock.
  return {lines_.begin(), lines_.end()};
}

size_t TMemoLines::Count() const {
  std::lock_guard lock(mutex_);
  return lines_.size();
}

bool TMemoLines::Contains(const std::string& text) const {
  std::lock_guard lock(mutex_);
  for (const auto& line : lines_) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

void TMemoLines::SetEcho(bool on) {
  std::lock_guard lock(mutex_);
  echo_ = on;
}
