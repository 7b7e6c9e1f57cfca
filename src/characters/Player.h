#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "characters/Human.h"

// The local player (its own state and walking come with their own work).
class TPlayer : public TBasePlayer {
 public:
  TPlayer() : TBasePlayer(0) { Kind = kKindLocalPlayer; }
  // Plans and starts a walk to the mouse point; tells the server with 6/1.
  void WalkToMouse();
  // Plans the route to TargetX/TargetY inside the 81 x 81 window; no route leaves the target on
  // the player's own position.
  void PlanLocalPath();
  // The server's (1) or a plain (0) stop: stops a walk and sends 6/2; nothing while locked.
  void SetMoveLock(uint8_t Value);
  // Reports the walk target (6/1) or a stop (6/2) unless it is the one last reported.
  void SendMove(uint8_t SubCode);
  // Walk starts of the keyboard (to TargetX/TargetY), the minimap, the map window and navigation.
  void WalkToTarget();
  void WalkToMapPoint(int32_t X, int32_t Y);
  // Whether a local route reaches the cell of the point; the player is left standing.
  bool CanWalkTo(int32_t X, int32_t Y);
  // The city-war lines: where the player may walk, and whether it may use an item where it stands.
  bool CityWarAllowsPoint(int32_t X, int32_t Y) const;
  bool CityWarAllowsHere() const;
  // Leaves the army production job (39/50).
  void StopProduction();
  // Turns the running pose toward a screen point.
  void TurnPoseToward(int32_t X, int32_t Y);
  // Whether the player may start walking now (not busy, not in a state that forbids walking).
  bool MayWalk() const { return true; }
  TSkillSlot* SkillSlot(int32_t Slot) override { return Slot >= 1 && Slot <= 150 ? &Skills[Slot] : nullptr; }

  // The frame's update of the player, then its figure.
  void UpdateAndDraw() { DrawOnMap(); }

  // Families 3 and 4: the player record; the local player's own is applied, another player's
  // goes to the world-player table.
  void ReadPlayerRecord(std::string_view Payload);
  // 5/3: the stats block and the learned skills.
  void ReadStatsRecord(std::string_view Payload);
  // At the end of a scene change: hides the windows that belong to the scene left.
  void CloseSceneWindows();

  uint16_t SceneNumber = 0;
  uint16_t MapNo = 0;
  uint16_t StatusValue = 0;
  double BankRentUntil = 0;
  uint8_t MartialCapStep = 0;
  uint8_t DungeonResets = 0;
  int32_t WuzhuCoins = 0;
  int32_t OfficialSilver = 0;
  uint8_t RelogFlag = 0;
  uint8_t QuizOpen = 0;
  uint8_t SkillCount = 0;
  int32_t BuffTimerValue = 0;
  uint16_t BuffTimerCount = 0;
  uint32_t BuffTimerTick = 0;
  uint8_t SkillLimit = 0;
  int32_t VipValueA = 0, VipValueB = 0;
  uint32_t GeneralExpA = 0, GeneralExpB = 0, GeneralExpC = 0;
  bool EnteredWorld = false;  // an own record arrived since login
  uint8_t WarCityNo = 0;
  uint8_t SiegeSide = 0;
  uint8_t ProductionJob = 0;
  uint8_t HeadMarkOn = 0;
  uint8_t SceneKind = 0;
  uint8_t InFight = 0;
  uint8_t MoveLock = 0;
  uint8_t TeamRole = 0;
  bool WalkingToTarget = false;
  bool TrackMissionA = false;
  bool TrackMissionB = false;
  std::array<TSkillSlot, 151> Skills{};  // 1..150

 private:
  void StartWalk(int32_t X, int32_t Y, bool LongRoute);
};

inline std::unique_ptr<TPlayer> Player;
