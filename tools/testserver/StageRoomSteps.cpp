/*
 * Plays the stage challenge's rooms and the boss talk for one scripted player. Requests of family
 * 98 are logged through StageRoomLine and answered by StageRoomAnswer, which keeps no state: the
 * same request brings the same messages whatever came before. Room creation and both kinds of join
 * send the room record, then the member list, then the success result. The login step remembers
 * the account so that the later 95/4 step can place the other room players for the challenger
 * alone.
 */
#include "StageRoomSteps.h"

#include <memory>

#include "CrowdSteps.h"
#include "GameServer.h"
#include "WorldSteps.h"
#include "net/PayloadCodec.h"
#include "support/PeerMessages.h"
#include "support/PeerReplies.h"

namespace testserver {
namespace {

using C = TPayloadCodec;

constexpr uint32_t kRoom = 77;
constexpr uint16_t kAct = 1, kStage = 101;
// The crowd's players in the rooms: the leaders 2001..2003 and the members 2004 and 2005.
constexpr uint16_t kLeaderLevel = 110, kMemberLevel = 105;

std::string Msg(uint8_t Sub, const std::string& Payload = {}) {
  return std::string{char(98), char(Sub)} + Payload;
}

std::string ListEntry(uint32_t Room, int32_t Leader, uint8_t Members, uint8_t Lock, double Created) {
  return C::WriteU32(Room) + C::WriteI32(Leader) + char(Members) + char(Lock) + C::WriteDouble(Created);
}

// Name and password are each preceded by a two-byte length, so room 77 writes 6 and then "Room77",
// and an empty password is just a length of 0.
std::string RoomRecord(uint32_t Room, int32_t Leader, const std::string& Password) {
  const std::string name = "Room" + std::to_string(Room);
  return Msg(24, C::WriteU32(Room) + C::WriteI32(Leader) + C::WriteU16(uint16_t(name.size())) + name +
                     C::WriteU16(kAct) + C::WriteU16(kStage) + C::WriteU16(uint16_t(Password.size())) +
                     Password + C::WriteDouble(46000.5));
}

// A member in its place: the job cycles through the four, the general's level follows the level.
std::string Member(uint8_t Place, int32_t Id, uint16_t Level) {
  // Place 1 gets job 3, place 2 job 4 and place 3 job 1. A level of 120 gives a general's level of
  // 20, 110 gives 18 and 105 gives 17.
  return char(Place) + C::WriteI32(Id) + C::WriteU16(Level) + char(1 + (Place + 1) % 4) + C::WriteU16(0) +
         C::WriteU16(uint16_t(Level / 6));
}

// The listed rooms one can join: the leader and one more of the crowd's players, the joiner third.
struct ListedRoom {
  uint32_t Room;
  int32_t Leader, Other;
};
// The order matters: the quick join takes the second element, room 73. These leaders must agree
// with the rooms that 98/14 lists.
constexpr ListedRoom kJoinable[] = {{72, 2002, 2005}, {73, 2003, 2004}};

// The room record, its members with the joiner in place 3, and the success of the join (Sub).
std::vector<std::string> Joined(uint8_t Sub, const ListedRoom& r, int32_t PlayerId,
                                const std::string& Password) {
  // The 3 written before the members in the 98/21 message below is their count and must follow any
  // change to this list.
  const std::string members =
      Member(1, r.Leader, kLeaderLevel) + Member(2, r.Other, kMemberLevel) + Member(3, PlayerId, 120);
  return {RoomRecord(r.Room, r.Leader, Password), Msg(21, char(3) + members), Msg(Sub, "\x01")};
}

}  // namespace

std::vector<std::string> StageRoomAnswer(const std::string& Request, int32_t PlayerId) {
  if (Request.size() < 2 || uint8_t(Request[0]) != 98) return {};
  const std::string p = Request.substr(2);
  switch (uint8_t(Request[1])) {
    case 2:
      return {RoomRecord(kRoom, PlayerId, ""), Msg(21, char(1) + Member(1, PlayerId, 120)), Msg(2, "\x01")};
    case 3: {
      // After the two head bytes the join holds the room number in bytes 0 to 3, the lock flag in
      // byte 4, the password length in bytes 5 and 6 and the password from byte 7.
      const bool locked = p.size() >= 5 && p[4] == 1;
      // substr throws when its start lies past the end, so the size test must come first. A length
      // larger than the bytes present is cut to what is there.
      const std::string password = locked && p.size() >= 7 ? p.substr(7, C::U16At(p, 5)) : std::string();
      // This test comes before the room is looked up, so the refused password brings result 7 for
      // whatever room is named.
      if (locked && password == "0000") return {Msg(3, "\x07")};
      const uint32_t room = uint32_t(C::I32At(p, 0));
      for (const ListedRoom& r : kJoinable)
        if (r.Room == room) return Joined(3, r, PlayerId, password);
      // Room 71 is listed but absent from kJoinable, so it ends here, as does an unknown room
      // number.
      return {Msg(3, "\x08")};  // 隊伍已滿
    }
    case 4:
      // The explicit length keeps the zero byte; built from the literal alone, the string would
      // end after the first byte.
      return {Msg(4, std::string("\x01\x00", 2))};
    case 5:
    case 10:
      return {Msg(29, "\x03")};
    case 12:
      return {Msg(12, "\x01")};
    case 13:
      return Joined(13, kJoinable[1], PlayerId, "");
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

std::vector<std::string> RoomPlayersAround(uint16_t Map, uint16_t X, uint16_t Y) {
  std::vector<std::string> out;
  for (int32_t id = Crowd::kFirstId; id < Crowd::kFirstId + kRoomPlayers; ++id) {
    const int k = id - Crowd::kFirstId;
    // The five stand 80 apart from X - 160 to X + 160, the even ones at Y - 70 and the odd ones at
    // Y + 70.
    const uint16_t x = uint16_t(X - 160 + 80 * k), y = uint16_t(Y + (k % 2 ? 70 : -70));
    // The first three get the leaders' level and the other two the members' level, the same values
    // that Joined writes into the member list.
    out.push_back(OtherRecord(id, uint8_t(k % 3), uint8_t(k % 3), uint8_t(k), uint8_t(k), Map, x, y,
                              "P" + std::to_string(id), k < 3 ? kLeaderLevel : kMemberLevel));
    out.push_back(testsupport::FigurePosition(id, Map, x, y));
  }
  return out;
}

std::string BossTalk(int32_t DrivingId, uint16_t Stage, uint16_t TalkId) {
  return std::string{char(92), char(30), 0} + C::WriteI32(DrivingId) + C::WriteU16(Stage) +
         C::WriteU16(TalkId);
}

// The end has the same layout and length as a talk line, with action 1 and zeros in the fields.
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
  // Cutting to five bytes keeps the room number and the lock flag and drops the password's length
  // and text: a locked join of room 72 is shown as "98/3 72 0 0 0 1".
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
  // One string is shared by both steps and overwritten at each login, so 95/4 goes by the latest
  // account.
  auto account = std::make_shared<std::string>();
  Server.After(1, 1, [account](GameServer&, const std::string& payload) {
    *account = testsupport::ReadLogin(payload).account;
  });
  Server.After(95, 4, [account, challenger](GameServer& s, const std::string&) {
    if (*account != challenger.Account) return;
    for (const std::string& m : RoomPlayersAround(challenger.Map, challenger.X, challenger.Y)) s.Send(m);
  });
  // The whole range is registered, so a request that StageRoomAnswer leaves unanswered still
  // reaches the log.
  for (uint8_t sub = 2; sub <= 20; ++sub) {
    Server.On(98, sub, [Log](GameServer& s, const std::string& payload) {
      // Calling an empty std::function throws, so the test lets a caller pass no log.
      if (Log) Log("stage room request " + StageRoomLine(payload));
      // No player id is passed, so the answers name the challenger whichever account asks.
      for (const std::string& m : StageRoomAnswer(payload)) s.Send(m);
    });
  }
  Server.On(92, 30, [Log](GameServer& s, const std::string&) {
    if (Log) Log("boss talk moved on (92/30)");
    s.Send(BossTalkEnd());
  });
}

}  // namespace testserver
