#include "tables/TabooTable.h"

#include <vector>

#include "runtime/RunTime.h"

uint16_t TTabooTable::FindTabooWord(std::string_view text) const {
  const std::string lower = rtl::AnsiLowerCase(text);
  // Where characters start, found once for the whole word list: a match must start on one, as
  // rtl::AnsiPos would find it, without walking the text again for every word.
  std::vector<uint8_t> starts(lower.size(), 0);
  for (size_t i = 0; i < lower.size();) {
    starts[i] = 1;
    i += rtl::IsBig5Lead(static_cast<unsigned char>(lower[i])) && i + 1 < lower.size() ? 2 : 1;
  }
  const std::string_view haystack(lower);
  for (uint32_t r = 1; r <= Count && r < Records.Capacity(); ++r) {
    const uint8_t length = Records.Byte(r, 0);
    if (length == 0 || length > 30) continue;
    const std::string_view word(reinterpret_cast<const char*>(Records.Record(r) + 1), length);
    for (size_t at = haystack.find(word); at != std::string_view::npos; at = haystack.find(word, at + 1)) {
      if (starts[at] != 0) return static_cast<uint16_t>(r);
    }
  }
  return 0;
}
