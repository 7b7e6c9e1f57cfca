#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Little-endian reads of a family-39 payload counted from its sub-code (byte 0). A field that the
// payload does not hold reads as 0, and a text as far as the payload goes.
namespace army_payload {

inline uint8_t U8(std::string_view P, size_t At) {
  return At < P.size() ? uint8_t(P[At]) : 0;
}
inline uint32_t U32(std::string_view P, size_t At) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v |= uint32_t(U8(P, At + i)) << (8 * i);
  return v;
}
inline int32_t I32(std::string_view P, size_t At) {
  return int32_t(U32(P, At));
}
inline uint16_t U16(std::string_view P, size_t At) {
  return uint16_t(U8(P, At) | (U8(P, At + 1) << 8));
}
// N bytes from At, cut at the payload's end.
inline std::string Bytes(std::string_view P, size_t At, size_t N) {
  return At < P.size() ? std::string(P.substr(At, N)) : std::string();
}
inline std::string Rest(std::string_view P, size_t At) {
  return At < P.size() ? std::string(P.substr(At)) : std::string();
}

}  // namespace army_payload
