#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The records of one scene's event block, as parsed from the event archive. Fields the client does
// not read are kept so the records say what the block holds.

// A rectangle in map pixels; width 0 means none.
struct TZoneRect {
  int32_t Top = 0;
  int32_t Left = 0;
  int32_t Width = 0;
  int32_t Height = 0;
};

// A cell of a role's path (1-based column and row).
struct TRolePoint {
  int32_t Column = 0;
  int32_t Row = 0;
};

struct TPerson {
  uint8_t Number = 0;
  uint16_t NpcNo = 0;
  uint8_t Extra = 0;
};

// An NPC of the scene.
class TRole : public TPerson {
 public:
  uint16_t RoleNo = 0;
  uint8_t MapMarkKind = 0;
  std::vector<uint8_t> Events;       // at most 31, tested in this order
  std::vector<uint8_t> ItemClasses;  // at most 50: the item classes a grocer of this role buys
  std::vector<TRolePoint> Points;    // point 0 the wander size, 1.. the path
  uint8_t WalkMode = 0;              // 1 stands, 3 wanders, 4 walks the path
  uint8_t WalkEndMode = 0;
  uint8_t Unused = 0;
  uint8_t Facing = 0;
  uint16_t StepPause = 0;
  uint8_t SpeedFactor = 0;
  std::array<int32_t, 6> Reserved{};
  int32_t X = 0;
  int32_t Y = 0;
  uint8_t HiddenAtStart = 0;
  uint8_t ShownAtStart = 0;
  uint8_t Sitting = 0;
  TZoneRect RangeZone;
  TZoneRect GuardZone;
  uint8_t ChaseFactor = 0;
  uint16_t TriggerRange = 0;

  bool HasTriggerRange() const { return TriggerRange != 0; }
  bool HasWalkInAreas() const { return RangeZone.Width != 0 || GuardZone.Width != 0; }
};

class TGoods {
 public:
  uint8_t A = 0;
  uint16_t B = 0;
  int32_t C = 0;
  int32_t D = 0;
  uint16_t E = 0;
};

// A cell rectangle with events: doors and mines. Column and row become map pixels at map entry.
class TZone {
 public:
  uint16_t Number = 0;
  uint16_t EventCount = 0;
  uint16_t DestSceneNo = 0;
  std::vector<uint8_t> Events;
  int32_t Column = 0;
  int32_t Row = 0;
  int32_t Width = 0;  // cells
  int32_t Height = 0;
  int32_t Left = 0;  // map pixels, set at map entry
  int32_t Top = 0;
  // Inclusive left and top, exclusive right and bottom.
  bool Contains(int32_t X, int32_t Y) const;
};

class TDoor : public TZone {
 public:
  uint8_t LightKind = 0;  // 1 door light, 2 indicator arrow
  uint16_t LightX = 0;
  uint16_t LightY = 0;
};

class TMine : public TZone {
 public:
  uint8_t Trailer = 0;
};

struct TSurfaceLine {
  uint16_t Value = 0;
  uint8_t ContentKind = 0;
  uint8_t LineKind = 0;
  uint8_t Extra = 0;
};

// An option menu.
class TSurface {
 public:
  uint16_t Number = 0;
  uint16_t Reserved = 0;
  uint8_t ReservedByte = 0;
  uint8_t Kind = 0;
  std::vector<TSurfaceLine> Lines;  // at most 20, kept lines only
};

struct TEntryRecord {
  uint16_t Number = 0;
  uint16_t A = 0;
  uint16_t B = 0;
  int32_t C = 0;
  int32_t D = 0;
  uint8_t EntryByte = 0;
  std::vector<std::array<uint8_t, 2>> Pairs;  // at most 5
  uint8_t Trailer = 0;
};

struct TTextRecord {
  uint16_t Number = 0;
  uint8_t A = 0;
  uint8_t B = 0;
  std::string Text1;  // at most 31 bytes each
  std::string Text2;
  uint8_t Trailer = 0;
};

class TResult {
 public:
  uint16_t A = 0;
  uint8_t B = 0;
  uint8_t C = 0;
  uint8_t D = 0;
  uint16_t E = 0;
  uint8_t F = 0;
  int32_t G = 0;
  uint16_t H = 0;
};

