#pragma once
#include <array>
#include <cstdint>
#include <string>

// A copy of one prompt table record (237 bytes) and the fields the hint window reads.
class rPromptRecord {
 public:
  static constexpr size_t kSize = 237;

  // False for fewer than kSize bytes.
  bool Assign(const std::string& Bytes);

  uint16_t Level() const { return Word(0); }
  uint16_t Mission() const { return Word(2); }
  uint8_t Steps() const { return bytes_[4]; }
  std::string Title() const { return Short(5, 20); }
  std::string Text() const { return Short(26, 200); }
  uint16_t TargetMap() const { return Word(227); }
  int32_t TargetX() const { return static_cast<int32_t>(Long(229)); }
  int32_t TargetY() const { return static_cast<int32_t>(Long(233)); }

 private:
  uint16_t Word(size_t at) const { return static_cast<uint16_t>(bytes_[at] | bytes_[at + 1] << 8); }
  uint32_t Long(size_t at) const {
    return bytes_[at] | bytes_[at + 1] << 8 | bytes_[at + 2] << 16 |
           static_cast<uint32_t>(bytes_[at + 3]) << 24;
  }
  std::string Short(size_t at, size_t maxLength) const;

  std::array<uint8_t, kSize> bytes_{};
};
