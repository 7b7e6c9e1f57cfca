#pragma once
#include <cstdint>
#include <string>

// The server's disconnect reasons, login replies and figure messages, each a whole message with
// its family byte, for the test server peer to send (GameServerPeer::SendFrame) or a test to queue.
namespace testsupport {

// 0: the reason code, and the count byte that only code 98 reads (none when count < 0).
std::string DisconnectReason(uint8_t code, int count = -1);
// 1/sub with one byte after the sub-code: refusals 1/5 to 1/7 (no byte), 1/2, 1/13, 1/14.
std::string LoginReply(uint8_t sub);
std::string LoginReply(uint8_t sub, uint8_t byte);
std::string PlayerLeft(int32_t id);                                              // 1/1
std::string AccountLocked(int32_t ms);                                           // 1/8
std::string LoginAccepted(int32_t id, const std::string& account);               // 1/10
std::string WalkOrder(int32_t id, uint8_t moveKind, uint16_t x, uint16_t y);     // 6/1
std::string FigurePosition(int32_t id, uint16_t scene, uint16_t x, uint16_t y);  // 7
// 8/1 and 8/2: the value is 8 bytes for code 36, else 4; index after it; code 110 adds its fields.
std::string LocalAttr(uint8_t code, uint8_t sign, int64_t value, int32_t index, int32_t a = 0, int32_t b = 0);
std::string GeneralAttr(uint8_t kind, uint16_t general, uint8_t code, uint8_t sign, int64_t value,
                        int32_t index, int32_t a = 0, int32_t b = 0);
// 8/3, 8/7, 8/8: id, code, sign, value (8 bytes for code 36 in 8/3), then 8/7's index.
std::string FigureAttr(uint8_t sub, int32_t id, uint8_t code, uint8_t sign, int64_t value, int32_t index = 0);
// 22/sub: NPC index, then two 16-bit values (positions, seconds) or one byte (states, flags).
std::string NpcMove(uint8_t sub, uint16_t index, uint16_t a, uint16_t b = 0);
std::string NpcState(uint8_t sub, uint16_t index, uint8_t state);

}  // namespace testsupport
