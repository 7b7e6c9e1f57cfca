#include "tables/TabooTable.h"

#include "runtime/RunTime.h"

uint16_t TTabooTable::FindTabooWord(std::string_view text) const {
  const std::string lower = rtl::AnsiLowerCase(text);
  for (uint32_t r = 1; r <= Count && r < Records.Capacity(); ++r) {
    const uint8_t length = Records.Byte(r, 0);
    if (length == 0 || length > 30) continue;
    const std::string_view word(reinterpret_cast<const char*>(Records.Record(r) + 1), length);
    if (rtl::AnsiPos(word, lower) > 0) return static_cast<uint16_t>(r);
  }
  return 0;
}
