/*
 * Encodes messages about options, parties, PK boards, teleport points, the service page and
 * activities, and runs the typed commands that send them. The builders only return bytes.
 * OptionCommand differs from them in acting on the GameServer itself: it sends the messages a verb
 * selects, reports in Reply how many went out, or closes the line for "drop".
 */
#include "OptionSteps.h"

#include <sstream>

#include "ActivitySteps.h"
#include "GameServer.h"
#include "platform/AnsiText.h"
#include "tables/FActionList.h"

namespace testserver {

std::string OptionSwitches(bool Pk, bool Join, uint8_t AutoReconnect) {
  return std::string{char(33), char(2), char(Pk), char(Join), char(AutoReconnect)};
}

// Reason takes the place of the sub number in the head.
std::string ClosingMessage(uint8_t Reason) {
  return std::string{char(0), char(Reason), char(0)};
}

namespace {

// Low byte first; the shift binds tighter than the mask. 150000 is 0x249F0 and goes out as F0 49
// 02 00.
std::string I32(int32_t v) {
  return std::string{char(v & 0xFF), char(v >> 8 & 0xFF), char(v >> 16 & 0xFF), char(v >> 24 & 0xFF)};
}

std::string U16(uint16_t v) {
  return std::string{char(v & 0xFF), char(v >> 8)};
}

// Fills a fixed block of 869 bytes with up to 20 ranks of 42 bytes; further ranks are dropped and
// unused ones stay zero. In a rank, byte 12 is the name's length, the name starts at 13 and the
// value stands at 27, so a name has room for 14 bytes. Bob, the second of board 1, starts at 42:
// length 3 at 54, name from 55, 250 at 69.
std::string Board(uint8_t board, const std::vector<std::pair<std::string, uint16_t>>& ranks) {
  std::string bytes(869, '\0');
  for (size_t n = 0; n < ranks.size() && n < 20; ++n) {
    const size_t at = 42 * n;
    bytes[at + 12] = char(ranks[n].first.size());
    bytes.replace(at + 13, ranks[n].first.size(), ranks[n].first);
    bytes.replace(at + 27, 2, U16(ranks[n].second));
  }
  return std::string{char(36), char(9), char(board)} + bytes;
}

}  // namespace

std::string MoneyValues(int32_t Gold, int32_t Coins) {
  return std::string{char(26), char(4)} + I32(Gold) + I32(Coins);
}

std::string JoinRequest(int32_t Id) {
  return std::string{char(13), char(1)} + I32(Id);
}

std::string PartyInvitation(int32_t Id) {
  return std::string{char(13), char(9)} + I32(Id);
}

std::string PartyRoomInvitation(int32_t Room, int32_t Inviter, const std::string& Name) {
  // The look: figure name, six look bytes, two dye codes, 14 worn things, one byte, 8 costumes.
  const std::string look = char(Name.size()) + Name + std::string(6 + 8 + 14 * 40 + 1 + 8 * 40, '\0');
  // The name goes out twice, here after a 16-bit length and again in the look after a one-byte
  // length. With a name of three bytes the look takes 1 + 3 + 895 = 899 bytes and the message 917.
  return std::string{char(98), char(18)} + I32(Room) + char(1) + U16(101) + I32(Inviter) +
         U16(uint16_t(Name.size())) + Name + look;
}

std::vector<std::string> PkBoards() {
  return {Board(1, {{"Amy", 320}, {"Bob", 250}, {"Cid", 90}}), Board(2, {{"Dee", 12}}), std::string{char(36), char(8)}};
}

std::string FlyPoints(uint16_t Map) {
  // The 4 is the number of records, each an index byte followed by map, x and y. It has to change
  // with the records.
  return std::string{char(23), char(117), char(4)} + char(1) + U16(Map) + U16(560) + U16(610) + char(3) + U16(Map) +
         U16(400) + U16(400) + char(0) + U16(Map) + U16(10) + U16(10) + char(4) + U16(Map) + U16(20) + U16(20);
}

std::string FlyScrollItem() {
  std::string thing(40, '\0');
  thing[0] = char(kFlyScrollItem & 0xFF);
  thing[1] = char(kFlyScrollItem >> 8);
  thing[2] = 1;
  std::string r{char(23), char(8), char(kFlyScrollSlot)};
  r += thing;
  return r;
}

std::string ForumLinks(const std::string& Heading) {
  // The length is one byte, so a text must stay within 255 bytes.
  auto text = [](const std::string& t) { return char(t.size()) + t; };
  std::string m = std::string{char(79), char(1)} + text(Heading) + text("Events");
  for (int n = 1; n <= 8; ++n)
    m += text("Link " + std::to_string(n)) + text("http://127.0.0.1/link" + std::to_string(n)) + U16(0);
  return m;
}

std::string ForumReward(uint8_t Link, uint16_t Reward) {
  return std::string{char(79), char(2), char(Link)} + U16(Reward);
}

std::string ForumAttention(bool On) {
  // Off is sent as 2, not 0.
  return std::string{char(79), char(3), char(On ? 1 : 2)};
}

std::string AttributeReset() {
  return std::string{char(42), char(1), char(5)} + U16(0) + std::string(6, char(5));
}

std::string FeatureSwitches(bool Chess) {
  // The block has the same 51 bytes as the one in PassSwitches; with the head before it, flag 31
  // is byte 33 of the message.
  std::string flags(51, '\0');
  flags[31] = char(Chess);
  std::string r{char(1), char(15)};
  r += flags;
  return r;
}

std::string NoticeActivities(uint8_t Today) {
  using Info = TFActionList::rActivityInfo;
  // Both records share place and kind and carry Today as their weekday. The designated
  // initializers must keep the order in which the fields are declared.
  const auto record = [Today](const char* name, const char* kind, const char* file, uint16_t level,
                              const char* time) {
    return Info{.MapId = 1002,
                .X = 600,
                .Y = 620,
                .MinLevel = level,
                .WeekDay = Today,
                .StartTime = time,
                .Name = platform::Utf8ToAnsi(name),
                .KindText = platform::Utf8ToAnsi(kind),
                .FileName = file,
                .Kind = 1};
  };
  // Only the family byte is added here; PackMessage supplies the rest of the message.
  return std::string(1, char(80)) +
         TFActionList::PackMessage({record("賽跑", "競速", "Race", 1, "20:00"), record("問答", "答題", "Quiz", 30, "21:30")});
}

std::string ActivityOpens(uint16_t Record) {
  return std::string{char(80), char(1), char(5)} + U16(Record);
}

bool OptionCommand(GameServer& Server, const std::string& Line, std::string& Reply) {
  std::istringstream in(Line);
  std::string verb;
  in >> verb;
  std::vector<std::string> messages;
  if (verb == "joinask") messages = {JoinRequest(2001)};
  if (verb == "partyinvite") messages = {PartyInvitation(2001)};
  if (verb == "pkboard") messages = PkBoards();
  if (verb == "flypoints") messages = {FlyPoints(1002)};
  if (verb == "regress") messages = {AttributeReset()};
  // The number is read only after the verb has matched, so the reason of a "drop" line is still in
  // the stream further down. An "activity" without a number leaves messages empty and ends in
  // false.
  if (uint16_t record = 0; verb == "activity" && in >> record)
    messages = {NoticeActivities(ServerWeekDay()), ActivityOpens(record)};
  if (!messages.empty()) {
    size_t sent = 0;
    for (const std::string& m : messages) sent += Server.Send(m) ? 1 : 0;
    Reply = std::to_string(sent) + " of " + std::to_string(messages.size()) + " messages sent";
    return true;
  }
  if (verb != "drop") return false;
  // -1 stands for no reason, since 0 is a valid one. A bare "drop" is at the end of the stream, so
  // the value stays and the short reply is chosen.
  int reason = -1;
  if (in >> reason) {
    // A wrong number still returns true, because the command was recognised; the line is kept open
    // and Reply explains.
    if (reason < 0 || reason > 255) {
      Reply = "a reason is 0..255";
      return true;
    }
    Server.Send(ClosingMessage(uint8_t(reason)));
  }
  // Comes after the closing message, which could not be sent on a dropped line.
  Server.Drop();
  Reply = reason >= 0 ? "closing message " + std::to_string(reason) + " sent, line dropped" : "line dropped";
  return true;
}

}  // namespace testserver
