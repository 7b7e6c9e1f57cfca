#pragma once
#include <cstdint>
#include <functional>

class TFollowNpc;

// What the general roster reaches outside the characters: the general windows, the fight field
// and the strengthening checks of the skills and items. An empty hook answers false and does
// nothing.
namespace character_seams {

struct TRosterHooks {
  // A general of the local player left: the strengthening window hides, and the status,
  // upgrade, skill, equipment and general-experience windows reselect their character.
  std::function<void()> HideStrengthenWindow;
  std::function<void()> ReselectGeneralWindows;
  // 15/23 set a general's upgrade level: the upgrade window shows the result.
  std::function<void(TFollowNpc& General)> UpgradeLevelSet;
  // The fighter of a player's general takes the aura too.
  std::function<void(int32_t PlayerId, uint16_t GeneralId, uint8_t Aura)> FighterAura;
  // The local player's acting fighter is cleared when it is a general.
  std::function<void()> ClearActingGeneralFighter;
  // The strengthening window takes the general, and an item can be used on it.
  std::function<bool(uint16_t GeneralId)> StrengthenWindowAccepts;
  std::function<bool(uint16_t GeneralId)> HasItemForGeneral;
  // A skill slot of a local general changed (28/2): the general skill-book and skill-upgrade windows
  // refresh and take the new level.
  std::function<void(TFollowNpc& General, uint16_t SkillId, uint8_t Level)> GeneralSkillChanged;
};
inline TRosterHooks RosterHooks;

}  // namespace character_seams
