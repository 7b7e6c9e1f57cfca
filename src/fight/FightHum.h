#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "characters/Human.h"
#include "fight/BaseStatus.h"
#include "fight/Number.h"

// The stats a participant record gives a fighter.
struct TFighterStats {
  int32_t MaxHP = 0, MaxSP = 0, HP = 0, SP = 0;
  uint16_t Level = 0;
  uint8_t Element = 0;  // 0..5
  uint8_t Class = 0;    // 0..4
};

// One fighter on the fight field: a copy of the figure it stands for, with its place, side, owner
// and this round's command. The field keeps 21 of them, one per slot (its pick index).
class TFightHum : public THuman {
 public:
  static constexpr double kSpeed = 0.36;  // px per ms
  struct TFightSkill {
    uint16_t SkillId = 0;
    uint8_t Level = 0;
  };

  // What one action does to one place (50/1): up to five attribute or status entries.
  static constexpr int kEffectEntries = 5;
  struct TEffectRecord {
    uint32_t SkillId = 0;
    uint8_t Column = 0, Row = 0;
    uint8_t Result = 0;    // 0 missed, 1 and 3 hit (3 large numbers)
    uint8_t Reaction = 0;  // 0 and 3 the caller's action, 1 action 28, 2 move type 6
    uint8_t Count = 0;
    std::array<uint8_t, kEffectEntries> Codes{};
    std::array<uint32_t, kEffectEntries> Values{};
    std::array<uint8_t, kEffectEntries> Signs{};  // 1 subtract
    std::array<uint32_t, kEffectEntries> Remaining{};
    std::array<uint32_t, kEffectEntries> LastApplied{};
    uint8_t HitsApplied = 0;
  };

  explicit TFightHum(int32_t Slot);

  // Virtual operations of the figure.
  void AssignLook(const THuman& Source) override;
  void DrawNameOverlay() override;
  void MoveTowardTarget() override;
  int64_t GetAttr(uint8_t Code, int32_t Index) const override;
  bool HasStatus(uint8_t Status) const override;
  bool IsFallenFighter() const override { return HP == 0; }

  // Puts the fighter on a place with the look of Source (State 100 comes back as 5).
  void PlaceAt(const THuman& Source, uint8_t Column, uint8_t Row, int32_t Owner, const TFighterStats& Stats,
               uint8_t& State);
  void Draw();
  void Update();
  // The side for colouring during an army battle or a city war (0 otherwise).
  void TakeWarSide(const THuman& Source, int32_t Owner);

  // The command phase: this fighter was clicked as the acting fighter's target.
  void ConfirmActionTarget();
  bool CheckSkillTarget(uint16_t SkillId);
  // The holder entry (1 for single holders) whose status has that kind; 0 none.
  uint8_t HasStatusKind(uint8_t Kind) const;
  // False when a status forces another command: 1 and 3 defend, 2 plain attack.
  bool SkillAllowedByStatus(uint16_t SkillId, uint8_t& Forced) const;
  bool IsSkillSealed() const;
  // The sound of this fighter's hit on a place (Mode 2: a script step whose target takes no hit).
  void PlayHitReaction(uint8_t TargetColumn, uint8_t TargetRow, uint8_t Mode);

  // Floating numbers over the fighter: one started at the same y as the last waits 70 ms more.
  void AddNumber(const std::string& Text, uint8_t Style, int32_t StartX, int32_t StartY, int32_t EndX,
                 int32_t EndY, double Speed, uint8_t Colour, uint8_t Large);
  void UpdateNumbers();
  void DrawNumbers();

  // Walks of the action processes.
  void StartRun(int32_t X, int32_t Y, bool Turn);
  void StartSet(int32_t X, int32_t Y, bool Turn);
  void StartJump(int32_t X, int32_t Y, bool Turn);
  uint8_t RowToward(int32_t X, int32_t Y) const;
  uint8_t RowTowardFrom(int32_t FromX, int32_t FromY, int32_t ToX, int32_t ToY) const;
  uint8_t OppositeRow(uint8_t Row) const;

