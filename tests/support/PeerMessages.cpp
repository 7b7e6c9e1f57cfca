/*
 * Reads client messages by taking fields off the front of a by-value payload, and builds server
 * messages by joining encoded fields in wire order.
 */
#include "support/PeerMessages.h"

#include "net/PayloadCodec.h"
#include "net/ProtocolKeys.h"

namespace testsupport {

using C = TPayloadCodec;

LoginRequest ReadLogin(std::string payload) {
  LoginRequest login;
  // Any other opening pair returns the default login, with valid still false.
  if (C::PopU8(payload) != 1 || C::PopU8(payload) != 1) return login;
  C::PopLenStr(payload, 1, login.account);
  login.tag = payload.substr(0, 2);
  payload.erase(0, 2);
  login.version = static_cast<uint16_t>(C::PopU16(payload) ^ protocol_keys::kVersionMask);
  C::PopLenStr(payload, 1, login.password);
  for (char& c : login.password) c = static_cast<char>(c ^ protocol_keys::kPasswordKey);
  login.itemCheck = C::PopI32(payload);
  // Leftover bytes mean a different layout, so the payload must be used up exactly.
  login.valid = payload.empty();
  return login;
}

int ReadQuizAnswer(std::string payload) {
  // The size is tested before anything is popped; the fourth byte is required but not read.
  if (payload.size() != 4 || C::PopU8(payload) != 16 || C::PopU8(payload) != 1) return -1;
  return C::PopU8(payload);
}

std::string ServerChosenReply(uint8_t server, uint8_t kind) {
  return std::string{1, 9, static_cast<char>(server), static_cast<char>(kind)};
}

std::string SceneChange(int32_t playerId, uint16_t scene, uint16_t x, uint16_t y, uint16_t entry,
                        uint16_t sceneSet, uint16_t panelValue) {
  // Parentheses give one byte of value 12; braces would give two bytes, 1 and 12.
  return std::string(1, 12) + C::WriteI32(playerId) + C::WriteU16(scene) + C::WriteU16(x) + C::WriteU16(y) +
         C::WriteU16(entry) + C::WriteU16(sceneSet) + C::WriteU16(panelValue);
}

std::string MoneyCarried(int32_t amount) {
  return std::string{26, 1} + C::WriteI32(amount);
}

}  // namespace testsupport
