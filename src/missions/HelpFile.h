#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One help text file: a line per entry, each "NNN?text" — three digits, a separator, the shown
// text. In a chapter or section file the number is the 1-based line of the next file where that
// entry's part begins; an entry runs up to the line before the next entry's start.
class THelpFile {
 public:
  // Replaces the lines; CR LF, LF and a missing last line end all work.
  void Load(std::string_view Bytes);
  void Clear();

  int32_t Count() const { return static_cast<int32_t>(Lines.size()); }
  bool Has(int32_t Index) const { return Index >= 0 && Index < Count(); }
  // The text of a line from its 5th character; empty for a shorter line or an index outside.
  std::string Shown(int32_t Index) const;
  // The 0-based lines [First, End) of the next file that entry Index covers, cut to NextCount
  // lines; an empty range when the entry is outside or its numbers point nowhere.
  struct TRange {
    int32_t First = 0, End = 0;
  };
  TRange Part(int32_t Index, int32_t NextCount) const;

  // The leading number of a line: 1..999, 0 when the first three characters are no such number.
  static uint16_t LeadingNumber(std::string_view Line);

  std::vector<std::string> Lines;
  std::vector<uint16_t> Starts;  // the leading number of each line
};
