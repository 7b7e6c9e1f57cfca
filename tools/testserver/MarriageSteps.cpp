/*
 * Builds the messages with which the test server plays a marriage, most of them of family 45, and
 * answers the client's requests of that family. MarriageCommand turns a typed command into
 * messages for its caller, while AddMarriageSteps registers MarriageEcho for the requests. Both
 * sides share Balance: "gift" sets it back to the full sum and a withdrawal lowers it.
 */
#include "MarriageSteps.h"

#include "GameServer.h"
#include "net/PayloadCodec.h"

namespace testserver {

namespace {

using C = TPayloadCodec;

// Dates count days from 1899-12-30, and the fraction is the time of day: kHallDay + 0.625 is
// 15:00, since 0.625 * 24 = 15.
constexpr double kWeddingDay = 46162.0;  // 2026-05-20
constexpr double kHallDay = 46380.0;     // 2026-12-24

std::string Head(uint8_t Sub) {
  return std::string{char(45), char(Sub)};
}

std::string Result(uint8_t Code) {
  return Head(2) + char(Code);
}

std::string PartnerRecord() {
  return Head(7) + C::WriteU16(1) + C::WriteI32(kPartnerId) + C::WriteStr8("P2009") + C::WriteU16(32) +
         char(3) + char(14) + char(9) + char(2) + C::WriteI32(101202303) + C::WriteI32(404505606);
}

int32_t Balance = kGiftBalance;

}  // namespace

bool MarriageCommand(const std::string& Line, std::vector<std::string>& Messages) {
  // Cleared first, so an unknown command returns false with an empty list.
  Messages.clear();
  if (Line == "couple") {
    Messages.push_back(std::string{char(26), char(4)} + C::WriteI32(150000) + C::WriteI32(0));
    Messages.push_back(Head(10) + char(2) + char(120) + char(11) + char(7) + C::WriteDouble(kWeddingDay));
    Messages.push_back(Head(9) + C::WriteU16(1));
  } else if (Line == "wedding") {
    // Each slot's booking count stands before its time: 4 belongs to 12:00, 5 to 15:00 and 0 to
    // 18:00.
    Messages.push_back(Head(1) + char(1) + char(4) + C::WriteDouble(kHallDay + 0.5) + char(5) +
                       C::WriteDouble(kHallDay + 0.625) + char(0) + C::WriteDouble(kHallDay + 0.75));
  } else if (Line == "venues") {
    Messages.push_back(Head(3) + char(2) + C::WriteStr8("P2005") + C::WriteStr8("P2006") + char(0) +
                       C::WriteStr8("P2007") + C::WriteStr8("P2008") + char(1));
  } else if (Line == "gift") {
    Balance = kGiftBalance;
    Messages.push_back(Head(11) + C::WriteI32(Balance));
  } else if (Line == "invitation") {
    Messages.push_back(Head(6) + C::WriteDouble(kHallDay + 0.75) + C::WriteStr8("P2009"));
  } else {
    return false;
  }
  return true;
}

std::vector<std::string> MarriageEcho(const std::string& Payload) {
  if (Payload.size() < 2 || uint8_t(Payload[0]) != 45) return {};
  switch (uint8_t(Payload[1])) {
    case 2:
      return {Result(1)};
    case 3:
      return {Result(3)};
    case 5:
      return {Result(5)};
    case 7:
      // The amount follows the two head bytes. After "gift", a withdrawal of 20000 leaves 30000,
      // and the next one counts on from there.
      Balance -= C::ReadI32(Payload.substr(2));
      return {Head(12) + C::WriteU32(uint32_t(Balance))};
    case 8:
      return {PartnerRecord()};
    default:
      return {};
  }
}

void AddMarriageSteps(GameServer& Server, std::function<void(const std::string&)> Log) {
  // MarriageEcho reads the sub number from the payload again, so a number missing here never
  // reaches its case there.
  for (uint8_t sub : {2, 3, 5, 7, 8})
    Server.On(45, sub, [](GameServer& s, const std::string& payload) {
      for (const std::string& m : MarriageEcho(payload)) s.Send(m);
    });
  Server.On(25, 31, [Log](GameServer&, const std::string& payload) {
    if (Log) Log("gift recipient " + std::to_string(C::ReadI32(payload.substr(2))));
  });
}

}  // namespace testserver
