#include "runtime/MemoLines.h"

TMemoLines Memo1;

void TMemoLines::Add(const std::string& line) {
  std::lock_guard lock(mutex_);
  lines_.push_back(line);
}

void TMemoLines::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

std::vector<std::string> TMemoLines::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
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
