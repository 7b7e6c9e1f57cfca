/*
 * Answers a client's map events and keeps track of the map its character stands on. AddEventSteps
 * creates one Place that its handlers share through a shared_ptr, so it outlives the call. A login
 * sets it, a door moves it along kDoors, and an NPC click reads its scene set to ask Services for
 * an answer. It follows one character at a time: a login with a known account replaces it, and an
 * unknown account leaves it as it was.
 */
#include "EventSteps.h"

#include <memory>
#include <mutex>

#include "GameServer.h"
#include "WorldSteps.h"
#include "net/PayloadCodec.h"
#include "support/PeerMessages.h"

namespace testserver {

namespace {

using C = TPayloadCodec;

std::string Byte(int v) {
  return std::string(1, static_cast<char>(v));
}

// Where a door of each sample map leads: the map behind it, just off its door there, and the
// scene set of that map. The ferry's two banks are two maps of one scene set.
struct DoorTarget {
  uint16_t From;
  uint16_t Door;
  uint16_t To;
  uint16_t X, Y;
  uint16_t SceneSet;
};
constexpr DoorTarget kDoors[] = {{1002, 1, 1001, 310, 380, 1001},
                                 {1001, 1, 1002, 700, 820, 1002},
                                 {1001, 2, 1003, 120, 460, 1003},
                                 {1003, 1, 1001, 540, 200, 1001},
                                 {kFerryBank, 1, kFarBank, 310, 380, kFerryScene},
                                 {kFarBank, 1, kFerryBank, 310, 380, kFerryScene}};

// The character logged in and where it stands: its map and scene set.
struct Place {
  int32_t Id = 0;
  uint16_t Map = 0, Scene = 0;
};

Place PlaceOf(const WorldCharacter& c) {
  // Scene 0 stands for the map's own number: a character on map 1002 with Scene 0 gets scene set
  // 1002, while the Ferryman on map 2005 keeps 1005.
  return {c.Id, c.Map, c.Scene != 0 ? c.Scene : c.Map};
}

}  // namespace

WorldCharacter Ferryman() {
  WorldCharacter c;
  c.Account = "ferryman";
  c.Id = 1013;
  c.Name = "Ferryman";
  c.Map = kFerryBank;
  c.Scene = kFerryScene;
  c.X = 310;
  c.Y = 380;
  return c;
}

std::string EventResult(uint8_t Sub, uint8_t Mode, uint8_t Kind, uint16_t Operand, uint8_t ResultSub,
                        int32_t Value, uint16_t Ref) {
  // The message is 17 bytes long: Mode is at offset 6, Kind at 7, Operand at 8, ResultSub at 10,
  // Value at 11 and Ref at 15.
  return Byte(20) + Byte(Sub) + Byte(0) + C::WriteU16(0) + Byte(0) + Byte(Mode) + Byte(Kind) +
         C::WriteU16(Operand) + Byte(ResultSub) + C::WriteI32(Value) + C::WriteU16(Ref);
}

std::string SceneChange(int32_t Id, uint16_t Scene, uint16_t X, uint16_t Y, uint16_t SceneSet) {
  return Byte(12) + C::WriteI32(Id) + C::WriteU16(Scene) + C::WriteU16(X) + C::WriteU16(Y) + C::WriteU16(1) +
         C::WriteU16(SceneSet) + C::WriteU16(0);
}

void AddEventSteps(GameServer& Server, const WorldCharacter& Character,
                   std::function<void(const std::string&)> Log, NpcServices Services) {
  MoreWorldCharacters().push_back(Ferryman());
  auto scene = std::make_shared<Place>(PlaceOf(Character));
  auto say = [Log](const std::string& line) {
    if (Log) Log(line);
  };
  // Each login starts where its character stands.
  Server.After(1, 1, [scene, Character](GameServer&, const std::string& payload) {
    const std::string account = testsupport::ReadLogin(payload).account;
    if (account == Character.Account) *scene = PlaceOf(Character);
    for (const WorldCharacter& c : MoreWorldCharacters())
      if (account == c.Account) *scene = PlaceOf(c);
  });
  Server.On(20, 1, [say, scene, Services](GameServer& s, const std::string& payload) {
    const uint16_t slot = payload.size() >= 4 ? C::U16At(payload, 2) : 0;
    // Calling an empty std::function would throw, hence the test. Services gets the scene set, so
    // both ferry banks ask for 1005.
    const std::vector<std::string> served =
        Services ? Services(scene->Scene, slot) : std::vector<std::string>{};
    if (!served.empty()) {
      say("event: NPC " + std::to_string(slot) + " clicked, answering with its service");
      for (const std::string& m : served) s.Send(m);
      return;
    }
    say("event: NPC " + std::to_string(slot) + " clicked, answering with talk 3");
    s.Send(EventResult(1, 1, 3, slot, 0, 0, 3));
  });
  for (uint8_t sub : {uint8_t(2), uint8_t(3)}) {
    Server.On(20, sub, [say, sub](GameServer& s, const std::string& payload) {
      const uint16_t slot = payload.size() >= 4 ? C::U16At(payload, 2) : 0;
      say(std::string("event: NPC ") + std::to_string(slot) + (sub == 2 ? " bumped" : " zone entered"));
      s.Send(EventResult(1, 1, 3, slot, 0, 0, 2));
    });
  }
  Server.On(20, 6, [say](GameServer& s, const std::string&) {
    say("event: ended");
    s.Send(Byte(20) + Byte(8));
  });
  for (uint8_t sub : {uint8_t(4), uint8_t(8)}) {
    Server.On(20, sub, [say, scene, sub](GameServer& s, const std::string& payload) {
      const uint16_t door = payload.size() >= 4 ? C::U16At(payload, 2) : 0;
      say(std::string("event: door ") + std::to_string(door) + (sub == 4 ? " clicked" : " walked in"));
      s.Send(EventResult(2, 2, 0, 0, 0, 0, 0));
      for (const DoorTarget& d : kDoors) {
        // The map is compared, not the scene set: both ferry banks share 1005 and number their
        // door 1, so only the map tells them apart.
        if (d.From != scene->Map || d.Door != door) continue;
        *scene = {scene->Id, d.To, d.SceneSet};
        s.Send(SceneChange(scene->Id, d.To, d.X, d.Y, d.SceneSet));
        say("event: scene change to map " + std::to_string(d.To) + " of scene " + std::to_string(d.SceneSet));
        // The loop must stop because the place has just changed. Door 1 of 1002 leads to 1001, and
        // the next row, door 1 of 1001, would then match and send the player straight back to
        // 1002.
        break;
      }
      // An unlisted door gets 20/8 too, so the event ends there without a scene change.
      s.Send(Byte(20) + Byte(8));
    });
  }
}

}  // namespace testserver
