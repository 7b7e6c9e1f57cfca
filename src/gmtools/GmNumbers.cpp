/*
 * Reads a typed number by trimming spaces, taking one sign and gathering digits in 64 bits before
 * the range check.
 */
#include "gmtools/GmNumbers.h"

std::optional<int32_t> TypedNumber(std::string_view Text) {
  while (!Text.empty() && Text.front() == ' ') Text.remove_prefix(1);
  while (!Text.empty() && Text.back() == ' ') Text.remove_suffix(1);
  bool negative = false;
  if (!Text.empty() && (Text.front() == '-' || Text.front() == '+')) {
    negative = Text.front() == '-';
    Text.remove_prefix(1);
  }
  // Ten digits cannot overflow 64 bits. Leading zeros count, so eleven zeros are refused.
  if (Text.empty() || Text.size() > 10) return std::nullopt;
  int64_t value = 0;
  for (const char c : Text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (negative) value = -value;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return int32_t(value);
}
