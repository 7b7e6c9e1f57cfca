#pragma once
// Builds a little-endian payload by hand, field by field, as a server would send it.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace testsupport {

struct Bytes {
  std::string b;
  Bytes& U8(int v) {
    b += char(uint8_t(v));
    return *this;
  }
  Bytes& U16(int v) { return U8(v).U8(v >> 8); }
  Bytes& U32(uint32_t v) { return U16(int(v & 0xFFFF)).U16(int(v >> 16)); }
  Bytes& I32(int32_t v) { return U32(uint32_t(v)); }
  Bytes& Zeros(size_t n) {
    b.append(n, '\0');
    return *this;
  }
  Bytes& F64(double d) {
    char raw[8];
    std::memcpy(raw, &d, 8);
    b.append(raw, 8);
    return *this;
  }
  Bytes& Text(const std::string& s) {
    b += s;
    return *this;
  }
};

}  // namespace testsupport
