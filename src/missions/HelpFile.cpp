/*
 * Splits a help file into lines and uses their leading numbers to find each entry's part in the
 * next file. Load fills Lines and Starts in step, so one index serves both.
 */
#include "missions/HelpFile.h"

#include <algorithm>

void THelpFile::Clear() {
  Lines.clear();
  Starts.clear();
}

void THelpFile::Load(std::string_view Bytes) {
  Clear();
  size_t start = 0;
  while (start < Bytes.size()) {
    size_t end = Bytes.find('\n', start);
    if (end == std::string_view::npos) end = Bytes.size();
    std::string_view line = Bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    Lines.emplace_back(line);
    Starts.push_back(LeadingNumber(line));
    start = end + 1;
  }
}

uint16_t THelpFile::LeadingNumber(std::string_view Line) {
  if (Line.size() < 3) return 0;
  uint16_t number = 0;
  for (size_t i = 0; i < 3; ++i) {
    const char c = Line[i];
    if (c < '0' || c > '9') return 0;
    number = static_cast<uint16_t>(number * 10 + (c - '0'));
  }
  return number;
}

std::string THelpFile::Shown(int32_t Index) const {
  if (!Has(Index)) return {};
  const std::string& line = Lines[static_cast<size_t>(Index)];
  return line.size() > 4 ? line.substr(4) : std::string();
}

THelpFile::TRange THelpFile::Part(int32_t Index, int32_t NextCount) const {
  // With Starts 1, 0, 5 and NextCount 9, entry 0 covers [0, 4), entry 1 nothing and entry 2 [4,
  // 9).
  if (!Has(Index) || Starts[static_cast<size_t>(Index)] == 0) return {};
  const int32_t first = Starts[static_cast<size_t>(Index)] - 1;
  int32_t end = NextCount;
  // The next entry that names a start ends this one.
  for (int32_t next = Index + 1; next < Count(); ++next) {
    if (Starts[static_cast<size_t>(next)] != 0) {
      end = Starts[static_cast<size_t>(next)] - 1;
      break;
    }
  }
  end = std::min(end, NextCount);
  // Starts that run backwards or past NextCount end up here as an empty range.
  if (first >= end) return {};
  return {first, end};
}