class TLogic {
 public:
  uint8_t Lead = 0;
  uint8_t Type = 0;
  uint16_t Operand = 0;
  uint8_t Selector = 0;
  int32_t Value = 0;
  uint8_t GroupSize = 1;
};

class TCondition : public TLogic {
 public:
  uint8_t Comparison = 0;
  double Time = 0;
  uint8_t GroupHead = 0;
  uint16_t SecondOperand = 0;
  std::vector<TResult> Results;  // at most 30
  uint8_t PromptKind = 0;
};

class TEventHeader {
 public:
  uint16_t Number = 0;
  std::string Label;
};

class TEvent : public TEventHeader {
 public:
  int32_t Reserved = 0;
  std::vector<TCondition> Conditions;  // at most 30, file order
};

class TWinCondition : public TLogic {
 public:
  uint8_t Spare = 0;
  uint8_t Trailer = 0;
  uint16_t JoinFlag = 0;
  uint8_t Comparison = 0;
};

class TFightEvent : public TEventHeader {
 public:
  std::vector<TWinCondition> Conditions;  // at most 30
};

class TEnemy : public TPerson {
 public:
  uint16_t Word = 0;
  uint8_t Trailer = 0;
};

class TFight {
 public:
  uint16_t Number = 0;
  std::array<uint8_t, 5> Settings{};
  std::array<std::vector<TEnemy>, 4> Groups;   // at most 10, 10, 30, 30
  std::array<uint8_t, 2> GroupLeads{};         // the byte before the third and fourth groups
  std::vector<uint16_t> Formation;             // at most 30
  std::vector<std::array<uint16_t, 2>> Pairs;  // at most 10
  std::array<std::array<uint8_t, 2>, 10> FormationPairs{};
  std::vector<TFightEvent> FightEvents;  // victory, then defeat conditions
};

struct TNpcGroup {
  uint16_t Number = 0;
  std::vector<uint8_t> Members;  // role numbers, at most 50
  uint8_t Trailer = 0;
};

struct TGroundSwitch {
  uint16_t Kind = 0;  // 1: a ground object hidden by 5/4
  uint8_t A = 0;
  uint8_t B = 0;
  uint16_t C = 0;
  uint8_t D = 0;
  uint8_t ObjectNo = 0;
  uint8_t E = 0;
  uint16_t F = 0;
};

// Everything one block holds, in fixed slot tables: slot 0 of roles, doors, mines, goods, surfaces,
// events and fights holds a default record made at each load.
struct TEventBlock {
  static constexpr int kSlots = 100;
  static constexpr int kFightSlots = 200;
  static constexpr int kTextSlots = 500;

  uint32_t VersionStamp = 0;
  uint16_t GroundMapNo = 0;
  std::string OldLabel;
  std::array<std::unique_ptr<TRole>, kSlots + 1> Roles;
  int RoleCount = 0;  // number of the last role read
  std::array<std::unique_ptr<TGoods>, kSlots + 1> Goods;
  int GoodsCount = 0;
  std::array<std::unique_ptr<TDoor>, kSlots + 1> Doors;
  int DoorCount = 0;
  std::array<std::unique_ptr<TMine>, kSlots + 1> Mines;
  int MineCount = 0;
  std::array<std::unique_ptr<TSurface>, kSlots + 1> Surfaces;
  int SurfaceCount = 0;
  std::array<std::unique_ptr<TEntryRecord>, kSlots + 1> Entries;
  int EntryCount = 0;
  std::array<std::unique_ptr<TTextRecord>, kTextSlots + 1> Texts;
  int TextCount = 0;
  std::array<std::unique_ptr<TEvent>, kSlots + 1> Events;
  int EventCount = 0;
  std::array<std::unique_ptr<TFight>, kFightSlots + 1> Fights;
  int FightCount = 0;
  std::array<std::unique_ptr<TNpcGroup>, kSlots + 1> Groups;
  int GroupCount = 0;
  std::array<std::unique_ptr<TGroundSwitch>, kSlots + 1> Switches;
  int SwitchCount = 0;

  // Frees every record and zeroes the counts.
  void Clear();
  // The role of a slot 1..RoleCount, nullptr for an empty or out-of-range slot.
  TRole* Role(int Slot) const;
};
