#pragma once
#include <mutex>
#include <string>
#include <vector>

// The developer memo: diagnostic lines (missing pictures, archives, connection notes, dispatch
// errors). Never shown to the player. The loading thread and the main thread both append, so it
// carries its own lock.
class TMemoLines {
 public:
  void Add(const std::string& line);
  void Clear();
  std::vector<std::string> Lines() const;
  size_t Count() const;
  bool Contains(const std::string& text) const;  // any line holding text

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
};

// The main form's memo, reachable from every subsystem.
extern TMemoLines Memo1;
