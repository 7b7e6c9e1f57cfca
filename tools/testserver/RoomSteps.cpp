/*
 * Answers chat-room requests without keeping any room state: each reply is computed from the
 * request and from the id and name given at registration, so a join or a new room changes no later
 * answer. AddRoomSteps registers a handler per subtype, which sends the messages of RoomEcho in
 * order. RoomCommand works apart from these and only builds a message for its caller to send.
 */
#include "RoomSteps.h"

#include "ChatSteps.h"
#include "GameServer.h"
#include "WorldSteps.h"
#include "net/PayloadCodec.h"

namespace testserver {

namespace {

using C = TPayloadCodec;

std::string Head(uint8_t sub) {
  return std::string{char(82), char(sub)};
}

std::string Room(uint16_t Number, const std::string& Name, uint16_t Members, double Created, uint8_t Category,
                 const std::string& Creator, bool Locked) {
  return C::WriteU16(Number) + C::WriteStr8(Name) + C::WriteU16(Members) + C::WriteDouble(Created) +
         char(Category) + C::WriteStr8(Creator) + char(Locked ? 1 : 0);
}

const char* RoomName(uint16_t Number) {
  return Number == kOpenRoom ? "Tavern" : Number == kLockedRoom ? "Traders" : "Full";
}

// The member count must match the entries that follow: owner 2001 with own id 1005 writes 2 and
// both members, while a creator passes its own id as Owner and gets 1 and a single entry.
std::vector<std::string> Entered(uint16_t Number, const std::string& Name, int32_t Owner, int32_t OwnId,
                                 const std::string& OwnName) {
  std::string members = C::WriteI32(Owner) + C::WriteU16(Owner == OwnId ? 1 : 2);
  if (Owner != OwnId) members += C::WriteI32(Owner) + C::WriteStr8("P" + std::to_string(Owner));
  members += C::WriteI32(OwnId) + C::WriteStr8(OwnName);
  return {Head(8) + C::WriteU16(Number) + C::WriteStr8(Name), Head(4) + members};
}

}  // namespace

std::vector<std::string> RoomEcho(const std::string& Payload, int32_t OwnId, const std::string& OwnName) {
  if (Payload.size() < 2 || uint8_t(Payload[0]) != 82) return {};
  // Offsets in the cases below count from here, two bytes less than in Payload.
  const std::string body = Payload.substr(2);
  switch (uint8_t(Payload[1])) {
    case 4:
      return {Head(2) + C::WriteU16(3) + Room(kOpenRoom, "Tavern", 2, 46000.25, 7, "P2002", false) +
              Room(kLockedRoom, "Traders", 2, 46000.5, 2, "P2001", true) +
              Room(kFullRoom, "Full", 30, 46000.75, 1, "P2003", false)};
    case 1: {
      if (body.size() < 3) return {};
      const uint16_t number = C::U16At(body, 0);
      // The length byte may claim more than was sent; substr then stops at the end.
      const std::string password = body.substr(3, uint8_t(body[2]));
      // The full room refuses before any password is looked at, and the final test lets only
      // numbers known to RoomName through.
      if (number == kFullRoom) return {Head(1) + char(2)};
      if (number == kLockedRoom && password != kRoomPassword) return {Head(1) + char(3)};
      if (number != kOpenRoom && number != kLockedRoom) return {Head(1) + char(1)};
      return Entered(number, RoomName(number), kChatPartner, OwnId, OwnName);
    }
    case 5: {
      // The length byte and the whole name must be there: a length of 5 needs 6 bytes.
      if (body.empty() || body.size() < 1u + uint8_t(body[0])) return {};
      std::vector<std::string> out{Head(1) + char(4)};
      for (std::string& m : Entered(20, body.substr(1, uint8_t(body[0])), OwnId, OwnId, OwnName))
        out.push_back(std::move(m));
      return out;
    }
    case 3:
      if (body.empty()) return {};
      return {Head(3) + C::WriteI32(OwnId) + C::WriteStr8(OwnName) + C::WriteStr8(body.substr(1))};
    case 6: {
      if (body.size() < 5) return {};
      const int32_t to = C::I32At(body, 0);
      // The reply pairs the sender's id with the addressee's name, so a whisper to 2001 carries
      // "P2001".
      return {Head(5) + C::WriteI32(OwnId) + C::WriteStr8("P" + std::to_string(to)) +
              C::WriteStr8(body.substr(5))};
    }
    case 8:
      return {Head(1) + char(8)};
    default:
      return {};
  }
}

bool RoomCommand(const std::string& Line, std::string& Message) {
  if (Line != "rwhisper") return false;
  Message =
      Head(5) + C::WriteI32(kChatPartner) + C::WriteStr8("P2001") + C::WriteStr8("Meet me at the east gate.");
  return true;
}

void AddRoomSteps(GameServer& Server, const WorldCharacter& Character) {
  // Copied because the handlers run after this call, when Character may be gone.
  const int32_t own = Character.Id;
  const std::string name = Character.Name;
  // A new case in RoomEcho also needs its subtype here.
  for (uint8_t sub : {1, 3, 4, 5, 6, 8})
    Server.On(82, sub, [own, name](GameServer& s, const std::string& payload) {
      for (const std::string& m : RoomEcho(payload, own, name)) s.Send(m);
    });
}

}  // namespace testserver
