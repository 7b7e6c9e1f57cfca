/*
 * Builds chat, friend, mail, board and equipment messages as byte strings that start with a family
 * byte and a sub-code byte. They leave by three routes: ChatEntryMessages goes out at world entry,
 * ChatEcho answers incoming requests, and ChatCommand and BoardCommand turn typed lines into
 * messages that their caller must send. AddChatSteps wires the first two to the server. Apart from
 * reading the clock for time stamps, the builders keep no state, so a reply depends on its
 * arguments alone.
 */
#include "ChatSteps.h"

#include <chrono>
#include <sstream>

#include "GameServer.h"
#include "WorldSteps.h"
#include "net/PayloadCodec.h"
#include "runtime/Big5Text.h"

namespace testserver {

namespace {

using C = TPayloadCodec;

// Braces make a string of exactly these two bytes, zero or not; with parentheses the first value
// would be taken as a repeat count.
std::string Head(uint8_t family, uint8_t sub) {
  return std::string{char(family), char(sub)};
}

// Channel 0 marks a friend who is offline, as for Faraway in ChatEntryMessages.
std::string FriendRecord(int32_t Id, const std::string& Name, int32_t Points, uint16_t Channel) {
  // The literal's length 3 is spelled out because it ends in a zero byte, which a plain C string
  // would lose.
  return C::WriteI32(Id) + C::WriteStr8(Name) + C::WriteU16(20) + std::string("\x01\x01\x00", 3) +
         C::WriteI32(0) + C::WriteI32(0) + C::WriteI32(Points) + C::WriteU16(Channel);
}

std::string SwornRecord(int32_t Id, const std::string& Name, uint16_t Channel) {
  return C::WriteI32(Id) + C::WriteStr8(Name) + C::WriteI32(0) + C::WriteU16(Channel);
}

// Known names of the crowd: "P" and the id.
int32_t IdOfName(const std::string& Name) {
  // No crowd is consulted: the form of the name decides. "P2001" gives 2001, "Bob" and a bare "P"
  // give 0, and digits too large for an int make stoi throw, which also gives 0.
  if (Name.size() < 2 || Name[0] != 'P') return 0;
  try {
    return std::stoi(Name.substr(1));
  } catch (...) {
    return 0;
  }
}

}  // namespace

namespace {

std::string MailRecord(double ago, const std::string& from, const std::string& subject,
                       const std::string& body, uint8_t kind) {
  // Times are days in a double: Unix seconds over 86400, plus 25569 so that day 0 is 1899-12-30.
  // The argument ago is in days too, so 0.01 means 14.4 minutes earlier.
  const double now =
      25569.0 +
      std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count() / 86400.0;
  // The body's length is written by hand in 16 bits, so a body may be longer than the one-byte
  // count of a WriteStr8 text allows.
  return C::WriteI32(0) + C::WriteDouble(now - ago) + C::WriteStr8(from) + C::WriteStr8(subject) +
         C::WriteU16(uint16_t(body.size())) + body + char(kind);
}

}  // namespace

std::string EntryMails() {
  // The byte after the head counts the records that follow, so it has to change with them; OneMail
  // writes 1 there.
  return Head(18, 1) + char(2) +
         MailRecord(0.01, "P2001", "Tonight", "Meet me at the well after sunset.", 1) +
         MailRecord(0.002, "P2002", "", "No subject, just hello.", 0);
}

std::string EquipmentView() {
  // One entry is 41 bytes: the slot, then a 40-byte item block whose unset bytes stay zero. The
  // item id goes low byte first, so id 11 becomes 11, 0.
  const auto entry = [](uint8_t slot, uint16_t id) {
    std::string wire(40, '\0');
    wire[0] = char(id);
    wire[1] = char(id >> 8);
    wire[2] = char(1);
    wire[3] = wire[5] = char(100);  // durability 100 of 100
    wire[8] = char(8);              // grade
    std::string r(1, char(slot));
    r += wire;
    return r;
  };
  // No count is sent; the 41-byte entries simply follow the player's id back to back.
  return Head(49, 1) + C::WriteI32(kChatPartner) + entry(1, 11) + entry(6, 32) + entry(13, 11);
}

// Same day count as in MailRecord, in UTC: the whole part is the date and the fraction the time of
// day, so .5 is noon.
double Now() {
  return 25569.0 +
         std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count() / 86400.0;
}

std::string BoardEntry(const std::string& Author, const std::string& Text, double Ago) {
  return C::WriteI32(0) + C::WriteStr8(Author) + char(1) + char(2) + C::WriteI32(111111111) +
         C::WriteI32(222222222) + C::WriteDouble(Now() - Ago) + C::WriteStr8(Text);
}

std::vector<std::string> LeaveWordBoard() {
  std::string entries;
  const char* const authors[] = {"P2001", "P2002", "Faraway", "P2003", "P2001", "Roamer"};
  // The age falls from 6 days for the first entry to 1 day for the last, so the board is listed
  // oldest first.
  for (int i = 0; i < 6; ++i)
    entries += BoardEntry(authors[i], "Greetings from the road, number " + std::to_string(i + 1), 6.0 - i);
  return {Head(36, 3), Head(36, 4) + entries};
}

std::string OneMail() {
  return Head(18, 1) + char(1) + MailRecord(0, "P2003", "News", "The caravan has arrived.", 0);
}

std::vector<std::string> ChatEntryMessages() {
  std::vector<std::string> out;
  // The friend list carries no count, while the sworn list below states 2 ahead of its records;
  // another sibling means raising that byte.
  out.push_back(Head(14, 4) + FriendRecord(kChatPartner, "P2001", 120, 1) +
                FriendRecord(2002, "P2002", 450, 1) + FriendRecord(3005, "Faraway", 820, 0));
  out.push_back(Head(14, 7) + C::WriteI32(7) + C::WriteStr8("Oath") + char(2) +
                SwornRecord(2003, "P2003", 1) + SwornRecord(3006, "Roamer", 0));
  out.push_back(Head(2, 0) + C::WriteI32(0) + char(1) + "Welcome to the test server");
  out.push_back(Head(2, 12) + "The market opens at noon");
  out.push_back(EntryMails());
  return out;
}

// The whole line is compared, so a trailing space or an argument makes it another command;
// ChatCommand, in contrast, splits its line into words.
std::vector<std::string> BoardCommand(const std::string& Line) {
  if (Line == "notice")
    return {Head(36, 2) + "The ferry runs at dawn and dusk. Travellers pay ten coins; soldiers ride free.",
            Head(36, 1)};
  if (Line == "board") return LeaveWordBoard();
  return {};
}

// Each branch checks the length it needs before it reads past the two head bytes; a request that
// is too short gets an empty list, the same as an unknown one.
std::vector<std::string> ChatEcho(const std::string& Payload, int32_t OwnId) {
  if (Payload.size() < 2) return {};
  const uint8_t family = uint8_t(Payload[0]), sub = uint8_t(Payload[1]);
  // The player's id is put between the head and the text, which is passed on byte for byte.
  if (family == 2 && sub == 2) return {Head(2, 2) + C::WriteI32(OwnId) + Payload.substr(2)};
  // Bytes 2 to 5 are skipped, byte 6 is the length of the addressee's name and the text takes the
  // rest. For "P2001" the length is 5, so at least 12 bytes are needed and the text starts at byte
  // 12.
  if (family == 2 && sub == 3 && Payload.size() >= 7) {
    const size_t n = uint8_t(Payload[6]);
    if (Payload.size() < 7 + n) return {};
    const std::string name = Payload.substr(7, n), text = Payload.substr(7 + n);
    const int32_t from = IdOfName(name) != 0 ? OwnId : 0;
    return {Head(2, 3) + C::WriteI32(from) + C::WriteStr8(name) + text};
  }
  if (family == 18 && (sub == 1 || sub == 3)) return {Head(18, 2) + char(1)};
  if (family == 68 && sub == 1) return {Head(68, 2) + char(2)};
  // The rest of the post is copied unread; only the author's id and the current time are put
  // before it.
  if (family == 36 && sub == 1)
    return {Head(36, 5) + C::WriteI32(OwnId) + C::WriteDouble(Now()) + Payload.substr(2)};
  if (family == 36 && sub == 2 && Payload.size() >= 4) {
    // The row arrives low byte first, and the reply's row is one lower than the request's: bytes
    // 5, 0 read as row 5 and 4 goes back.
    const uint16_t row = uint16_t(uint8_t(Payload[2]) | uint8_t(Payload[3]) << 8);
    return {Head(36, 6) + C::WriteU16(uint16_t(row - 1))};
  }
  // The four id bytes are copied as they came, so their byte order does not matter here.
  if (family == 14 && sub == 4 && Payload.size() >= 6) return {Head(14, 3) + Payload.substr(2, 4)};
  if (family == 14 && sub == 2 && Payload.size() >= 6) {
    // The top byte is widened to unsigned before the shift, because a value of 128 or more shifted
    // by 24 does not fit a signed int.
    const int32_t id = int32_t(uint8_t(Payload[2]) | uint8_t(Payload[3]) << 8 | uint8_t(Payload[4]) << 16 |
                               uint32_t(uint8_t(Payload[5])) << 24);
    // The name is made up from the id, the reverse of IdOfName: id 2002 is answered as "P2002".
    return {Head(14, 2) + char(3) + C::WriteI32(id) + char(1) + C::WriteStr8("P" + std::to_string(id)) +
            C::WriteU16(20) + std::string("\x01\x01\x00\x01", 4) + C::WriteI32(0) + C::WriteI32(0) +
            C::WriteU16(1)};
  }
  return {};
}

// True means the verb was recognised, not that there is something to send: a bad sub-code also
// returns true, with Error set and Message left as it was.
bool ChatCommand(const std::string& Line, std::string& Message, std::string& Error) {
  std::istringstream words(Line);
  std::string verb, sub;
  words >> verb;
  if (verb == "invite") {
    Message = Head(14, 2) + char(2) + C::WriteI32(kChatPartner) + C::WriteStr8("P2001");
    return true;
  }
  if (verb == "eqview") {
    Message = EquipmentView();
    return true;
  }
  if (verb == "assist") {
    Message = Head(68, 1) + C::WriteI32(kChatPartner) + C::WriteU16(3) + C::WriteI32(2002) + C::WriteU16(1) +
              C::WriteI32(9999) + C::WriteU16(0);
    return true;
  }
  if (verb == "sworn") {
    Message = Head(68, 3);
    return true;
  }
  if (verb == "mail") {
    Message = OneMail();
    return true;
  }
  if (verb != "chat") return false;
  words >> sub;
  std::string text;
  // getline takes the rest of the line with the space that ended the sub-code. Just that one space
  // is removed, so further leading spaces stay part of the text.
  std::getline(words, text);
  if (!text.empty() && text[0] == ' ') text.erase(0, 1);
  text = B5(text);  // typed in UTF-8; the wire's text is Big5
  if (sub == "gm") {
    Message = Head(2, 1) + C::WriteI32(150) + text;
    return true;
  }
  // The -1 survives when stoi throws, so a missing or non-numeric sub-code ends in the same range
  // error as 17 does.
  int code = -1;
  try {
    code = std::stoi(sub);
  } catch (...) {
  }
  if (code < 0 || code > 16) {
    Error = "chat: a sub-code 0..16 or gm";
    return true;
  }
  const std::string id = C::WriteI32(kChatPartner);
  switch (code) {
    case 0:
      // Sub-code 0 has one more byte between id and text: 0 here, 1 in the announcement sent at
      // world entry.
      Message = Head(2, 0) + id + char(0) + text;
      break;
    case 3:
    case 7:
    case 13:
      Message = Head(2, uint8_t(code)) + id + C::WriteStr8("P2001") + text;
      break;
    case 9:
      // This sub-code counts the name in 32 bits rather than through WriteStr8; the 5 is the
      // length of "P2001" and must change with it.
      Message = Head(2, 9) + id + C::WriteI32(5) + "P2001" + text;
      break;
    case 12:
      // Sub-code 12 has no sender, so the text follows the head directly.
      Message = Head(2, 12) + text;
      break;
    default:
      Message = Head(2, uint8_t(code)) + id + text;
      break;
  }
  return true;
}

void AddChatSteps(GameServer& Server, const WorldCharacter& Character) {
  Server.AfterWorldEntry([](GameServer& s, const std::string&) {
    for (const std::string& m : ChatEntryMessages()) s.Send(m);
  });
  // The handlers take a copy of the id and so do not depend on Character still existing when a
  // request comes.
  const int32_t own = Character.Id;
  // One handler body serves these pairs; ChatEcho reads family and sub-code from the payload again
  // to tell them apart.
  for (const auto& [family, sub] : {std::pair{2, 2}, std::pair{2, 3}, std::pair{14, 2}, std::pair{18, 1},
                                    std::pair{18, 3}, std::pair{68, 1}, std::pair{36, 1}, std::pair{36, 2}})
    Server.On(uint8_t(family), uint8_t(sub), [own](GameServer& s, const std::string& payload) {
      for (const std::string& m : ChatEcho(payload, own)) s.Send(m);
    });
}

}  // namespace testserver
