#include "net/FConnect.h"

#include <cstring>

std::unique_ptr<TFConnect> FConnect;

void TFConnect::SedMsg(uint8_t, uint8_t) {}

void TFConnect::RevMsg(uint8_t, const std::string&) {}

std::string TFConnect::WriteU16(uint16_t value) {
  return std::string{static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

uint16_t TFConnect::ReadU16(const std::string& bytes) {
  if (bytes.size() < 2) return 0;
  return static_cast<uint16_t>(static_cast<uint8_t>(bytes[0]) | static_cast<uint8_t>(bytes[1]) << 8);
}

int32_t TFConnect::ReadI32(const std::string& bytes) {
  if (bytes.size() < 4) return 0;
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(bytes[i]);
  return static_cast<int32_t>(v);
}

double TFConnect::ReadDouble(const std::string& bytes) {
  if (bytes.size() < 8) return 0;
  double v;
  std::memcpy(&v, bytes.data(), 8);
  return v;
}
