/*
 * Plays the server's side of the weekly activities and the festival. After world entry the walker
 * gets a week built around the current weekday; a join request is answered at once and followed by
 * a leave message from a background thread. The messages of both handlers go through one helper
 * that sends and then logs, with ActivityLine turning the bytes into text. The festival message is
 * only handed back by ActivityCommand, and the caller sends it.
 */
#include "ActivitySteps.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "GameServer.h"
#include "platform/AnsiText.h"
#include "tables/FActionList.h"

namespace testserver {
namespace {

constexpr uint32_t kFestivalDay = 46402;  // the sample folder's festival
// Counts from the join's answer, not from any sign that the activity has ended.
constexpr auto kLeaveAfter = std::chrono::minutes(1);

std::string U16(uint16_t v) {
  return {char(v), char(v >> 8)};
}

}  // namespace

// Two records fall on Today and the third on the day after, where the remainder wraps Saturday (6)
// to Sunday (0). The first two differ only in Kind.
std::string WalkerActivities(uint8_t Today) {
  using Info = TFActionList::rActivityInfo;
  const std::string race = platform::Utf8ToAnsi("賽跑"), quiz = platform::Utf8ToAnsi("問答");
  const std::vector<Info> week = {{.MapId = 1002,
                                   .X = 600,
                                   .Y = 620,
                                   .MinLevel = 1,
                                   .WeekDay = Today,
                                   .StartTime = "20:00",
                                   .Name = race,
                                   .KindText = platform::Utf8ToAnsi("競速"),
                                   .FileName = "Race",
                                   .Kind = 1},
                                  {.MapId = 1002,
                                   .X = 600,
                                   .Y = 620,
                                   .MinLevel = 1,
                                   .WeekDay = Today,
                                   .StartTime = "21:00",
                                   .Name = race,
                                   .KindText = platform::Utf8ToAnsi("競速"),
                                   .FileName = "Race",
                                   .Kind = 13},
                                  {.MapId = 1002,
                                   .X = 560,
                                   .Y = 600,
                                   .MinLevel = 10,
                                   .WeekDay = uint8_t((Today + 1) % 7),
                                   .StartTime = "19:30",
                                   .Name = quiz,
                                   .KindText = platform::Utf8ToAnsi("答題"),
                                   .FileName = "Quiz",
                                   .Kind = 7}};
  // Only the family byte is put in front here; the sub code and the records come from PackMessage.
  return std::string(1, char(80)) + TFActionList::PackMessage(week);
}

uint8_t ServerWeekDay() {
  const double seconds =
      std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  // Whole days since 30 December 1899. The system clock counts in UTC, so the weekday changes at
  // midnight UTC.
  const int64_t day = int64_t(std::floor(25569.0 + seconds / 86400.0));
  // Adding 6 makes Sunday 0. Day 25569, 1 January 1970, gives 25575 % 7 = 4, a Thursday.
  return uint8_t((day + 6) % 7);  // day 0 was a Saturday
}

// Takes a request of exactly four bytes and copies its two record bytes unchanged into both
// answers, the notice before the entry.
std::vector<std::string> JoinAnswer(const std::string& Request) {
  if (Request.size() != 4 || Request[0] != 80 || Request[1] != 1) return {};
  const std::string record = Request.substr(2, 2);
  return {std::string{80, 1, 5} + record, std::string{80, 2} + record};
}

std::string LeaveActivity(uint16_t Record) {
  return std::string{80, 4} + U16(Record);
}

std::string FestivalMessage() {
  // The day is split into two words, low word first. 46402 fits in 16 bits, so the second word is
  // 0.
  return std::string{68, 4} + U16(uint16_t(kFestivalDay)) + U16(uint16_t(kFestivalDay >> 16));
}

std::string ActivityLine(const std::string& Message) {
  if (Message.size() < 2 || Message[0] != 80) return {};
  // Reads a little-endian word as text and gives "?" when the message is too short, so a truncated
  // message can still be logged.
  const auto u16 = [&](size_t at) {
    return Message.size() >= at + 2 ? std::to_string(uint8_t(Message[at]) | uint8_t(Message[at + 1]) << 8)
                                    : "?";
  };
  switch (Message[1]) {
    case 1:
      return "80/1 notice kind " + std::to_string(Message.size() > 2 ? uint8_t(Message[2]) : 0) +
             " activity " + u16(3);
    case 2:
      return "80/2 enter activity " + u16(2);
    case 4:
      return "80/4 leave activity " + u16(2);
    case 6:
      return "80/6 activity table, " + u16(2) + " activities";
    default:
      return "80/" + std::to_string(uint8_t(Message[1]));
  }
}

void AddActivitySteps(GameServer& Server, std::function<void(const std::string&)> Log) {
  // Log may be empty; the message is sent either way. The handlers below keep their own copies of
  // this helper.
  const auto send = [Log](GameServer& s, const std::string& m) {
    s.Send(m);
    if (Log) Log("sent " + ActivityLine(m));
  };
  Server.AfterWorldEntry(
      [send](GameServer& s, const std::string&) { send(s, WalkerActivities(ServerWeekDay())); });
  Server.On(80, 1, [send](GameServer& s, const std::string& payload) {
    const std::vector<std::string> answer = JoinAnswer(payload);
    for (const std::string& m : answer) send(s, m);
    // A non-empty answer proves that the payload has four bytes, which the reads of bytes 2 and 3
    // below rely on.
    if (answer.empty()) return;
    const uint16_t record = uint16_t(uint8_t(payload[2]) | uint8_t(payload[3]) << 8);
    // Waiting on a thread of its own lets the handler return at once. The thread holds a reference
    // to the server, which must still exist when the minute is over. Each join starts its own
    // thread and so gets its own leave message.
    std::thread([&s, send, record] {
      std::this_thread::sleep_for(kLeaveAfter);
      send(s, LeaveActivity(record));
    }).detach();
  });
}

bool ActivityCommand(const std::string& Line, std::string& Message) {
  // Message is left untouched when the line is another command.
  if (Line != "festival") return false;
  Message = FestivalMessage();
  return true;
}

}  // namespace testserver
