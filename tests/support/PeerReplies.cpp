/*
 * Builds the server's messages as plain payloads: one or two leading bytes name the message, and
 * the fields follow in wire order. Framing and scrambling are not done here, so the results suit
 * GameServerPeer::SendFrame. Which fields are present can depend on the code or sub number, as in
 * the attribute messages.
 */
#include "support/PeerReplies.h"

#include "net/PayloadCodec.h"

namespace testsupport {

using C = TPayloadCodec;

namespace {

std::string Head(uint8_t family, uint8_t sub) {
  return std::string{static_cast<char>(family), static_cast<char>(sub)};
}

std::string Value(uint8_t code, int64_t value) {
  // Code 36 alone travels as 64 bits; other values are narrowed to 32.
  return code == 36 ? C::WriteI64(value) : C::WriteI32(static_cast<int32_t>(value));
}

}  // namespace

std::string DisconnectReason(uint8_t code, int count) {
  std::string m{0, static_cast<char>(code)};
  // A negative count leaves the byte out, so the message is two bytes long instead of three.
  if (count >= 0) m += static_cast<char>(count);
  return m;
}

std::string LoginReply(uint8_t sub) {
  return Head(1, sub);
}

std::string LoginReply(uint8_t sub, uint8_t byte) {
  return Head(1, sub) + static_cast<char>(byte);
}

std::string PlayerLeft(int32_t id) {
  // The same 1/1 head opens the client's login request in the other direction; here only an id
  // follows.
  return Head(1, 1) + C::WriteI32(id);
}

std::string AccountLocked(int32_t ms) {
  return Head(1, 8) + C::WriteI32(ms);
}

std::string LoginAccepted(int32_t id, const std::string& account) {
  return Head(1, 10) + C::WriteI32(id) + C::WriteStr8(account);
}

std::string WalkOrder(int32_t id, uint8_t moveKind, uint16_t x, uint16_t y) {
  return Head(6, 1) + C::WriteI32(id) + static_cast<char>(moveKind) + C::WriteU16(x) + C::WriteU16(y);
}

std::string FigurePosition(int32_t id, uint16_t scene, uint16_t x, uint16_t y) {
  // This message has a single leading byte and no sub number.
  return std::string(1, 7) + C::WriteI32(id) + C::WriteU16(scene) + C::WriteU16(x) + C::WriteU16(y);
}

std::string LocalAttr(uint8_t code, uint8_t sign, int64_t value, int32_t index, int32_t a, int32_t b) {
  std::string m = Head(8, 1) + static_cast<char>(code) + static_cast<char>(sign) + Value(code, value) +
                  C::WriteI32(index);
  // The two extra fields exist only for code 110 and are otherwise ignored. An ordinary code makes
  // 12 bytes, code 36 makes 16 and code 110 makes 20.
  if (code == 110) m += C::WriteI32(a) + C::WriteI32(b);
  return m;
}

std::string GeneralAttr(uint8_t kind, uint16_t general, uint8_t code, uint8_t sign, int64_t value,
                        int32_t index, int32_t a, int32_t b) {
  std::string m = Head(8, 2) + static_cast<char>(kind) + C::WriteU16(general) + static_cast<char>(code) +
                  static_cast<char>(sign) + Value(code, value) + C::WriteI32(index);
  if (code == 110) m += C::WriteI32(a) + C::WriteI32(b);
  return m;
}

std::string FigureAttr(uint8_t sub, int32_t id, uint8_t code, uint8_t sign, int64_t value, int32_t index) {
  std::string m = Head(8, sub) + C::WriteI32(id) + static_cast<char>(code) + static_cast<char>(sign);
  // Unlike Value, code 36 is wide only under sub 3; under other subs it is cut to 32 bits.
  m += sub == 3 && code == 36 ? C::WriteI64(value) : C::WriteI32(static_cast<int32_t>(value));
  // Only sub 7 carries the index; for the rest the argument has no effect.
  if (sub == 7) m += C::WriteI32(index);
  return m;
}

std::string NpcMove(uint8_t sub, uint16_t index, uint16_t a, uint16_t b) {
  return Head(22, sub) + C::WriteU16(index) + C::WriteU16(a) + C::WriteU16(b);
}

std::string NpcState(uint8_t sub, uint16_t index, uint8_t state) {
  return Head(22, sub) + C::WriteU16(index) + static_cast<char>(state);
}

}  // namespace testsupport
