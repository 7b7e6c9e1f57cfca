#pragma once
#include <cstdint>
#include <functional>
#include <string>

class THuman;

// What the siege engines, posts, city-war troops and camp battles reach of the windows, the army
// and city managers and the fight. An empty hook behaves as if its owner did not exist.
namespace character_seams {

struct Siege {
  // The confirmation box with the figure as speaker (null: none), OK and Cancel; no time limit.
  std::function<void(const THuman* Speaker, const std::string& Text, std::function<void()> Ok,
                     std::function<void()> Cancel)>
      Ask;
  std::function<void(const std::string& Text)> RisingNotice;  // size 16, white
  std::function<void(const std::string& Text)> ChatNotice;    // chat channel 0
  // 41/1 .. 41/7 with the clicked engine slot where the request carries it.
  std::function<void(uint8_t SubCode, uint8_t Slot)> SendCityRequest;
  std::function<void()> HideRidingMenu;
  // The menus of the status panel for the clicked player and the clicked map NPC.
  std::function<void()> ShowPlayerMenu;
  std::function<void()> ShowNpcMenu;
  // The army and city managers.
  std::function<uint8_t()> ArmyRank;  // 1..4 may use engines without contribution
  std::function<int32_t()> ArmyContribution;
  std::function<uint8_t(int32_t ArmyId)> SideOfArmy;  // the army battle's side, 1 or 2
  // The rally point of the city-war record of a city; false when there is none.
  std::function<bool(uint8_t City, int32_t& X, int32_t& Y)> RallyPoint;
  // Ground object 1..N of the map takes a picture of the cache by name.
  std::function<void(int32_t Object, const std::string& Picture)> GroundObjectPicture;
  // Fight requests on an engine slot or a troop slot.
  std::function<void(int32_t Slot)> AttackEngine;
  std::function<void(int32_t Slot)> JoinEngineFight;
  std::function<void(int32_t Slot)> WatchEngineFight;
  std::function<void(int32_t Slot)> AttackCampGarNpc;
  std::function<void(int32_t Slot)> WatchGarNpcFight;
  std::function<void(int32_t Slot)> AttackOrganGarNpc;
  std::function<void(int32_t Slot)> JoinForeignNpcFight;
  std::function<void(int32_t Slot)> WatchForeignNpcFight;
  // The fight's own answer to a click on a camp engine in a fight.
  std::function<void(int32_t Slot)> GarNpcHook;
};

inline Siege SiegeHooks;

}  // namespace character_seams
