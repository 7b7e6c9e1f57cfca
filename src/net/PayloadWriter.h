#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "net/PayloadCodec.h"

// Appends the fields of one outgoing payload in order, starting with its first two bytes.
class TPayloadWriter {
 public:
  TPayloadWriter(uint8_t family, uint8_t second)
      : bytes_{static_cast<char>(family), static_cast<char>(second)} {}

  TPayloadWriter& B(uint8_t value) {
    bytes_.push_back(static_cast<char>(value));
    return *this;
  }
  TPayloadWriter& Bool(bool flag) { return Add(TPayloadCodec::WriteBool(flag)); }
  TPayloadWriter& W(uint32_t value) { return Add(TPayloadCodec::WriteU16(value)); }
  TPayloadWriter& U(uint32_t value) { return Add(TPayloadCodec::WriteU32(value)); }
  TPayloadWriter& I(int32_t value) { return Add(TPayloadCodec::WriteI32(value)); }
  TPayloadWriter& D(double value) { return Add(TPayloadCodec::WriteDouble(value)); }
  // Written in place, so a password leaves no stray copy behind.
  TPayloadWriter& S8(std::string_view text) {
    text = TPayloadCodec::FitCount8(text);
    B(static_cast<uint8_t>(text.size()));
    return Add(text);
  }
  // str16: the count even for an empty text.
  TPayloadWriter& S16(std::string_view text) {
    W(static_cast<uint32_t>(text.size()));
    return Add(text);
  }
  // A u32 count even for an empty text.
  TPayloadWriter& S32(std::string_view text) {
    U(static_cast<uint32_t>(text.size()));
    return Add(text);
  }
  // Tail texts, prepared argument strings and fixed blocks: the bytes as they are.
  TPayloadWriter& Add(std::string_view bytes) {
    bytes_.append(bytes);
    return *this;
  }

  // Room for the whole payload up front, so growing never leaves an old copy of a secret behind.
  TPayloadWriter& Reserve(size_t bytes) {
    bytes_.reserve(bytes);
    return *this;
  }

  std::string Take() { return std::move(bytes_); }

 private:
  std::string bytes_;
};
