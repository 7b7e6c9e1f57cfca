#pragma once
#include <cstddef>
#include <string>

// The memo lines of one message or one file: the first few go to the memo, the rest are only
// counted and summed up in one line when the tally ends, so damaged outside input costs a
// handful of lines however many entries it holds.
class TMemoTally {
 public:
  static constexpr size_t kShownLines = 3;

  using Show = void (*)(const std::string& line);

  // subject names the message or file in the summary line ("5/16", "Data\\Pic.bmg"). The lines
  // shown go through show when given (a message box as well, say); the summary only to the memo.
  explicit TMemoTally(std::string subject, Show show = nullptr);
  ~TMemoTally();
  TMemoTally(const TMemoTally&) = delete;
  TMemoTally& operator=(const TMemoTally&) = delete;

  void Add(const std::string& line);
  size_t Count() const { return count_; }

 private:
  std::string subject_;
  Show show_ = nullptr;
  size_t count_ = 0;
};
