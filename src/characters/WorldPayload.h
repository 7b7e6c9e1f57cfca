#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "net/PayloadCodec.h"
#include "runtime/MemoLines.h"
#include "runtime/RunTime.h"

// Little-endian reads of a message at the offsets that count the family byte as byte 0, over a
// payload that may have left the family byte off. A read past the end fails the reader for good
// and gives 0; the caller checks Failed once.
class TWorldPayload {
 public:
  // FamilyIncluded: the bytes start with the family byte; else with the sub-code (byte 1).
  TWorldPayload(std::string_view Bytes, bool FamilyIncluded) : b_(Bytes), shift_(FamilyIncluded ? 0 : 1) {}
  bool Failed() const { return failed_; }
  // True, with one memo line naming the message, when a read ran past the end.
  bool Short(const char* What) const {
    if (failed_) Memo1.Add(std::string(What) + ": " + std::to_string(Size()) + " bytes, too short");
    return failed_;
  }
  // The message's length counted from the family byte.
  size_t Size() const { return b_.size() + shift_; }
  bool Has(size_t At, size_t Width) const {
    return At >= shift_ && At - shift_ <= b_.size() && Width <= b_.size() - (At - shift_);
  }
  uint8_t U8(size_t At) { return uint8_t(Read(At, 1)); }
  uint16_t U16(size_t At) { return uint16_t(Read(At, 2)); }
  int32_t I32(size_t At) { return int32_t(uint32_t(Read(At, 4))); }
  uint32_t U32(size_t At) { return uint32_t(Read(At, 4)); }
  uint64_t U64(size_t At) { return Read(At, 8); }
  // A Boolean byte: only 1 is true, so a 2 never counts as set.
  bool Bool(size_t At) {
    U8(At);
    return TPayloadCodec::ReadBool(From(At));
  }
  // A date-time; anything else reads as 0, no date.
  double Date(size_t At) { return rtl::DateTimeFromBits(Read(At, 8)); }
  // A length byte and that many bytes at At into Name; At moves past them. False when the message
  // ends first.
  bool ReadName(size_t& At, std::string& Name) {
    const uint8_t length = U8(At);
    if (failed_ || !Has(At + 1, length)) return false;
    Name = std::string(From(At + 1).substr(0, length));
    At += 1 + length;
    return true;
  }
  // The bytes from At to the end (empty past it).
  std::string_view From(size_t At) const {
    if (At < shift_ || At - shift_ >= b_.size()) return {};
    return b_.substr(At - shift_);
  }

 private:
  uint64_t Read(size_t At, size_t Width) {
    if (!Has(At, Width)) {
      failed_ = true;
      return 0;
    }
    uint64_t v = 0;
    for (size_t i = 0; i < Width; ++i) v |= uint64_t(uint8_t(b_[At - shift_ + i])) << (8 * i);
    return v;
  }

  std::string_view b_;
  size_t shift_ = 0;
  bool failed_ = false;
};
