/*
 * Plays the server's side of the game master messages as plain byte strings, each starting with a
 * family byte and a sub-code byte. AddGmSteps puts the keeper into the list from
 * MoreWorldCharacters and registers handlers on the game server; these pass a request to GmAnswer
 * and send the messages it returns, in order. GmAnswer keeps no state of its own, and an empty
 * vector from it means that nothing is sent.
 */
#include "GmSteps.h"

#include "FightSteps.h"
#include "GameServer.h"
#include "WorldSteps.h"
#include "support/PeerMessages.h"
#include "net/PayloadCodec.h"
#include "runtime/Big5Text.h"
#include "support/Zlib.h"

namespace testserver {

namespace {

using C = TPayloadCodec;

std::string Msg(uint8_t family, uint8_t sub, const std::string& payload = {}) {
  return std::string{char(family), char(sub)} + payload;
}
// The length goes into a single byte, so the text must stay below 256 bytes: "Walker" becomes 06
// and its six letters.
std::string Name(const std::string& text) {
  return std::string(1, char(text.size())) + text;
}
// The 32-bit prefix counts the deflated bytes, not the original ones, so a reader can find where
// the next block starts.
std::string Block(const std::string& bytes) {
  const std::string packed = testsupport::Deflate(bytes);
  return C::WriteU32(uint32_t(packed.size())) + packed;
}

}  // namespace

std::string GmNameSearch() {
  // The leading 2 is the number of id and name pairs behind it and has to change with them.
  return Msg(16, 14, C::WriteU16(2) + C::WriteI32(kKeeperId) + Name("Keeper") + C::WriteI32(1001) + Name("Walker"));
}

// Literals that hold a zero byte are built with an explicit length, since a plain C string would
// end at the first zero.
std::vector<std::string> GmReplySamples(int32_t OwnId) {
  return {
      Msg(16, 3, C::WriteI32(OwnId) + "\x02" + C::WriteI32(0)),
      Msg(16, 4, C::WriteI32(1001) + C::WriteU16(1002) + C::WriteU16(550) + C::WriteU16(590)),
      Msg(16, 5, Block(std::string(28215, '\0')) + Block(std::string(5000, '\0'))),
      Msg(16, 6, Name("Walker") + C::WriteI32(1001) + Name("Walker")),
      Msg(16, 9, std::string("\x0C\x00", 2) + C::WriteI32(1001)),
      Msg(16, 10, Name("Walker") + C::WriteI32(1001) + C::WriteI32(12) + Name("spam")),
      Msg(16, 11, Name("Walker") + C::WriteI32(1001) + "\x02" + C::WriteI32(90061000)),
      Msg(16, 12, Name("Walker") + C::WriteI32(1001) + C::WriteI32(3600000)),
      Msg(16, 16),
      Msg(16, 18, C::WriteI32(0) + B5("伺服器將於十分鐘後維護")),
      Msg(16, 20, C::WriteI32(1001) + C::WriteU16(1)),
      Msg(16, 21, std::string("\x01\x7F\x00\x00\x01", 5) + C::WriteI32(42) + "\x01"),
      Msg(16, 22, C::WriteI32(1001) + "Walker"),
      Msg(16, 24),
      Msg(16, 25, C::WriteI32(1001) + Name("Walker") + "hello board"),
      Msg(16, 27, "\x02" + C::WriteU16(1) + C::WriteI32(70000) + C::WriteU32(123) + "\x07"),
      Msg(16, 28, "\x0B" + C::WriteI32(0) + C::WriteI32(1001) + C::WriteU16(2) + Name("Walker")),
      Msg(16, 30, "\x02" + C::WriteI32(3) + "\x05"),
      Msg(16, 31, C::WriteI32(12) + "\x02" + "\x01" + C::WriteI32(5) + "\x02" + C::WriteI32(7)),
      Msg(199, 4, C::WriteI32(150) + "relay"),
      Msg(199, 6, C::WriteI32(150) + B5("全服公告")),
  };
}

std::vector<std::string> GmAnswer(const std::string& Payload, int32_t OwnId) {
  if (Payload.size() < 2) return {};
  const auto family = uint8_t(Payload[0]), sub = uint8_t(Payload[1]);
  const std::string rest = Payload.substr(2);
  if (family == 16 && sub == 100) {
    if (rest == "gmreplies") return GmReplySamples(OwnId);
    // The map's monster list is the client's own count; the server only asks for it.
    if (rest == "mapinfo") return {Msg(16, 30, "\x01")};
    // The fight test console acts only inside a fight: one against the sample enemies, its command
    // phase open and no referee behind it (the console plays its animations locally).
    if (rest == "fighttest") return FightReferee().Open(OwnId, 101, SampleEnemies());
    // Other texts get code 0. The byte is built by count because the literal "\0" would convert to
    // an empty string.
    return {Msg(16, 28, std::string(1, '\0'))};
  }
  if (family == 16 && sub == 34) return {Msg(16, 18, C::WriteI32(0) + rest)};
  // The first four bytes go back unchanged; a shorter request falls through to no answer.
  if (family == 26 && sub == 1 && rest.size() >= 4) return {Msg(26, 1, rest.substr(0, 4))};
  return {};
}

void AddGmSteps(GameServer& Server, int32_t OwnId) {
  WorldCharacter keeper;
  keeper.Account = "keeper";
  keeper.Id = kKeeperId;
  keeper.Name = "Keeper";
  // A second call of AddGmSteps would append the keeper again, as nothing here looks for an
  // existing entry.
  MoreWorldCharacters().push_back(keeper);
  // Both accounts get the name search after their world entry.
  Server.After(1, 1, [](GameServer& s, const std::string& payload) {
    const testsupport::LoginRequest login = testsupport::ReadLogin(payload);
    if (login.valid && (login.account == "keeper" || login.account == "walker")) s.Send(GmNameSearch());
  });
  for (const auto& [family, sub] : {std::pair{16, 100}, std::pair{16, 34}, std::pair{26, 1}}) {
    // OwnId is captured by value because the handler runs after AddGmSteps has returned.
    Server.After(uint8_t(family), uint8_t(sub), [OwnId](GameServer& s, const std::string& payload) {
      for (const std::string& m : GmAnswer(payload, OwnId)) s.Send(m);
    });
  }
}

}  // namespace testserver
