/*
 * Converts between values and the byte strings of the wire, with numbers stored low byte first.
 * The Write methods return new bytes, the Read and At methods look without consuming, and the Pop
 * methods take their field off the front of the caller's string, so they must be called in wire
 * order. Short input is no error for the numbers: missing bytes count as 0. PopBytes is stricter
 * and reports failure.
 */
#include "net/PayloadCodec.h"

#include <algorithm>
#include <cstring>

#include "runtime/RunTime.h"

namespace {

template <typename T>
std::string WriteLittle(T value, size_t width) {
  std::string out(width, '\0');
  // Widening to 64 bits first keeps the shift defined for 8-byte widths, and the cast to char
  // keeps the low 8 bits: 0x1234 in two bytes becomes 34 12.
  for (size_t i = 0; i < width; ++i) out[i] = static_cast<char>(static_cast<uint64_t>(value) >> (8 * i));
  return out;
}

// Bytes beyond the end of the string count as 0.
uint64_t ReadLittle(std::string_view bytes, size_t width) {
  uint64_t value = 0;
  const size_t n = std::min(width, bytes.size());
  // The inner cast to uint8_t stops a byte of 0x80 or more from being sign-extended, which would
  // set all the higher bits of the value.
  for (size_t i = 0; i < n; ++i) value |= static_cast<uint64_t>(static_cast<uint8_t>(bytes[i])) << (8 * i);
  return value;
}

// A field cut short uses up whatever remains, so the string ends empty and later number pops give
// 0.
void Drop(std::string& rest, size_t count) {
  rest.erase(0, std::min(count, rest.size()));
}

}  // namespace

std::string TPayloadCodec::WriteBool(bool flag) {
  return std::string(1, flag ? '\1' : '\0');
}
std::string TPayloadCodec::WriteU16(uint32_t value) {
  return WriteLittle(value & 0xFFFF, 2);
}
std::string TPayloadCodec::WriteU32(uint32_t value) {
  return WriteLittle(value, 4);
}
std::string TPayloadCodec::WriteI32(int32_t value) {
  return WriteLittle(static_cast<uint32_t>(value), 4);
}
std::string TPayloadCodec::WriteI64(int64_t value) {
  return WriteLittle(static_cast<uint64_t>(value), 8);
}
std::string TPayloadCodec::WriteDouble(double value) {
  uint64_t bits;
  // Copies the bit pattern; a plain conversion would round the number to an integer.
  std::memcpy(&bits, &value, 8);
  return WriteLittle(bits, 8);
}

std::string TPayloadCodec::WriteBlock(const void* buffer, size_t count) {
  constexpr size_t kPiece = 200;
  std::string out;
  out.reserve(count);
  const auto* bytes = static_cast<const char*>(buffer);
  // The last piece may be shorter: 450 bytes go as 200, 200 and 50. The result equals one single
  // copy.
  for (size_t at = 0; at < count; at += kPiece) out.append(bytes + at, std::min(kPiece, count - at));
  return out;
}

std::string TPayloadCodec::WriteBytes(const void* buffer, size_t count) {
  return count == 0 ? std::string() : std::string(static_cast<const char*>(buffer), count);
}

std::string TPayloadCodec::WriteLenStr(std::string_view text, int width) {
  // Empty text writes nothing, not even a zero count, whereas WriteStr8 writes the count byte 0.
  // With a field behind it, PopLenStr would take that field's bytes as the count.
  if (text.empty()) return {};
  std::string out;
  switch (width) {
    case 1:
      text = FitCount8(text);
      out = WriteLittle(text.size(), 1);
      break;
    case 2:
      out = WriteU16(static_cast<uint32_t>(text.size()));
      break;
    case 4:
      out = WriteU32(static_cast<uint32_t>(text.size()));
      break;
    default:
      return {};
  }
  out.append(text);
  return out;
}

std::string_view TPayloadCodec::FitCount8(std::string_view text) {
  constexpr size_t kMax = 255;
  if (text.size() <= kMax) return text;
  size_t at = 0;
  while (at < text.size()) {
    // Steps by whole Big5 characters so the cut never splits a two-byte one: after 254 single
    // bytes a two-byte character would reach 256, so the text ends at 254.
    const size_t width = rtl::IsBig5Lead(static_cast<unsigned char>(text[at])) ? 2 : 1;
    if (at + width > kMax) break;
    at += width;
  }
  return text.substr(0, at);
}

std::string TPayloadCodec::WriteStr8(std::string_view text) {
  // The text is fitted before it is counted, so the count byte always matches the bytes behind it.
  text = FitCount8(text);
  std::string out(1, static_cast<char>(text.size()));
  out.append(text);
  return out;
}

