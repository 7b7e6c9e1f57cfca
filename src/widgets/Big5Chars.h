#pragma once
#include <cstdint>
#include <string_view>

// The character rule of typed text: scanning from the first byte, a byte of 0x80 or above begins
// a two-byte character whatever follows it. Pos counts bytes from 1; caret positions count the
// bytes before the caret.
namespace big5_chars {

inline uint8_t ByteAt(std::string_view Text, int32_t Pos) {
  return Pos >= 1 && Pos <= static_cast<int32_t>(Text.size()) ? static_cast<uint8_t>(Text[Pos - 1]) : 0;
}

// Byte Pos begins a character (true for texts under two bytes and positions outside the text).
inline bool IsCharStart(std::string_view Text, int32_t Pos) {
  const int32_t length = static_cast<int32_t>(Text.size());
  if (length < 2 || Pos <= 1 || Pos > length) return true;
  int32_t i = 1;
  while (i < Pos) i += ByteAt(Text, i) >= 0x80 ? 2 : 1;
  return i == Pos;
}

// A character ends at byte Pos.
inline bool CharEndsAt(std::string_view Text, int32_t Pos) {
  if (Pos < 1 || Pos > static_cast<int32_t>(Text.size())) return false;
  int32_t i = 1;
  for (;;) {
    const int32_t end = i + (ByteAt(Text, i) >= 0x80 ? 1 : 0);
    if (end >= Pos) return end == Pos;
    i = end + 1;
  }
}

// Size of the character before caret position Pos (0 at the start or outside the text).
inline int32_t PrevCharSize(std::string_view Text, int32_t Pos) {
  if (Pos <= 0 || Pos > static_cast<int32_t>(Text.size())) return 0;
  return IsCharStart(Text, Pos) ? 1 : 2;
}

// Size of the character after caret position Pos (0 at the end or outside the text).
inline int32_t NextCharSize(std::string_view Text, int32_t Pos) {
  if (Pos < 0 || Pos >= static_cast<int32_t>(Text.size())) return 0;
  return CharEndsAt(Text, Pos + 1) ? 1 : 2;
}

}  // namespace big5_chars
