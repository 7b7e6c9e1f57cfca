#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The little-endian fields of a plain record file whose texts are a 16-bit length and that many
// bytes of UTF-8 (given back in Big5). A read past the end fails for good and gives 0.
class TTextRecordReader {
 public:
  explicit TTextRecordReader(std::string_view Bytes) : bytes_(Bytes) {}
  bool Ok() const { return ok_; }
  uint32_t Uint(size_t Width);
  uint8_t U8() { return uint8_t(Uint(1)); }
  uint16_t U16() { return uint16_t(Uint(2)); }
  int32_t I32() { return int32_t(Uint(4)); }
  std::string Text();
  void Skip(size_t N);
  // The leading record count; a negative one counts as none.
  int32_t Count();

 private:
  std::string_view bytes_;
  size_t at_ = 0;
  bool ok_ = true;
};
