/*
 * Decides whether a map point, or the player's own position, is on the permitted side of a city's
 * boundary lines. Both checks get the war side and the lines through hooks. With BeyondLine
 * unwired no point counts as past a line, so rules that demand being past one refuse.
 */
#include "characters/CharacterSeams.h"
#include "characters/HumManage.h"
#include "characters/Player.h"

namespace cs = character_seams;

namespace {

bool Beyond(int32_t X, int32_t Y, int32_t City, int32_t Line) {
  return cs::Ask(cs::CityHooks.BeyondLine, false, X, Y, City, Line);
}

// The city gate is the map's siege post 2; it stands while that post is there with HP left.
bool GateStanding() {
  if (!HumManage) return false;
  const TGarNpc* gate = HumManage->Engines[2].get();
  return gate && gate->HP > 0;
}

}  // namespace

bool TPlayer::CityWarAllowsPoint(int32_t X, int32_t Y) const {
  if (cs::IsGmBody(Id) || WarCityNo == 0) return true;
  const uint8_t side = cs::Ask(cs::CityHooks.WarSideOf, uint8_t{0}, CityCamp, ArmyId);
  const auto past = [&](int32_t line) { return Beyond(X, Y, WarCityNo, line); };
  if (side == 1) return !past(2);
  if (side != 2) return true;
  if (!GateStanding()) return past(3);
  if (SiegeSide == 0) return past(2);
  if (SiegeSide == 1) return !past(2) && past(3);
  return true;
}

bool TPlayer::CityWarAllowsHere() const {
  const uint8_t city = cs::Ask(cs::CityHooks.CityOfScene, uint8_t{0}, MapNo, uint8_t{3});
  if (city == 0) return true;
  const uint8_t side = cs::Ask(cs::CityHooks.WarSideOf, uint8_t{0}, CityCamp, ArmyId);
  if (side == 1) {
    const uint8_t gate = cs::Ask(cs::CityHooks.GateByte, uint8_t{0}, city);
    if (gate == 0) return !Beyond(MapX, MapY, city, 2);
    if (gate == 1) return !Beyond(MapX, MapY, city, 3);
    return false;
  }
  if (side == 2) return Beyond(MapX, MapY, city, 1);
  return false;
}
