/*
 * Copies whole characters, one or two bytes wide, until the next would pass the limit or lacks its
 * trail byte.
 */
#include "runtime/ShortString.h"

std::string CutShortString(std::string_view Text, size_t MaxBytes) {
  std::string out;
  for (size_t i = 0; i < Text.size();) {
    const auto b = static_cast<unsigned char>(Text[i]);
    const size_t width = b >= 0x81 && b <= 0xFE ? 2 : 1;
    if (out.size() + width > MaxBytes || i + width > Text.size()) break;
    out.append(Text.substr(i, width));
    i += width;
  }
  return out;
}
