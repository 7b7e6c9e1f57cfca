#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "characters/WorldPayload.h"
#include "items/FightSoul.h"

// Reads the fields of a fight-soul message in order over the shared payload reader: a field past
// the end reads as 0, and a soul record that does not fit whole is not read.
class TSoulFields {
 public:
  explicit TSoulFields(std::string_view Fields) : p_(Fields, true), size_(Fields.size()) {}

  uint8_t U8() { return uint8_t(Take(1)); }
  uint16_t U16() { return uint16_t(Take(2)); }
  uint32_t U32() { return Take(4); }
  size_t Left() const { return at_ < size_ ? size_ - at_ : 0; }
  // False (and the rest is used up) when fewer than 22 bytes remain.
  bool Record(TFightSoulRecord& Out) {
    if (Left() < TFightSoulRecord::kSize) {
      at_ = size_;
      return false;
    }
    Out = TFightSoulRecord::Read(p_.From(at_).substr(0, TFightSoulRecord::kSize));
    at_ += TFightSoulRecord::kSize;
    return true;
  }

 private:
  // A field that does not fit reads 0, and so does every field after it.
  uint32_t Take(size_t Width) {
    if (Left() < Width) {
      at_ = size_;
      return 0;
    }
    const uint32_t v = Width == 1 ? p_.U8(at_) : Width == 2 ? p_.U16(at_) : p_.U32(at_);
    at_ += Width;
    return v;
  }

  TWorldPayload p_;
  size_t size_ = 0;
  size_t at_ = 0;
};
