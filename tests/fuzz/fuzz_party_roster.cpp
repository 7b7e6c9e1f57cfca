// The party messages (family 13 with 19/4 and 22/1) and the general messages (families 15 and 19,
// 28/2) over random payloads, with the local player and two other players on the map so that the
// updates reach figures, their parties and their generals.
// ctest runs: 500
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "characters/CY_TeamManage.h"
#include "characters/CharacterSeams.h"
#include "characters/FNpcManage.h"
#include "characters/HumManage.h"
#include "characters/Player.h"
#include "map/Map.h"

// Builds a new map, local player and player table for each input, so objects changed by one
// message are not carried into the next run. The handlers are called directly, without a route
// table: the first input byte selects one and the remaining bytes become its payload. The team and
// roster objects are locals, while the world they work on is held in globals, which must be in
// place before a handler runs and are dropped at the end.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first byte is read as the selector, and on an empty input size - 1 would wrap round to a
  // huge length.
  if (size < 1) return 0;
  namespace cs = character_seams;
  // A fixed tick count keeps timing out of the result, so a failing input fails the same way when
  // replayed.
  cs::Clocks.Ticks = [] { return uint32_t{1000}; };
  Map = std::make_unique<TMap>("");
  Player = std::make_unique<TPlayer>();
  HumManage = std::make_unique<THumManage>();
  TCY_TeamManage team;
  TFNpcManage roster;
  // Each id repeats one byte, so it reads the same in either byte order and is easy for the fuzzer
  // to hit.
  Player->Id = 0x02020202;
  HumManage->ShowPlayer(0x01010101);
  HumManage->ShowPlayer(0x03030303);
  // A one-byte input gives an empty payload, which the handlers must also withstand. No sub-code
  // is put in front.
  const std::string p(reinterpret_cast<const char*>(data) + 1, size - 1);
  using Handler = void (*)(TCY_TeamManage&, TFNpcManage&, const std::string&);
  // Lambdas without captures convert to one pointer type, which lets methods of two classes share
  // a table. The order matters: moving an entry changes which handler a saved input reaches.
  static constexpr Handler kHandlers[] = {
      [](TCY_TeamManage& t, TFNpcManage&, const std::string& s) { t.MemberLeft(s); },
      [](TCY_TeamManage& t, TFNpcManage&, const std::string& s) { t.MemberJoined(s); },
      [](TCY_TeamManage& t, TFNpcManage&, const std::string& s) { t.ApplyTeamList(s); },
      [](TCY_TeamManage& t, TFNpcManage&, const std::string& s) { t.InviteAnswered(s); },
      [](TCY_TeamManage& t, TFNpcManage&, const std::string& s) { t.SetMarkers(s); },
      [](TCY_TeamManage& t, TFNpcManage&, const std::string& s) { t.ClearMarker(s); },
      [](TCY_TeamManage& t, TFNpcManage&, const std::string& s) { t.ShowJoinRefusal(s); },
      [](TCY_TeamManage& t, TFNpcManage&, const std::string& s) { t.LeaderChanged(s); },
      [](TCY_TeamManage& t, TFNpcManage&, const std::string& s) { t.FightingGeneralChanged(s); },
      [](TCY_TeamManage& t, TFNpcManage&, const std::string& s) { t.MapNpcStateChanged(s); },
      [](TCY_TeamManage&, TFNpcManage& r, const std::string& s) { r.GeneralJoined(s); },
      [](TCY_TeamManage&, TFNpcManage& r, const std::string& s) { r.GeneralLeft(s); },
      [](TCY_TeamManage&, TFNpcManage& r, const std::string& s) { r.GeneralVitalityChanged(s); },
      [](TCY_TeamManage&, TFNpcManage& r, const std::string& s) { r.ApplyGeneralLists(s); },
      [](TCY_TeamManage&, TFNpcManage& r, const std::string& s) { r.PlayersMounted(s); },
      [](TCY_TeamManage&, TFNpcManage& r, const std::string& s) { r.PlayerDismounted(s); },
      [](TCY_TeamManage&, TFNpcManage& r, const std::string& s) { r.PlayerGeneralsChanged(s); },
      [](TCY_TeamManage&, TFNpcManage& r, const std::string& s) { r.RevInitFNpc(s); },
      [](TCY_TeamManage&, TFNpcManage& r, const std::string& s) { r.GeneralNameChanged(s); },
      [](TCY_TeamManage&, TFNpcManage& r, const std::string& s) { r.GeneralSkillSlotsChanged(s); },
      [](TCY_TeamManage&, TFNpcManage& r, const std::string& s) { r.GeneralAuraChanged(s); },
      [](TCY_TeamManage&, TFNpcManage& r, const std::string& s) { r.GeneralAttrsChanged(s); },
      [](TCY_TeamManage&, TFNpcManage& r, const std::string& s) { r.GeneralUpgradeStarChanged(s); },
      [](TCY_TeamManage&, TFNpcManage& r, const std::string& s) { r.ShowGeneralInfo(s); },
      [](TCY_TeamManage&, TFNpcManage& r, const std::string& s) { r.GeneralMaxVitalityChanged(s); },
      [](TCY_TeamManage&, TFNpcManage& r, const std::string& s) { r.GeneralBindChanged(s); },
      [](TCY_TeamManage&, TFNpcManage& r, const std::string& s) { r.GeneralDateChanged(s); },
      [](TCY_TeamManage&, TFNpcManage& r, const std::string& s) { r.FightingGeneralSet(s); },
      [](TCY_TeamManage&, TFNpcManage& r, const std::string& s) { r.FightingGeneralCleared(s); },
      [](TCY_TeamManage&, TFNpcManage& r, const std::string& s) { r.GeneralRetiredChanged(s); },
      [](TCY_TeamManage&, TFNpcManage& r, const std::string& s) { r.GeneralSkillsChanged(s); },
  };
  // A party first, so the later message finds one; then the message the first byte picks.
  team.ApplyTeamList(std::string("\x06\x01\x01\x01\x01\x02\x02\x02\x02\x02\x03\x03\x03\x03", 14));
  // With 31 entries, a first byte of 40 gives index 9, MapNpcStateChanged, and 255 gives index 7,
  // LeaderChanged.
  kHandlers[data[0] % std::size(kHandlers)](team, roster, p);
  // The team and roster outlive these globals, as locals are destroyed only on return, so their
  // destructors must not rely on them.
  HumManage.reset();
  Player.reset();
  Map.reset();
  cs::Clocks = {};
  return 0;
}
