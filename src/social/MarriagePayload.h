#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/RunTime.h"

// Reads a family-45 message from the sub-code byte on, field by field. A field that does not fit
// reads 0 (a name reads empty) and marks the reader short; the caller checks Short once and keeps
// what was read before.
class TMarriagePayload {
 public:
  explicit TMarriagePayload(std::string_view Payload, size_t At = 1) : b_(Payload), at_(At) {}

  bool Short() const { return short_; }
  size_t Position() const { return at_; }

  uint8_t U8() { return uint8_t(Read(1)); }
  uint16_t U16() { return uint16_t(Read(2)); }
  int32_t I32() { return int32_t(uint32_t(Read(4))); }
  uint32_t U32() { return uint32_t(Read(4)); }
  // A date-time; anything else reads as 0, no date.
  double Date() { return rtl::DateTimeFromBits(Read(8)); }
  // A length byte and that many bytes.
  std::string Name() {
    const uint8_t length = U8();
    if (short_ || b_.size() - at_ < length) {
      short_ = true;
      return {};
    }
    std::string out(b_.substr(at_, length));
    at_ += length;
    return out;
  }

 private:
  uint64_t Read(size_t Width) {
    if (short_ || at_ > b_.size() || b_.size() - at_ < Width) {
      short_ = true;
      return 0;
    }
    uint64_t v = 0;
    for (size_t i = 0; i < Width; ++i) v |= uint64_t(uint8_t(b_[at_ + i])) << (8 * i);
    at_ += Width;
    return v;
  }

  std::string_view b_;
  size_t at_ = 0;
  bool short_ = false;
};
