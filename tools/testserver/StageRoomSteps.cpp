#include "StageRoomSteps.h"

#include "GameServer.h"
#include "WorldSteps.h"
#include "net/PayloadCodec.h"

namespace testserver {
namespace {

using C = TPayloadCodec;

constexpr uint32_t kRoom = 77;
constexpr uint16_t kAct = 1, kStage = 101;

std::string Msg(uint8_t Sub, const std::string& Payload = {}) {
  return std::string{char(98), char(Sub)} + Payload;
}

std::string ListEntry(uint32_t Room, int32_t Leader, uint8_t Members, uint8_t Lock, double Created) {
  return C::WriteU32(Room) + C::WriteI32(Leader) + char(Members) + char(Lock) + C::WriteDouble(Created);
}

}  // namespace

std::vector<std::string> StageRoomAnswer(const std::string& Request, int32_t PlayerId) {
  if (Request.size() < 2 || uint8_t(Request[0]) != 98) return {};
  const std::string p = Request.substr(2);
  switch (uint8_t(Request[1])) {
    case 2: {
      const std::string room = C::WriteU32(kRoom) + C::WriteI32(PlayerId) + C::WriteU16(6) + "Room77" +
                               C::WriteU16(kAct) + C::WriteU16(kStage) + C::WriteU16(0) +
                               C::WriteDouble(46000.5);
      const std::string member = std::string(1, '\x01') + C::WriteI32(PlayerId) + C::WriteU16(120) + char(2) +
                                 C::WriteU16(0) + C::WriteU16(18);
      return {Msg(24, room), Msg(21, std::string(1, '\x01') + member), Msg(2, "\x01")};
    }
    case 3: {
      const bool locked = p.size() >= 5 && p[4] == 1;
      const bool wrong = locked && p.size() >= 11 && p.substr(7, 4) == "0000";
      return {Msg(3, wrong ? "\x07" : "\x01")};
    }
    case 4:
      return {Msg(4, std::string("\x01\x00", 2))};
    case 5:
    case 10:
      return {Msg(29, "\x03")};
    case 12:
      return {Msg(12, "\x01")};
    case 14: {
      // Listed in the order the client must change: full, locked with 3, open with 3.
      // The leaders are the first three players of the test server's crowd.
      const std::string rooms = ListEntry(71, 2001, 5, 0, 46000.1) + ListEntry(72, 2002, 3, 1, 46000.2) +
                                ListEntry(73, 2003, 3, 0, 46000.3);
      return {Msg(25, C::WriteI32(3) + rooms)};
    }
    default:
      return {};
  }
}

std::string BossTalk(int32_t DrivingId, uint16_t Stage, uint16_t TalkId) {
  return std::string{char(92), char(30), 0} + C::WriteI32(DrivingId) + C::WriteU16(Stage) +
         C::WriteU16(TalkId);
}

std::string BossTalkEnd() {
  return std::string{char(92), char(30), 1} + C::WriteI32(0) + C::WriteU16(0) + C::WriteU16(0);
}

bool StageRoomCommand(const std::string& Line, std::string& Message) {
  if (Line != "bosstalk") return false;
  Message = BossTalk(kChallengerId, 7, 1);
  return true;
}

std::string StageRoomLine(const std::string& Request) {
  std::string line = "98/" + std::to_string(Request.size() > 1 ? uint8_t(Request[1]) : 0);
  std::string shown = Request.size() > 2 ? Request.substr(2) : std::string();
  if (Request.size() > 1 && uint8_t(Request[1]) == 3 && shown.size() > 5) shown.resize(5);  // no password
  for (char c : shown) line += " " + std::to_string(uint8_t(c));
  return line;
}

void AddStageRoomSteps(GameServer& Server, std::function<void(const std::string&)> Log) {
  WorldCharacter challenger;
  challenger.Account = "challenger";
  challenger.Id = kChallengerId;
  challenger.Name = "Challenger";
  challenger.Level = 120;
  MoreWorldCharacters().push_back(challenger);
  for (uint8_t sub = 2; sub <= 20; ++sub) {
    Server.On(98, sub, [Log](GameServer& s, const std::string& payload) {
      if (Log) Log("stage room request " + StageRoomLine(payload));
      for (const std::string& m : StageRoomAnswer(payload)) s.Send(m);
    });
  }
  Server.On(92, 30, [Log](GameServer& s, const std::string&) {
    if (Log) Log("boss talk moved on (92/30)");
    s.Send(BossTalkEnd());
  });
}

}  // namespace testserver
