#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

class TFightHum;

class THuman;
struct TFighterStats;

// The fight controller: it opens and ends the fight field when the server says so, adds and
// removes fighters, keeps the fight states of the figures on the map, the hovered and the clicked
// fighter and the inspect mode. Its handlers take the message without its family byte.
class TFightManage {
 public:
  struct TFighterRef {
    uint8_t Active = 0;
    int32_t Slot = 0;
    uint8_t Kind = 0;
  };
  // One participant of 11/250 (34 bytes) or 11/5 (33 bytes, the state given once for all).
  struct TParticipant {
    uint8_t State = 0;
    uint8_t Kind = 0;
    int32_t Id = 0;
    uint16_t NpcSlot = 0;
    int32_t OwnerId = 0;
    uint8_t Column = 0, Row = 0;
    int32_t MaxHP = 0, MaxSP = 0, HP = 0, SP = 0;
    uint16_t Level = 0;
    uint8_t Element = 0, Class = 0;
  };
  static constexpr size_t kRecordSize = 34;
  static TParticipant ReadParticipant(std::string_view Record, uint8_t State);

  void SetHoverFighter(int Index) { PointAt(HoverFighter, Index); }
  void SetClickedFighter(int Index) { PointAt(ClickedFighter, Index); }
  void ClickHoverFighter();
  void DblClickHoverFighter();
  bool CanUseAutoAttackHere() const;
  // The map events' fight 1..200 with that number (0: none) and its music byte.
  uint8_t FindEventFight(uint8_t Number) const;
  uint8_t EventFightMusic(uint8_t Index) const;

  // Messages.
  void StartFight(std::string_view Payload);
  void JoinFighters(std::string_view Payload);
  void ParticipantLeft(std::string_view Payload);
  void FighterLeaves(std::string_view Payload);
  void ShowJoinRefusal(std::string_view Payload);
  void SetFigureFightStates(std::string_view Payload);
  void SetFightKind(std::string_view Payload);
  void UpdateMapNpcs(std::string_view Payload);
  // Round results (50/1, 50/2, 51/1) and the action each actor plays.
  void RevAttackSkill(std::string_view Payload);
  void RevAttackResult(std::string_view Payload);
  void RevFighterAttrs(std::string_view Payload);
  void PlaySkill(int ActorSlot, int TargetSlot, uint16_t SkillId);

  // Fight requests on the map: each checks its click mode and conditions, then sends 11/x.
  void PkClickedNpc();
  void JoinNpcFight();
  void PkClickedPlayer();
  void WatchClickedFight();
  void JoinClickedFight();
  void AttackClickedCityRival();
  void PkClickedCityPlayer();
  void AttackClickedOrganRival();
  void AttackClickedArmyPlayer();
  void AttackClickedCampRival();
  void AttackCityWarTarget(int32_t Slot);
  void JoinPostFight(int32_t Slot);
  void WatchPostFight(int32_t Slot);
  void WatchSpecialFight(int32_t Slot);
  void JoinSpecialFight(int32_t Slot);
  void AttackOrganGarNpc(int32_t Slot);
  void AttackCampGarNpc(int32_t Slot);
  void RequestCampPost(int32_t Slot);

  // Completion of the end transition: frees the field and lets the dispatch run again.
  void FinishFight();
  // The local player's own fight is over: pause, state 0, the end transition.
  void EndOwnFight();
  // The fight test console's skill: the plain attack for 10000, 10003, 10004, 10005 and 11002,
  // else the skill script "<id>.skl", from fighter Fighter at fighter Target, when both exist.
  void PlaySkillTest(int32_t Fighter, int32_t Target, int32_t SkillId);
  // Frees the field at once (a reset to the login state).
  void FreeField();
  // Events between the rounds (family 53).
  void SetStatuses(std::string_view Payload);
  void SetStatusLists(std::string_view Payload);
  void FighterFlees(std::string_view Payload);
  void AddDrops(std::string_view Payload);
  void SetFighterReady(std::string_view Payload);
  void ShowHelpSpeech(std::string_view Payload);
  void ShowPlayerHelpSpeech(std::string_view Payload);
  void MoveFighterPlace(std::string_view Payload);
  // Short notices: the general is already the player's (53/10), the protective return after three
  // deaths (53/11) or a fight left without answers (53/13), the enemy's random place (53/18).
  void ShowGeneralOwned(std::string_view Payload);
  void ShowDeathProtection(std::string_view Payload);
  void ShowIdleFightReturn(std::string_view Payload);
  void ShowEnemyRandomPlace(std::string_view Payload);
  // The values the rewards compare at the end of the fight, and the lines that report them.
  void SnapshotRewards();
  void ShowRewards();

  TFighterRef HoverFighter;
  TFighterRef ClickedFighter;
  int32_t TargetId = 0;
  uint16_t TargetSlot = 0;
  uint8_t RequestKind = 0;
  uint8_t InspectMode = 0;
  uint8_t CanInspect = 0;
  std::array<int64_t, 5> ExpBefore{};
  std::array<int32_t, 5> LoyaltyBefore{};
  std::array<int32_t, 5> PointsBefore{};
  std::array<uint8_t, 3> FieldTintCache{};
  uint8_t EventFightNo = 0;  // of the fight the last 11/250 opened
  uint8_t FightMusic = 0;    // the player's tune 1..3 since an event fight chose one

 private:
  // A hover or click record on a slot (-1: none).
  static void PointAt(TFighterRef& Ref, int Index);
  // The hovered fighter becomes the clicked one; null when no fighter is there to act on.
  TFightHum* TakeHoverAsClicked();
  // Places one participant; for 11/5 Joining is true.
  void PlaceParticipant(const TParticipant& P, bool Joining, uint8_t& State);
  void PlaceRecords(std::string_view Records, size_t Size, bool Joining, uint8_t JoinState);
  void TakeOwnState(const TParticipant& P, uint8_t State, uint8_t EventFightNo);
  // Stages the target and the kind and sends 11/Sub.
  void SendRequest(uint8_t Sub, uint8_t Kind);
  // Takes a figure of the engine or kind-16 tables as the target; false when none or out of reach.
  bool TargetFigure(const THuman* Figure, int32_t Slot, int32_t Reach);
  // Pause 3, state 0 and the end transition, whose completion is FinishFight.
  void StartEndTransition();
};

inline std::unique_ptr<TFightManage> FightManage;