bool TPayloadCodec::ReadBool(std::string_view bytes) {
  // Just the byte 1 is true; 2 or 255 reads as false.
  return !bytes.empty() && bytes[0] == 1;
}
uint16_t TPayloadCodec::ReadU16(std::string_view bytes) {
  return static_cast<uint16_t>(ReadLittle(bytes, 2));
}
uint32_t TPayloadCodec::ReadU32(std::string_view bytes) {
  return static_cast<uint32_t>(ReadLittle(bytes, 4));
}
int32_t TPayloadCodec::ReadI32(std::string_view bytes) {
  return static_cast<int32_t>(ReadU32(bytes));
}
int64_t TPayloadCodec::ReadI64(std::string_view bytes) {
  return static_cast<int64_t>(ReadLittle(bytes, 8));
}
double TPayloadCodec::ReadDouble(std::string_view bytes) {
  const uint64_t bits = ReadLittle(bytes, 8);
  double value;
  std::memcpy(&value, &bits, 8);
  return value;
}

double TPayloadCodec::ReadDate(std::string_view bytes) {
  return rtl::DateTimeFromBits(ReadLittle(bytes, 8));
}

// Copies all of bytes without knowing the size of the buffer, so the caller must provide at least
// bytes.size() bytes.
void TPayloadCodec::ReadBlock(std::string_view bytes, void* buffer) {
  constexpr size_t kPiece = 200;
  auto* out = static_cast<char*>(buffer);
  for (size_t at = 0; at < bytes.size(); at += kPiece) {
    const size_t n = std::min(kPiece, bytes.size() - at);
    std::memcpy(out + at, bytes.data() + at, n);
  }
}

uint8_t TPayloadCodec::ByteAt(std::string_view bytes, size_t offset) {
  return offset < bytes.size() ? static_cast<uint8_t>(bytes[offset]) : 0;
}
uint16_t TPayloadCodec::U16At(std::string_view bytes, size_t offset) {
  // The offset is tested first because substr throws beyond the end. An offset on the last byte
  // still reads, with the high byte as 0.
  return offset < bytes.size() ? ReadU16(bytes.substr(offset)) : 0;
}
int32_t TPayloadCodec::I32At(std::string_view bytes, size_t offset) {
  return offset < bytes.size() ? ReadI32(bytes.substr(offset)) : 0;
}
bool TPayloadCodec::BoolAt(std::string_view bytes, size_t offset) {
  return offset < bytes.size() && ReadBool(bytes.substr(offset));
}

bool TPayloadCodec::PopBool(std::string& rest) {
  const bool value = ReadBool(rest);
  Drop(rest, 1);
  return value;
}
uint8_t TPayloadCodec::PopU8(std::string& rest) {
  const uint8_t value = ByteAt(rest, 0);
  Drop(rest, 1);
  return value;
}
uint16_t TPayloadCodec::PopU16(std::string& rest) {
  const uint16_t value = ReadU16(rest);
  Drop(rest, 2);
  return value;
}
uint32_t TPayloadCodec::PopU32(std::string& rest) {
  const uint32_t value = ReadU32(rest);
  Drop(rest, 4);
  return value;
}
int32_t TPayloadCodec::PopI32(std::string& rest) {
  const int32_t value = ReadI32(rest);
  Drop(rest, 4);
  return value;
}
double TPayloadCodec::PopDouble(std::string& rest) {
  const double value = ReadDouble(rest);
  Drop(rest, 8);
  return value;
}

// Clears text first, so each early return leaves it empty, never with its old content.
void TPayloadCodec::PopLenStr(std::string& rest, int width, std::string& text) {
  text.clear();
  if (rest.empty()) return;
  size_t count = 0;
  switch (width) {
    case 1:
      count = PopU8(rest);
      break;
    case 2:
      count = PopU16(rest);
      break;
    case 4:
      count = PopU32(rest);
      break;
    default:
      // An unknown width consumes nothing from rest.
      return;
  }
  // The count is already gone at this point: with count 5 and 3 bytes left, text stays empty and
  // those 3 bytes remain in rest.
  if (rest.size() < count) return;
  text.assign(rest, 0, count);
  rest.erase(0, count);
}

bool TPayloadCodec::PopBytes(std::string& rest, size_t count, void* buffer) {
  // All or nothing: on failure neither rest nor the buffer is touched.
  if (rest.size() < count) return false;
  if (count > 0) std::memcpy(buffer, rest.data(), count);
  rest.erase(0, count);
  return true;
}
