/*
 * Copies a fixed-size record and reads length-prefixed strings from it.
 */
#include "widgets/PromptRecord.h"

#include <algorithm>
#include <cstring>

bool rPromptRecord::Assign(const std::string& Bytes) {
  if (Bytes.size() < kSize) return false;
  std::memcpy(bytes_.data(), Bytes.data(), kSize);
  return true;
}

std::string rPromptRecord::Short(size_t at, size_t maxLength) const {
  // The cap keeps a string inside its field: Text starts at 27 and ends by 226, just before the
  // map number.
  const size_t length = std::min<size_t>(bytes_[at], maxLength);
  return std::string(reinterpret_cast<const char*>(bytes_.data() + at + 1), length);
}
