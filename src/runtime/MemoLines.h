#pragma once
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

// The developer memo: diagnostic lines (missing pictures, archives, connection notes, dispatch
// errors). Never shown to the player. The loading thread and the main thread both append, so it
// carries its own lock. It keeps only the latest lines, so a long run or a flood of bad input cannot
// grow it without end; every line also goes to standard error with a time stamp, so whoever started
// the client from a terminal sees why something failed.
class TMemoLines {
 public:
  static constexpr size_t kMaxLines = 1000;

  void Add(const std::string& line);
  void Clear();
  std::vector<std::string> Lines() const;
  size_t Count() const;
  bool Contains(const std::string& text) const;  // any line holding text
  // Off in tests that flood the memo on purpose; on by default.
  void SetEcho(bool on);

 private:
  mutable std::mutex mutex_;
  std::deque<std::string> lines_;
  bool echo_ = true;
};

// The main form's memo, reachable from every subsystem.
extern TMemoLines Memo1;
