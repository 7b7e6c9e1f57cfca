/*
 * Plays the server's part of a war room for the test account "warrior", holding no war state
 * between requests. WarRoomAnswer builds its replies from the request, the time and the player id
 * alone, so it can be called without a server. AddWarRoomSteps ties it to a GameServer: it adds
 * the character, remembers the account of the latest login, and logs and answers the family-92
 * requests.
 */
#include "WarRoomSteps.h"

#include <chrono>
#include <memory>

#include "CrowdSteps.h"
#include "GameServer.h"
#include "StageRoomSteps.h"
#include "WorldSteps.h"
#include "net/PayloadCodec.h"
#include "support/PeerMessages.h"

namespace testserver {
namespace {

using C = TPayloadCodec;

constexpr int32_t kRival = Crowd::kFirstId;
// Where the rival stands: on the field, out of the warrior's sight.
constexpr uint16_t kRivalMap = 1002, kRivalX = 2600, kRivalY = 2000;

std::string Msg(uint8_t Sub, const std::string& Payload = {}) {
  return std::string{char(92), char(Sub)} + Payload;
}

std::string War(int32_t WarId, int32_t MapId, const std::string& Name, int32_t Creator, int32_t Players) {
  // The name is preceded by its length in bytes as a 32-bit number, unlike the one-byte lengths of
  // WriteStr8.
  return C::WriteI32(WarId) + C::WriteI32(MapId) + C::WriteI32(int32_t(Name.size())) + Name +
         C::WriteI32(Creator) + C::WriteI32(Players);
}

// Eleven ids of a side, entry 0 unused.
std::string SideBlock(int32_t First) {
  std::string b = C::WriteI32(0) + C::WriteI32(First);
  for (int i = 2; i <= 10; ++i) b += C::WriteI32(0);
  return b;
}

double Now() {
  // 25569 is the number of days from 1899-12-30 to 1970-01-01, so noon on 1970-01-02 gives
  // 25570.5.
  return 25569.0 +
         std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count() / 86400.0;
}

}  // namespace

std::string WarRoomOpen() {
  return Msg(9);
}

std::string WarEnded() {
  return Msg(10, "\x03");
}

std::vector<std::string> WarRoomAnswer(const std::string& Request, double Now, int32_t PlayerId) {
  // Both header bytes are read below, so anything shorter gets no answer.
  if (Request.size() < 2 || uint8_t(Request[0]) != 92) return {};
  switch (uint8_t(Request[1])) {
    case 1:
      // The listed wars get ids 500 and 499, which keeps them apart from war 501 that 92/2 makes.
      return {Msg(1), Msg(7, C::WriteI32(2) + War(kWarId - 1, 1, "W1", PlayerId, 1) +
                                 War(kWarId - 2, 2, "W2", kRival, 3))};
    case 2:
      // The rival is announced by his record before the sides name him, so the room shows who he is.
      return {Msg(2, C::WriteI32(kWarId) + C::WriteI32(PlayerId) + C::WriteI32(PlayerId) + char(1) +
                         C::WriteI32(1)),
              OtherRecord(kRival, 1, 1, 2, 3, kRivalMap, kRivalX, kRivalY, "P" + std::to_string(kRival)),
              Msg(3, SideBlock(PlayerId) + SideBlock(kRival))};
    case 3:
      // Times are counted in days of 1440 minutes, so 90 minutes add 0.0625.
      return {Msg(10, "\x01"), Msg(11, C::WriteDouble(Now + 90.0 / 1440.0)), BossTalk(PlayerId, 7, 1)};
    default:
      return {};
  }
}

bool WarRoomCommand(const std::string& Line, std::string& Message) {
  if (Line != "warend") return false;
  Message = WarEnded();
  return true;
}

std::string WarRoomLine(const std::string& Request) {
  std::string line = "92/" + std::to_string(Request.size() > 1 ? uint8_t(Request[1]) : 0);
  for (size_t i = 2; i < Request.size(); ++i) line += " " + std::to_string(uint8_t(Request[i]));
  return line;
}

void AddWarRoomSteps(GameServer& Server, std::function<void(const std::string&)> Log) {
  WorldCharacter warrior;
  warrior.Account = "warrior";
  warrior.Id = kWarriorId;
  warrior.Name = "warrior";
  warrior.Level = 30;
  // The login handler searches this list when a login arrives, so it does not matter whether the
  // warrior is added before or after that handler is registered.
  MoreWorldCharacters().push_back(warrior);
  // Both callbacks outlive this function, so they share ownership of the string; a later login
  // overwrites it.
  auto account = std::make_shared<std::string>();
  Server.After(1, 1, [account](GameServer&, const std::string& payload) {
    *account = testsupport::ReadLogin(payload).account;
  });
  Server.AfterWorldEntry([account](GameServer& s, const std::string&) {
    if (*account == "warrior") s.Send(WarRoomOpen());
  });
  // Requests 92/4 to 92/8 are only logged, because WarRoomAnswer returns nothing for them.
  for (uint8_t sub = 1; sub <= 8; ++sub) {
    Server.On(92, sub, [Log](GameServer& s, const std::string& payload) {
      if (Log) Log("war room request " + WarRoomLine(payload));
      for (const std::string& m : WarRoomAnswer(payload, Now())) s.Send(m);
    });
  }
}

}  // namespace testserver