  // Special moves 1..8 and their per-frame step; the offset points along the field's axes.
  void SetMoveType(uint8_t Type);
  void StepMoveType();
  // Move type 7: the fighter rises 300 px and leaves the fight.
  void FleeStep(bool Starting);
  // Move type 8: the fighter falls and, once it lies still, loses its statuses.
  void DeadStep(bool Starting);
  void AxisPoint(uint8_t Type, int32_t Distance, int32_t& X, int32_t& Y) const;
  void PlaceAxisPoint(uint8_t Type, int32_t Distance, int32_t& X, int32_t& Y) const;
  void PlacePointFor(uint8_t Column, uint8_t Row, uint8_t Type, int32_t Distance, int32_t& X,
                     int32_t& Y) const;
  // The test console's effects 2..7, each started anew with Restart and then stepped every frame while
  // EffectKind names it; 3..7 draw through the figure's afterimage kinds of the same number. A split
  // mirrors the fighter about the point halfway to the place (Slot, Position) = (column, row).
  void StepShake(bool Restart);
  void StepAfterimage(bool Restart);
  void StepSoul(bool Restart);
  void StepSplit(bool Restart, uint8_t Slot, uint8_t Position);
  void StepDodge(bool Restart);
  void StepFly(bool Restart);
  // True (nothing changed) once DelayMs have passed since the movement stamp; else the pose is set.
  bool PoseUntil(uint8_t NewAction, uint32_t DelayMs);
  // The place point of the fighter's own place.
  void PlacePoint(int32_t& X, int32_t& Y) const;
  void WhisperToFighter() const;
  // Bodies that stand still whatever the fight asks of them.
  static bool IsFixedBody(uint16_t Body);

  std::unique_ptr<TBaseStatus> Status1, Status2, Status3;
  std::unique_ptr<TStrongFaintStatus> FaintStatus;
  std::array<TFightSkill, 11> FightSkills{};  // 1..10
  std::unique_ptr<TBaseStatus> Status4, Status5, Status6;
  // The seven holders in their count-down order.
  std::array<TBaseStatus*, 7> Holders() const;
  uint8_t Leaving = 0;
  uint32_t DrawColour = 0;
  uint8_t DrawAlpha = 255;
  uint8_t MoveColumn = 0, MoveRow = 0;
  uint8_t Ready = 0;
  struct TSavedLook {
    uint8_t Action = 0;
    double Speed = 0;
    uint8_t SpriteRow = 0;
    uint8_t MoveType = 0;
  };
  std::array<TSavedLook, 2> SavedLook{};
  uint16_t RoundsFought = 0;
  uint8_t WaitingForRound = 0;
  uint8_t CommandSent = 0;
  uint8_t Column = 0, Row = 0;
  int32_t OwnerId = 0;
  int32_t DrawX = 0, DrawY = 0;
  uint16_t ChosenSkill = 10000;
  uint16_t SkillSlot = 0;
  uint8_t SpecialSlot = 0;
  uint16_t ChosenItem = 0;
  uint8_t WarSide = 0;
  uint8_t FlashStatus = 0;
  uint8_t MoveType = 0;
  uint8_t EffectKind = 0;  // 0..7, the test console's effect of the fighter
  uint8_t MoveKind = 0;    // the test console's movement: 0 none, 1 move, 2 jump, 3 blink
  uint8_t Element = 0, Class = 0;
  uint8_t Shown = 1;
  uint8_t WayPoint = 0;  // the way-point index of a path walk

  // Special-move state.
  uint32_t MoveTypeTick = 0;
  uint8_t MoveCounter = 0, MovePhase = 0;
  int32_t EffectX = 0, EffectY = 0;
  int32_t Effect2X = 0, Effect2Y = 0;
  uint8_t HopBack = 0;
  double FleeStart = 0;
  uint8_t TrailAlpha = 255;
  uint8_t Attackers = 0;  // plain attacks running on this fighter
  uint8_t Fled = 0;       // the flight is over: the fighter leaves the fight

  // State of the console's effect steps.
  uint32_t EffectTick = 0;
  uint8_t EffectShaken = 0;  // the shake draws at its offset point
  uint8_t EffectBack = 0;    // a dodge on its way home
  uint8_t EffectTrail = 0;   // TrailKind was set by an effect step
  uint8_t EffectSlot = 0, EffectPosition = 0;
  uint8_t EffectAction = 0;  // the action before a fly
  int32_t EffectHomeX = 0, EffectHomeY = 0;

  // Loot (53/4) a fighter drops: it flies to the receiver's place once the fighter lies still.
  struct TThrow {
    uint8_t Column = 0, Row = 0;
    uint16_t ItemId = 0;
  };
  void AddThrow(uint8_t Column, uint8_t Row, uint16_t ItemId) {
    PendingThrows.push_back({Column, Row, ItemId});
  }
  void LaunchThrows();

  std::vector<TThrow> PendingThrows;
  std::vector<TEffectRecord> PendingEffects;
  std::vector<std::unique_ptr<TNumber>> Numbers;

 private:
  uint8_t FacingFromRow() const;
  uint8_t FacingFromColumn() const { return Column >= 2 ? 1 : 2; }
  void ShiftTrail(int32_t X, int32_t Y);
  // The trail of move type 3 and of the afterimage: its head follows the fighter.
  void FollowWithTrail(uint32_t& Tick);
  // The two points of a lunge toward the place (Column, Row) in its phase.
  void LungePoints(uint8_t Column, uint8_t Row, uint8_t Phase, int32_t& X1, int32_t& Y1, int32_t& X2,
                   int32_t& Y2) const;
  // The effect named by EffectKind, one frame on.
  void StepEffect();
  void EndEffect();
};
