#pragma once
#include <cstdint>
#include <memory>
#include <string>

// The game-server protocol object: builds outgoing messages from global state and dispatches
// incoming ones by family and sub-code.
class TFConnect {
 public:
  // Builds one payload (family, sub-code, fields) and queues it for sending.
  void SedMsg(uint8_t family, uint8_t subCode);
  // Dispatches one received message; payload is what follows the family byte.
  void RevMsg(uint8_t family, const std::string& payload);

  static std::string WriteU16(uint16_t value);
  static uint16_t ReadU16(const std::string& bytes);
  static int32_t ReadI32(const std::string& bytes);
  static double ReadDouble(const std::string& bytes);
};

extern std::unique_ptr<TFConnect> FConnect;
