#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Field codecs of the game protocol: little-endian writers that return byte strings to concatenate,
// peek readers that read from the start of a string, and consuming readers that walk a payload field
// by field. Bytes missing at the end of a string read as 0, so a short payload never reads past its end.
class TPayloadCodec {
 public:
  static std::string WriteBool(bool flag);
  static std::string WriteU16(uint32_t value);  // only the low 16 bits are sent
  static std::string WriteU32(uint32_t value);
  static std::string WriteI32(int32_t value);
  static std::string WriteI64(int64_t value);
  static std::string WriteDouble(double value);
  // Copies count bytes in pieces of at most 200; the result is the plain concatenation.
  static std::string WriteBlock(const void* buffer, size_t count);
  static std::string WriteBytes(const void* buffer, size_t count);
  // A count of width 1, 2 or 4 and the text; an empty text or any other width gives nothing at all.
  static std::string WriteLenStr(std::string_view text, int width);
  // The str8 field of the message layouts: a count byte even for an empty text. A text over 255 bytes
  // is cut to fit (see FitCount8), so the count always matches the bytes that follow.
  static std::string WriteStr8(std::string_view text);
  // The longest start of text of at most 255 bytes that ends on a Big5 character boundary.
  static std::string_view FitCount8(std::string_view text);

  // True only when the first byte is 1; any other value, or no byte, is false.
  static bool ReadBool(std::string_view bytes);
  static uint16_t ReadU16(std::string_view bytes);
  static uint32_t ReadU32(std::string_view bytes);
  static int32_t ReadI32(std::string_view bytes);
  static int64_t ReadI64(std::string_view bytes);
  static double ReadDouble(std::string_view bytes);
  // A date-time; anything else (and a missing field) reads as 0, no date.
  static double ReadDate(std::string_view bytes);
  // Copies every byte of bytes into buffer, which must have room for all of them.
  static void ReadBlock(std::string_view bytes, void* buffer);

  // Readers at an offset from the start of a payload; a field past the end reads as 0.
  static uint8_t ByteAt(std::string_view bytes, size_t offset);
  static uint16_t U16At(std::string_view bytes, size_t offset);
  static int32_t I32At(std::string_view bytes, size_t offset);
  static bool BoolAt(std::string_view bytes, size_t offset);

  static bool PopBool(std::string& rest);
  static uint8_t PopU8(std::string& rest);
  static uint16_t PopU16(std::string& rest);
  static uint32_t PopU32(std::string& rest);
  static int32_t PopI32(std::string& rest);
  static double PopDouble(std::string& rest);
  // Empties text, then takes a count of width 1, 2 or 4 and that many bytes. When fewer bytes remain
  // the count stays consumed, the text stays empty and the rest is left as it is.
  static void PopLenStr(std::string& rest, int width, std::string& text);
  // False and nothing consumed when rest is shorter than count.
  static bool PopBytes(std::string& rest, size_t count, void* buffer);
};
