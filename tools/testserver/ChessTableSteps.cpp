/*
 * Scripts a four-seat chess table for one test account, so that a single client can join, draw,
 * win and leave without other players or any game logic. AddChessTableSteps adds the account,
 * sends its entry messages after login and passes requests to ChessAnswer, which picks fixed
 * replies by family, sub-code and action byte. The only state is gSeated, set by a join and
 * cleared by a leave, which ChessSeated shows to the other table games.
 */
#include "ChessTableSteps.h"

#include <atomic>
#include <cstdint>
#include <utility>

#include "CrowdSteps.h"
#include "GameServer.h"
#include "WorldSteps.h"
#include "net/PayloadCodec.h"
#include "support/PeerMessages.h"

namespace testserver {

namespace {

using C = TPayloadCodec;

std::string Message(uint8_t Family, uint8_t Sub, const std::string& Fields = {}) {
  return std::string{char(Family), char(Sub)} + Fields;
}

std::string Bytes(std::initializer_list<int> Values) {
  std::string out;
  for (int v : Values) out += char(v);
  return out;
}

// Indexed by seat minus one, in step with kNames; entry 0 is the player's own seat and stays
// blank.
constexpr int32_t kOthers[4] = {0, 3101, 3102, 3103};
const char* const kNames[4] = {"", "Chen", "Lin", "Wu"};
std::atomic<bool> gSeated{false};
constexpr double kPeriod = 46372.0;  // 2026-12-16

}  // namespace

bool ChessSeated() {
  return gSeated;
}

WorldCharacter Chessman() {
  WorldCharacter c;
  c.Account = "chessman";
  c.Id = 1011;
  c.Name = "Chessman";
  c.OwnSwitches = true;
  return c;
}

std::vector<std::string> ChessmanEntry(uint16_t Map, uint16_t X, uint16_t Y) {
  std::string flags(51, '\0');
  flags[14] = 1;  // the money menu's four-number lottery
  flags[31] = 1;  // the chess table
  std::vector<std::string> out{Message(26, 4, C::WriteI32(100000) + C::WriteI32(0)), Message(1, 15, flags)};
  // The three stand 60 apart: with X 550 they are placed at 610, 670 and 730.
  for (int i = 1; i <= 3; ++i)
    out.push_back(
        OtherRecord(kOthers[i], 1, 1, 2, 3, Map, uint16_t(X + 60 * i), uint16_t(Y + 40), kNames[i]));
  return out;
}

std::vector<std::string> ChessAnswer(const std::string& Payload) {
  if (Payload.size() < 2) return {};
  const uint8_t family = uint8_t(Payload[0]), sub = uint8_t(Payload[1]);
  if (family == 57 && sub == 5) {
    std::string rooms = Bytes({1});
    // Room 1 is sent with 3 and rooms 2 to 6 with 5 down to 1; the second number runs 1, 2, 0 and
    // repeats.
    for (int room = 1; room <= 6; ++room)
      rooms += C::WriteI32(room == 1 ? 3 : 7 - room) + C::WriteI32(room % 3);
    return {Message(57, 4, rooms)};
  }
  if (family == 57 && sub == 4) {
    // Rooms 4 to 6 ask thirty stakes of 5000 and more: more than the chessman's money.
    if (Payload.size() >= 3 && uint8_t(Payload[2]) >= 9) return {Message(60, 4, Bytes({4}))};
    gSeated = true;
    std::string seats = Bytes({11, 1});
    // The player has seat 1, so the others start at 2, with 40000, 60000 and 80000.
    for (int s = 2; s <= 4; ++s) seats += char(s) + C::WriteI32(kOthers[s - 1]) + C::WriteI32(20000 * s);
    return {Message(57, 1, Bytes({3, 1})),
            Message(60, 1, seats),
            Message(60, 3, Bytes({1, 2})),
            Message(60, 3, Bytes({9})),
            Message(60, 1, Bytes({7, 1, 11, 12, 13, 25})),
            Message(60, 3, Bytes({2})),
            Message(60, 3, Bytes({3, 1}))};
  }
  if (family == 57 && sub == 1) {
    // Reads and clears the flag in one step, so a leave without a chess join before it, or a
    // second leave, gets no chess answer.
    if (!gSeated.exchange(false)) return {};
    return {Message(57, 2)};
  }
  if (family == 61 && sub == 11 && Payload.size() >= 7)
    return {Message(61, 11, Bytes({1}) + Payload.substr(2, 5) + C::WriteDouble(kPeriod)),
            Message(61, 13, C::WriteDouble(kPeriod) + Bytes({7, 7, 7, 1}))};
  // From here on only 60/1 is left, and its third byte is the action.
  if (family != 60 || sub != 1 || Payload.size() < 3) return {};
  if (Payload[2] == 3) return {Message(60, 1, Bytes({3, 15, 5, 4, 4, 4, 25}))};
  // After phase 5 come four hands, each led by its number of tiles. The winner's 5 are the dealt
  // 11, 12, 13, 25 and the drawn 25, so this list has to match the deal and the draw above; the
  // others hold 4 each.
  if (Payload[2] == 2)
    return {Message(60, 1, Bytes({2, 0})),
            Message(60, 3, Bytes({5,  5, 11, 12, 13, 25, 25, 4,  11, 14, 16,
                                  22, 4, 15, 17, 21, 23, 4,  24, 26, 27, 17}))};
  return {};
}

void AddChessTableSteps(GameServer& Server, std::function<void(const std::string&)> Log) {
  MoreWorldCharacters().push_back(Chessman());
  Server.After(1, 1, [](GameServer& s, const std::string& payload) {
    // The handler runs for each login, so other accounts are turned away here.
    if (testsupport::ReadLogin(payload).account != Chessman().Account) return;
    for (const std::string& m : ChessmanEntry(1002, 550, 590)) s.Send(m);
  });
  const auto answer = [Log](GameServer& s, const std::string& payload) {
    if (Log) Log("chess request " + Hex(payload));
    for (const std::string& m : ChessAnswer(payload)) s.Send(m);
  };
  // ChessAnswer has no reply for 60/2; it is listed so that the request still gets its log line.
  for (const auto& [family, sub] : {std::pair{57, 1}, {57, 4}, {57, 5}, {60, 1}, {60, 2}, {61, 11}})
    Server.After(uint8_t(family), uint8_t(sub), answer);
}

}  // namespace testserver
