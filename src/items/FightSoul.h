#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class TFollowNpc;

// Fight souls: the 22-byte soul record that messages and the store share, the soul's table data
// (BattleSoul_C.dat) and its level groups (BattleSoulEXP_C.dat), the fixed tables of the soul
// system and the level arithmetic. The store and its windows are TFightSoulUI (FightSoulUI.h).

struct TSoulEffect {
  uint8_t Code = 0;  // 0 none
  uint16_t Value = 0;
  uint8_t Percent = 0;  // non-zero: Value is a percentage
};
using TSoulEffects = std::array<TSoulEffect, 3>;

struct TFightSoulRecord {
  static constexpr size_t kSize = 22;
  uint32_t Serial = 0;
  uint16_t SoulId = 0;  // 0 no soul
  uint8_t Level = 0;
  TSoulEffects Effects{};
  uint16_t Owner = 0;  // the wearing general's id, 0 in the bag
  uint8_t Locked = 0;

  // Bytes must hold at least kSize bytes.
  static TFightSoulRecord Read(std::string_view Bytes);
  std::string Bytes() const;
};

struct TFightSoulObj {
  uint16_t Key = 0;
  TFightSoulRecord Record;
};

// A soul's row of BattleSoul_C.dat.
struct TSoulTableRecord {
  uint16_t NameText = 0;
  uint8_t Grade = 0;  // 1..3; 252..254 special kinds
  uint16_t PictureNumber = 0;
  std::array<uint16_t, 3> SetSkills{};  // for 1, 2, 3 worn souls of the set
  uint8_t SetNumber = 0;
  uint8_t Tradeable = 0;
  std::array<int32_t, 3> DescriptionTexts{};
};

// One grade's group of a level row of BattleSoulEXP_C.dat.
struct TSoulLevelGroup {
  uint16_t MoneyCost = 0, EssenceCost = 0;
  uint16_t Strength = 0, Wisdom = 0, Constitution = 0, Energy = 0, MaxHP = 0;
};

namespace fight_soul {

bool ValidGrade(int Grade);
// 50, 35, 20 for grades 1..3; 0 otherwise.
int MaxLevel(int Grade);
// 3, 2, 1 for grades 1..3; 0 otherwise.
int EffectLineCount(int Grade);
// Line 1..3: the level at which it is shown (1, 20, 40) and takes effect (15, 30, 50).
int ShownLevel(int Line);
int EffectLevel(int Line);

bool TableRecord(uint16_t SoulId, TSoulTableRecord& Out);
bool LevelGroup(int Level, int Grade, TSoulLevelGroup& Out);
// The game text of the soul's name id; empty for an unknown soul.
std::string SoulName(uint16_t SoulId);
int TableGrade(uint16_t SoulId);
// How many souls the general may wear: his byte after the breakthrough count in the attribute
// message (15/22), which the trade and stall records carry as the soul-slot number.
uint8_t SoulSlotCount(const TFollowNpc& General);
// Little-endian request fields.
std::string Word(uint16_t Value);
std::string Long(uint32_t Value);

}  // namespace fight_soul

// Word 0 / word 1 of the level row's group for the grade: -1 for a grade outside 1..3 or a missing
// row.
int32_t LevelMoneyCost(int Level, int Grade);
int32_t LevelEssenceCost(int Level, int Grade);
// The essence that dismantling a soul gives back.
int32_t DismantleValue(int Level, int Grade);
