/*
 * Plays three inns and a team of four places from one InnState, in which an NPC number of 0 marks
 * an empty place. InnList writes the state out as a message; InnAnswer checks a request, moves a
 * general between an inn and the team, and returns the replies in sending order. AddInnSteps ties
 * both to the game server with handlers that share one mutex, so a list sent later shows the moves
 * made before it.
 */
#include "InnSteps.h"

#include <mutex>

#include "GameServer.h"
#include "WorldSteps.h"
#include "net/PayloadCodec.h"
#include "runtime/Big5Text.h"

namespace testserver {
namespace {

using C = TPayloadCodec;

constexpr uint16_t kHuangZhong = 19;

std::string Head(uint8_t Family, uint8_t Sub) { return std::string{char(Family), char(Sub)}; }

std::string NameOf(uint16_t Npc) { return Npc == kHuangZhong ? B5("黃忠") : B5("關平"); }

// One entry of 31/6: 594 bytes and the name.
std::string Entry(uint8_t Inn, uint8_t Place, uint16_t Npc, uint16_t Level) {
  // The fixed part adds up to 14 + 4 + 12 + 5 + 1 + 543 + 8 + 7 = 594 bytes, the name's length
  // byte included.
  const std::string name = NameOf(Npc);
  std::string e{char(Inn), char(Place)};
  e += C::WriteU16(Npc) + C::WriteI64(int64_t(Level) * 1000) + C::WriteU16(Level);
  e += C::WriteU16(410) + C::WriteU16(120);  // HP, SP
  for (int k = 0; k < 6; ++k) e += C::WriteU16(14);
  e += std::string{char(1), char(85), char(1)} + C::WriteU16(3);  // state, loyalty, storable, points
  e += char(name.size()) + name;
  e += std::string(4 * 5, '\0') + std::string(3, '\0') + std::string(13 * 40, '\0');
  e += C::WriteU16(100) + C::WriteU16(64) + C::WriteU16(460) + C::WriteU16(130);  // vitality, maxima
  e += std::string{char(2), char(0), char(0)} + C::WriteU32(0);  // stars, extra byte, not bound
  return e;
}

// Searches up to the inn's capacity and returns 0 when nothing is free, which covers inn 3 with
// its starting capacity of 0. A capacity above 4 would run past the row of Places.
int FreePlace(const InnState& State, int Inn) {
  for (int p = 1; p <= State.Capacity[size_t(Inn)]; ++p)
    if (State.Places[size_t(Inn)][size_t(p)] == 0) return p;
  return 0;
}

int FreeTeam(const InnState& State) {
  for (int t = 1; t <= 4; ++t)
    if (State.Team[size_t(t)] == 0) return t;
  return 0;
}

}  // namespace

// Index 0 of both arrays stays unused, so the place numbers of the messages serve directly as
// indexes.
InnState::InnState() {
  Places[1][1] = kHuangZhong;
  Team[1] = kGeneralNpc;
}

std::string InnList(const InnState& State) {
  std::string m = Head(31, 6) + char(State.Capacity[1]) + char(State.Capacity[2]) + char(State.Capacity[3]);
  for (int inn = 1; inn <= 3; ++inn)
    for (int p = 1; p <= 4; ++p)
      if (const uint16_t npc = State.Places[size_t(inn)][size_t(p)])
        m += Entry(uint8_t(inn), uint8_t(p), npc, npc == kHuangZhong ? 25 : 18);
  return m;
}

std::string InnOpen() { return Head(31, 7); }

std::vector<std::string> InnAnswer(const std::string& Request, InnState& State, int32_t WalkerId) {
  // Bytes 2 and 3 are read for each sub-code, so four bytes are the minimum. An invalid request
  // returns an empty list before the state changes.
  if (Request.size() < 4 || uint8_t(Request[0]) != 31) return {};
  const uint8_t inn = uint8_t(Request[2]), second = uint8_t(Request[3]);
  if (inn < 1 || inn > 3) return {};
  auto& places = State.Places[inn];
  switch (uint8_t(Request[1])) {
    case 2: {  // take out the general of place `second`
      // The general goes to the lowest free team place. From the starting state, inn 1 place 1
      // moves to team place 2, and the replies carry 1 1 2 and then 1 1.
      const int team = FreeTeam(State);
      if (second < 1 || second > 4 || places[second] == 0 || team == 0) return {};
      State.Team[size_t(team)] = places[second];
      places[second] = 0;
      return {Head(31, 5) + char(inn) + char(second) + char(team), Head(31, 4) + char(inn) + char(second)};
    }
    case 3: {  // store team general `second`
      const int place = FreePlace(State, inn);
      if (second < 1 || second > 4 || State.Team[second] == 0) return {};
      // Comes after the check of the team place, so naming an empty team place gets no answer even
      // when the inn is full.
      if (place == 0) return {Head(31, 16) + char(inn) + char(1)};
      places[size_t(place)] = State.Team[second];
      State.Team[second] = 0;
      return {Head(31, 3) + char(inn) + char(place) + char(second),
              Head(15, 2) + C::WriteI32(WalkerId) + char(second)};
    }
    case 4: {  // exchange place `second` with team general Request[4]
      // A missing fifth byte becomes 0, which the range check below refuses.
      const uint8_t team = Request.size() >= 5 ? uint8_t(Request[4]) : 0;
      if (second < 1 || second > 4 || team < 1 || team > 4 || places[second] == 0 || State.Team[team] == 0)
        return {};
      // Both places are occupied here, so the exchange works with a full inn and a full team.
      std::swap(places[second], State.Team[team]);
      return {Head(31, 3) + char(inn) + char(second) + char(team),
              Head(31, 11) + char(team) + C::WriteU16(460) + C::WriteU16(130)};
    }
    default:
      return {};
  }
}

std::shared_ptr<InnState> AddInnSteps(GameServer& Server, int32_t WalkerId) {
  auto state = std::make_shared<InnState>();
  auto mutex = std::make_shared<std::mutex>();
  Server.After(1, 1, [state, mutex](GameServer& s, const std::string&) {
    std::lock_guard lock(*mutex);
    s.Send(InnList(*state));
  });
  for (uint8_t sub : {uint8_t(2), uint8_t(3), uint8_t(4)})
    Server.On(31, sub, [state, mutex, WalkerId](GameServer& s, const std::string& payload) {
      std::lock_guard lock(*mutex);
      for (const std::string& m : InnAnswer(payload, *state, WalkerId)) s.Send(m);
    });
  return state;
}

bool InnCommand(const std::string& Line, std::string& Message) {
  if (Line != "inn") return false;
  Message = InnOpen();
  return true;
}

}  // namespace testserver
