/*
 * Covers founding an army, supporting one, its charter and the salary window. ArmyFoundCommand
 * yields data followed by the message that opens the matching window; ArmyFoundAnswer then replies
 * to what the player submits there. Nothing is stored, so the new army exists only in the reply
 * that announces it, and later requests are answered without reference to it.
 */
#include "ArmyFoundSteps.h"

#include <chrono>

#include "GameServer.h"
#include "net/PayloadCodec.h"
#include "runtime/Big5Text.h"

namespace testserver {

namespace {

using C = TPayloadCodec;

std::string Head(uint8_t family, uint8_t sub) {
  return std::string{char(family), char(sub)};
}

// Days since 30 December 1899 with the time of day as the fraction, in UTC.
double Now() {
  return 25569.0 +
         std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count() / 86400.0;
}

// The field order and widths are those of the member entries ArmyRecord writes in ArmySteps.cpp,
// as both go into a 39/2 message; change them together.
std::string Member(int32_t Id, const std::string& Name, uint8_t Duty, int32_t Contribution) {
  return C::WriteI32(Id) + C::WriteStr8(Name) + char(1) + C::WriteU16(30) + char(1) + char(1) + char(1) +
         C::WriteI32(0) + C::WriteI32(0) + char(Duty) + C::WriteI32(Contribution) + char(1) + C::WriteU16(1) +
         C::WriteDouble(Now());
}

// The new army: the walker leads it, P2003 came along as its vice-leader; no charter yet.
std::string NewArmy(const std::string& Name, int32_t OwnId) {
  // The char(2) before the members is their count and must match the entries appended.
  return Head(39, 2) + C::WriteStr8(Name) + C::WriteStr8("") + C::WriteDouble(Now()) + char(1) + char(0) +
         C::WriteDouble(0) + char(2) + Member(OwnId, "Walker", 1, 21000) + Member(2003, "P2003", 2, 8000);
}

std::string Candidates() {
  static const char* const kArmies[] = {"青龍軍", "白虎營", "朱雀團", "玄武盟", "麒麟會", "飛鷹軍",
                                        "猛虎隊", "蒼狼團", "赤焰軍", "銀月盟", "金鳳營", "黑龍會"};
  // The count byte, the loop limit and the name table must all stay at twelve.
  std::string p = Head(39, 65) + char(12);
  for (int k = 0; k < 12; ++k)
    p += C::WriteI32(3001 + k) + C::WriteStr8("P" + std::to_string(3001 + k)) + C::WriteStr8(B5(kArmies[k])) +
         char(k % 5 + 1);
  return p;
}

}  // namespace

bool ArmyFoundCommand(const std::string& Line, std::vector<std::string>& Messages) {
  if (Line == "found") {
    // The money goes first, so that the purse is filled when the founding window opens.
    Messages = {Head(26, 4) + C::WriteI32(kFoundingMoney) + C::WriteI32(0), Head(39, 66)};
  } else if (Line == "respond") {
    Messages = {Candidates(), Head(39, 67)};
  } else if (Line == "salary") {
    Messages = {Head(39, 68) + char(5) + char(3), Head(39, 78)};
  } else {
    return false;
  }
  return true;
}

std::vector<std::string> ArmyFoundAnswer(const std::string& Payload, int32_t OwnId) {
  if (Payload.size() < 2 || uint8_t(Payload[0]) != 39) return {};
  switch (uint8_t(Payload[1])) {
    case 1:
      // The name starts at byte 3, so four bytes are the least that leave a name of one byte.
      if (Payload.size() < 4) return {};
      return {Head(39, 1) + char(0), NewArmy(Payload.substr(3), OwnId)};
    case 56:
      return {Head(39, 64) + char(2)};
    case 9:
      // Everything after the header is returned byte for byte, so the charter's text needs no
      // decoding here.
      return {Head(39, 11) + Payload.substr(2)};
    case 71:
      return {Head(39, 63) + char(10) + C::WriteI32(OwnId) + C::WriteDouble(Now())};
    default:
      return {};
  }
}

void AddArmyFoundSteps(GameServer& Server, int32_t OwnId) {
  // These are the four sub codes ArmyFoundAnswer knows; a new case there needs its number here
  // too.
  for (uint8_t sub : {1, 9, 56, 71})
    Server.On(39, sub, [OwnId](GameServer& s, const std::string& payload) {
      for (const std::string& m : ArmyFoundAnswer(payload, OwnId)) s.Send(m);
    });
}

}  // namespace testserver
