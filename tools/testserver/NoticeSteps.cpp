/*
 * Encodes small notices about players, figures, parties, mentors, escorts and rankings as message
 * strings. Most functions put a family and sub head before their fields and know nothing of a
 * connection. NoticeCommand parses a typed line and combines these builders into a list, which its
 * caller has to send in order.
 */
#include "NoticeSteps.h"

#include <sstream>

#include "BankSteps.h"
#include "WorldSteps.h"
#include "net/PayloadCodec.h"
#include "runtime/Big5Text.h"

namespace testserver {

namespace {

using C = TPayloadCodec;

std::string Head(uint8_t Family, uint8_t Sub) {
  return std::string{char(Family), char(Sub)};
}

// Keeps the low eight bits only. The list builders write their counts through it, so a list must
// not exceed 255 entries.
std::string Byte(int Value) {
  return std::string(1, char(Value));
}

}  // namespace

std::string TransformLook(int32_t Id, uint16_t Npc) {
  return Head(5, 20) + C::WriteI32(Id) + C::WriteU16(Npc);
}

// The name is the last field and goes in without WriteStr8, so only the end of the message marks
// its end. A field added after it would run into the name.
std::string PlayerRenamed(int32_t Id, const std::string& Name) {
  return Head(1, 35) + C::WriteI32(Id) + Name;
}

std::string StallLicence(double Until, uint8_t Places) {
  return Head(23, 79) + C::WriteDouble(Until) + std::string(1, char(Places));
}

// WithKind picks both the sub number and the entry's length, so the two can't disagree: 11 bytes
// for each figure in 22/11, and 12 with the kind byte in 22/15. Kind is ignored when WithKind is
// false.
std::string PlaceFigures(const std::vector<PlacedFigure>& Figures, bool WithKind) {
  std::string m = Head(22, WithKind ? 15 : 11) + Byte(int(Figures.size()));
  for (const PlacedFigure& f : Figures) {
    m += Byte(f.Slot) + C::WriteU16(f.Npc) + C::WriteI32(f.X) + C::WriteI32(f.Y);
    if (WithKind) m += Byte(f.Kind);
  }
  return m;
}

std::string PartyQuestion(uint16_t Talk, int32_t Seconds) {
  return Head(20, 48) + C::WriteU16(Talk) + C::WriteI32(Seconds);
}

std::string PartyNpcQuestion(uint16_t Talk, uint16_t MapNpc, int32_t Seconds) {
  return Head(20, 52) + C::WriteU16(Talk) + C::WriteU16(MapNpc) + C::WriteI32(Seconds);
}

std::string QuestionEnd(uint8_t Sub) {
  return Head(20, Sub);
}

// The block is 28 bytes, the same number as the length written before it. Relation sits at byte 0
// and Partner at bytes 9 to 12; the replacement puts four bytes in place of four, so the length
// stays true.
std::string MentorBlock(uint8_t Relation, int32_t Partner) {
  std::string block(28, '\0');
  block[0] = char(Relation);
  block.replace(9, 4, C::WriteI32(Partner));
  return Head(14, 16) + C::WriteU16(28) + block;
}

std::string PlayerTitle(int32_t Id, const std::string& Title, const std::string& Second) {
  return Head(14, 17) + C::WriteU16(1) + C::WriteI32(Id) + C::WriteStr8(Title) + C::WriteStr8(Second);
}

std::string MentorMade() {
  return Head(14, 18) + Byte(1);
}

// The master comes before the count, and the count covers the apprentices alone. An empty list
// ends the message with a count of 0, which is what "mentor" sends.
std::string MasterAndApprentices(const Named& Master, const std::vector<Named>& Apprentices) {
  std::string m =
      Head(14, 19) + C::WriteI32(Master.first) + C::WriteStr8(Master.second) + Byte(int(Apprentices.size()));
  for (const auto& [id, name] : Apprentices) m += C::WriteI32(id) + C::WriteStr8(name);
  return m;
}

std::string EscortItems(const std::vector<Consignment>& Items) {
  std::string m = Head(73, 1) + Byte(int(Items.size()));
  for (const Consignment& c : Items) m += C::WriteStr8(c.Sender) + Byte(c.Place) + WireItem(c.Item, c.Count);
  return m;
}

std::string EscortCollected(uint8_t Place) {
  return Head(73, 2) + Byte(Place);
}

// The sender is written for code 6 only; with another code the message ends after the code and
// Sender is ignored.
std::string EscortAnswer(uint8_t Code, const std::string& Sender) {
  return Head(73, 3) + Byte(Code) + (Code == 6 ? C::WriteStr8(Sender) : std::string());
}

std::string DeathPenaltyItem(uint8_t Who, int32_t Item) {
  return Head(53, 12) + Byte(Who) + C::WriteI32(Item);
}

std::string TeleportRefusal(uint8_t Code) {
  return Head(53, 16) + Byte(Code);
}

std::string GeneralOwned() {
  return Head(53, 10);
}

std::string DeathProtection() {
  return Head(53, 11);
}

std::string PickUpRefused() {
  return Head(23, 25);
}

std::string ExpCoupon(int64_t Target, int64_t Progress, uint16_t Reward) {
  return Head(23, 77) + C::WriteI64(Target) + C::WriteI64(Progress) + C::WriteU16(Reward);
}

// The 8 is the notice number within 23/57. Reward is written for code 3 only, so code 2 gives a
// message of four bytes.
std::string ExpCouponNotice(uint8_t Code, uint16_t Reward) {
  return Head(23, 57) + Byte(8) + Byte(Code) + (Code == 3 ? C::WriteU16(Reward) : std::string());
}

std::string OnlineTime(int32_t Minutes) {
  return Head(71, 3) + C::WriteI32(Minutes) + C::WriteI32(0);
}

std::string EventRank(int32_t Id, uint8_t Kind, uint8_t Place) {
  return Head(81, 50) + C::WriteI32(Id) + Byte(Kind) + Byte(Place);
}

// Messages is assigned only once a command and its numbers have been read, so a false return
// leaves the caller's list as it was. Words after the expected ones are ignored.
bool NoticeCommand(const std::string& Line, std::vector<std::string>& Messages) {
  std::istringstream words(Line);
  std::string verb;
  words >> verb;
  // A default character serves as the source of the start position, so the figures follow it if
  // that position changes.
  const WorldCharacter walker;
  if (verb == "figures") {
    // The 22/11 goes first because the 22/15 after it names slot 1 again at the same spot, with
    // NPC 12 instead of 10.
    Messages = {PlaceFigures({{1, 10, walker.X + 120, walker.Y}, {2, 10, walker.X + 200, walker.Y}}, false),
                PlaceFigures({{1, 12, walker.X + 120, walker.Y, 7}}, true)};
  } else if (verb == "npcask") {
    Messages = {PartyNpcQuestion(2, 1, 30)};
  } else if (verb == "mentor") {
    int32_t master = 0;
    if (!(words >> master)) return false;
    Messages = {MentorBlock(1, master), MentorMade(), MasterAndApprentices({master, "Master"}, {}),
                PlayerTitle(master, B5("師父"), B5("Walker的師父"))};
  } else if (verb == "escort") {
    Messages = {EscortItems({{B5("張三"), 1, 4, 2}, {B5("李四"), 3, 34, 1}}), EscortAnswer(6, B5("李四"))};
  } else if (verb == "rank") {
    // The numbers are read as int32_t because >> into a uint8_t takes a character: the 3 in "rank
    // 2001 3 1" would become 51, the code of the digit.
    int32_t id = 0, kind = 0, place = 0;
    if (!(words >> id >> kind >> place)) return false;
    Messages = {EventRank(id, uint8_t(kind), uint8_t(place))};
  } else if (verb == "replies") {
    Messages = {GeneralOwned(), PickUpRefused(), DeathProtection()};
  } else if (verb == "online") {
    int32_t minutes = 0;
    if (!(words >> minutes)) return false;
    Messages = {OnlineTime(minutes)};
  } else {
    return false;
  }
  return true;
}

}  // namespace testserver
