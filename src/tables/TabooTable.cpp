/*
 * Finds which forbidden word occurs in a text and returns the lowest record number that matches,
 * or 0 for none. IndexWords groups the records by first byte and sorts them by second byte, so
 * that a search compares just the few words that could begin at a position. FindTabooWord rebuilds
 * this index when the load counter has changed since it was made.
 */
#include "tables/TabooTable.h"

#include <algorithm>
#include <vector>

#include "runtime/RunTime.h"

void TTabooTable::IndexWords() const {
  indexedLoad_ = Loads();
  starts_.clear();
  std::array<std::vector<Start>, 256> groups;
  // The index holds record numbers in 16 bits, hence the UINT16_MAX bound.
  for (uint32_t r = 1; r <= Count && r < Records.Capacity() && r <= UINT16_MAX; ++r) {
    const uint8_t length = Records.Byte(r, 0);
    if (length == 0 || length > 30) continue;
    // 0x100 is above any byte value, so one-byte words get a key that no real second byte can
    // equal.
    const uint16_t second = length == 1 ? 0x100 : Records.Byte(r, 2);
    groups[Records.Byte(r, 1)].push_back({second, static_cast<uint16_t>(r)});
  }
  for (size_t first = 0; first < 256; ++first) {
    byFirst_[first] = static_cast<uint32_t>(starts_.size());
    auto& group = groups[first];
    // Must be stable: records with equal keys stay in ascending order, which the early return in
    // tryGroup relies on.
    std::stable_sort(group.begin(), group.end(),
                     [](const Start& a, const Start& b) { return a.second < b.second; });
    starts_.insert(starts_.end(), group.begin(), group.end());
  }
  // The closing entry lets first + 1 serve as the end of the group for byte 255 too.
  byFirst_[256] = static_cast<uint32_t>(starts_.size());
}

uint16_t TTabooTable::FindTabooWord(std::string_view text) const {
  if (indexedLoad_ != Loads()) IndexWords();
  const std::string lower = rtl::AnsiLowerCase(text);
  uint16_t best = 0;
  // A match must start where a character starts, as rtl::AnsiPos would find it.
  for (size_t at = 0; at < lower.size();) {
    const auto first = static_cast<unsigned char>(lower[at]);
    const auto begin = starts_.begin() + byFirst_[first], end = starts_.begin() + byFirst_[first + 1];
    const auto tryGroup = [&](uint16_t second) {
      const auto by = [](const Start& s, uint16_t v) { return s.second < v; };
      for (auto it = std::lower_bound(begin, end, second, by); it != end && it->second == second; ++it) {
        if (best != 0 && it->record >= best) return;  // record numbers ascend within a group
        const uint8_t length = Records.Byte(it->record, 0);
        if (length == 0 || length > 30) continue;
        // Near the end of the text compare sees fewer than length characters, so a word that would
        // run past it does not match.
        if (lower.compare(at, length, reinterpret_cast<const char*>(Records.Record(it->record) + 1),
                          length) == 0) {
          best = it->record;
          return;
        }
      }
    };
    if (begin != end) {
      tryGroup(0x100);
      if (at + 1 < lower.size()) tryGroup(static_cast<unsigned char>(lower[at + 1]));
    }
    // Steps over both bytes of a Big5 character, whose second byte may equal an ASCII letter.
    at += rtl::IsBig5Lead(first) && at + 1 < lower.size() ? 2 : 1;
  }
  return best;
}
