/*
 * Reads fields from a byte view through one position that moves only when the whole field fits;
 * the first shortfall clears ok_, after which reads return zero or empty text and the position
 * stays put.
 */
#include "tables/TextRecordReader.h"

#include "runtime/Big5Text.h"

uint32_t TTextRecordReader::Uint(size_t Width) {
  if (!ok_ || bytes_.size() - at_ < Width) {
    ok_ = false;
    return 0;
  }
  uint32_t v = 0;
  for (size_t i = 0; i < Width; ++i) v |= uint32_t(uint8_t(bytes_[at_ + i])) << (8 * i);
  at_ += Width;
  return v;
}

std::string TTextRecordReader::Text() {
  const uint16_t n = U16();
  if (!ok_ || bytes_.size() - at_ < n) {
    ok_ = false;
    return {};
  }
  const std::string_view utf8 = bytes_.substr(at_, n);
  at_ += n;
  return Utf8ToBig5(utf8);
}

void TTextRecordReader::Skip(size_t N) {
  if (!ok_ || bytes_.size() - at_ < N) {
    ok_ = false;
    return;
  }
  at_ += N;
}

int32_t TTextRecordReader::Count() {
  const int32_t n = I32();
  return n < 0 ? 0 : n;
}
