#include "FightSteps.h"

#include <sstream>

#include "net/PayloadCodec.h"

namespace testserver {

namespace {

using C = TPayloadCodec;

std::string Byte(int v) {
  return std::string(1, static_cast<char>(v));
}

// The 34-byte participant record; 11/5 leaves out its first byte.
std::string Record(const Fighter& F) {
  std::string r = Byte(F.State) + Byte(F.Kind) + C::WriteI32(F.Id) + C::WriteU16(0) + C::WriteI32(F.Owner);
  r += Byte(F.Column) + Byte(F.Row);
  r += C::WriteI32(static_cast<uint32_t>(F.MaxHP)) + C::WriteI32(static_cast<uint32_t>(F.MaxSP)) +
       C::WriteI32(static_cast<uint32_t>(F.HP)) + C::WriteI32(static_cast<uint32_t>(F.SP));
  r += C::WriteU16(F.Level) + Byte(F.Id % 6) + Byte(F.Id % 5);
  return r;
}

}  // namespace

std::vector<Fighter> SampleEnemies() {
  return {
      {1, 6, 10, 1, 1, 0, 80, 120, 8}, {1, 6, 11, 0, 2, 0, 150, 150, 12}, {1, 6, 12, 1, 3, 0, 60, 200, 15}};
}

std::string FightStart(int32_t OwnId, uint8_t Field, const std::vector<Fighter>& Enemies) {
  std::string m = Byte(11) + Byte(250) + Byte(Field) + Byte(0);
  m += Record({1, 2, OwnId, 3, 2, 0, 500, 500, 20, 120, 120});  // as the stats record has it
  for (const Fighter& f : Enemies) m += Record(f);
  return m;
}

std::string FightKind(uint8_t Kind, uint8_t Rule) {
  return Byte(11) + Byte(10) + Byte(Kind) + Byte(Rule);
}

std::string FightJoin(uint8_t State, const std::vector<Fighter>& Joining) {
  std::string m = Byte(11) + Byte(5) + Byte(State);
  for (const Fighter& f : Joining) m += Record(f).substr(1);
  return m;
}

std::string FighterLeaves(uint8_t Column, uint8_t Row) {
  return Byte(11) + Byte(1) + Byte(Column) + Byte(Row);
}

std::string ParticipantLeft(int32_t Id, uint16_t NpcSlot) {
  return Byte(11) + Byte(0) + C::WriteI32(Id) + C::WriteU16(NpcSlot);
}

std::string FigureFightState(int32_t PlayerId, uint8_t State) {
  return Byte(11) + Byte(4) + Byte(2) + C::WriteI32(PlayerId) + C::WriteU16(0) + Byte(State);
}

std::string MapNpcUpdate(uint16_t Slot, uint16_t X, uint16_t Y, uint8_t Flag, uint32_t HideMs) {
  return Byte(22) + Byte(4) + C::WriteU16(Slot) + Byte(0) + Byte(0) + C::WriteU16(X) + C::WriteU16(Y) +
         Byte(Flag) + C::WriteU32(HideMs);
}

bool FightCommand(const std::string& Line, int32_t OwnId, std::vector<std::string>& Messages,
                  std::string& Error) {
  std::istringstream words(Line);
  std::string verb;
  words >> verb;
  const auto number = [&](long long fallback) {
    long long v = fallback;
    if (!(words >> v)) v = fallback;
    return v;
  };
  if (verb == "fight") {
    const auto field = static_cast<uint8_t>(number(101));
    Messages = {FightStart(OwnId, field, SampleEnemies()), FightKind(1, 0)};
  } else if (verb == "fightjoin") {
    Messages = {FightJoin(1, {{1, 6, 10, 0, 0, 0, 90, 90, 9}})};
  } else if (verb == "fightleave") {
    const auto c = static_cast<uint8_t>(number(1));
    Messages = {FighterLeaves(c, static_cast<uint8_t>(number(1)))};
  } else if (verb == "fightleft") {
    const auto id = static_cast<int32_t>(number(OwnId));
    Messages = {ParticipantLeft(id, static_cast<uint16_t>(number(0)))};
  } else if (verb == "fightstate") {
    const auto id = static_cast<int32_t>(number(0));
    Messages = {FigureFightState(id, static_cast<uint8_t>(number(1)))};
  } else if (verb == "npcupdate") {
    const auto slot = static_cast<uint16_t>(number(1));
    const auto x = static_cast<uint16_t>(number(400));
    const auto y = static_cast<uint16_t>(number(400));
    const auto flag = static_cast<uint8_t>(number(0));
    Messages = {MapNpcUpdate(slot, x, y, flag, static_cast<uint32_t>(number(0)))};
  } else {
    return false;
  }
  if (Messages.empty()) Error = verb + ": nothing to send";
  return true;
}

}  // namespace testserver
