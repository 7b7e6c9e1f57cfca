#include "EventSteps.h"

#include <memory>
#include <mutex>

#include "GameServer.h"
#include "WorldSteps.h"
#include "net/PayloadCodec.h"

namespace testserver {

namespace {

using C = TPayloadCodec;

std::string Byte(int v) {
  return std::string(1, static_cast<char>(v));
}

// Where a door of each sample map leads: the map behind it, just off its door there.
struct DoorTarget {
  uint16_t From;
  uint16_t Door;
  uint16_t To;
  uint16_t X, Y;
  uint16_t SceneSet;
};
constexpr DoorTarget kDoors[] = {{1002, 1, 1001, 310, 380, 1},
                                 {1001, 1, 1002, 700, 820, 2},
                                 {1001, 2, 1003, 120, 460, 1},
                                 {1003, 1, 1001, 540, 200, 1}};

}  // namespace

std::string EventResult(uint8_t Sub, uint8_t Mode, uint8_t Kind, uint16_t Operand, uint8_t ResultSub,
                        int32_t Value, uint16_t Ref) {
  return Byte(20) + Byte(Sub) + Byte(0) + C::WriteU16(0) + Byte(0) + Byte(Mode) + Byte(Kind) +
         C::WriteU16(Operand) + Byte(ResultSub) + C::WriteI32(Value) + C::WriteU16(Ref);
}

std::string SceneChange(int32_t Id, uint16_t Scene, uint16_t X, uint16_t Y, uint16_t SceneSet) {
  return Byte(12) + C::WriteI32(Id) + C::WriteU16(Scene) + C::WriteU16(X) + C::WriteU16(Y) + C::WriteU16(1) +
         C::WriteU16(SceneSet) + C::WriteU16(0);
}

void AddEventSteps(GameServer& Server, const WorldCharacter& Character,
                   std::function<void(const std::string&)> Log, NpcServices Services) {
  auto scene = std::make_shared<uint16_t>(Character.Map);
  auto say = [Log](const std::string& line) {
    if (Log) Log(line);
  };
  Server.On(20, 1, [say, scene, Services](GameServer& s, const std::string& payload) {
    const uint16_t slot = payload.size() >= 4 ? C::U16At(payload, 2) : 0;
    const std::vector<std::string> served = Services ? Services(*scene, slot) : std::vector<std::string>{};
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
    Server.On(20, sub, [say, scene, sub, Character](GameServer& s, const std::string& payload) {
      const uint16_t door = payload.size() >= 4 ? C::U16At(payload, 2) : 0;
      say(std::string("event: door ") + std::to_string(door) + (sub == 4 ? " clicked" : " walked in"));
      s.Send(EventResult(2, 2, 0, 0, 0, 0, 0));
      for (const DoorTarget& d : kDoors) {
        if (d.From != *scene || d.Door != door) continue;
        *scene = d.To;
        s.Send(SceneChange(Character.Id, d.To, d.X, d.Y, d.SceneSet));
        say("event: scene change to " + std::to_string(d.To));
        break;
      }
      s.Send(Byte(20) + Byte(8));
    });
  }
}

}  // namespace testserver
