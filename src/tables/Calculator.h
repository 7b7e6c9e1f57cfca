#pragma once
#include <cstdint>
#include <memory>

#include "tables/CalcCharacter.h"

class TFormula;
class TFItem;
class TFSkill;
class TFSuit;

// The tables the calculator reads; a null entry stands for the global instance.
struct TCalcTables {
  const TFormula* Formula = nullptr;
  const TFItem* Items = nullptr;
  const TFSkill* Skills = nullptr;
  const TFSuit* Suits = nullptr;
};

// Every derived character number, evaluated from the formula table and the game tables. Holds no
// state of its own.
class TCalculator {
 public:
  explicit TCalculator(TCalcTables tables = {}) : tables_(tables) {}

  int32_t CalcMaxHP(int32_t L, int32_t Con, int32_t Job, int32_t Flat) const;
  int32_t CalcMaxSP(int32_t L, int32_t Ene, int32_t Job, int32_t Flat) const;
  uint32_t LevelExp(int32_t Level) const;
  int64_t TotalLevelExp(int32_t N) const;
  int32_t LevelFromExp(int32_t Start, int64_t Exp) const;
  static int32_t CalcGeneralLoyalty(int32_t PlayerLevel, int32_t GeneralLevel, uint8_t Loyalty);
  static int32_t ArmyDutyTotal(int32_t N);

  int32_t CalcPhysicalDamage(int32_t L, int32_t Str, int32_t Agi, int32_t Job, int32_t Bp, int32_t El,
                             int32_t Flat, int32_t Percent) const;
  int32_t CalcMagicDamage(int32_t L, int32_t Int, int32_t Spi, int32_t Job, int32_t Bp, int32_t El,
                          int32_t Flat, int32_t Percent) const;
  int32_t CalcPhysicalDefence(int32_t L, int32_t Str, int32_t Con, int32_t Job, int32_t Bp, int32_t El,
                              int32_t Flat, int32_t Percent) const;
  int32_t CalcMagicDefence(int32_t L, int32_t Int, int32_t Ene, int32_t Job, int32_t Bp, int32_t El,
                           int32_t Flat, int32_t Percent) const;
  double CalcPhysicalDodge(int32_t L, int32_t Agi, int32_t Con, int32_t Job, int32_t Bp, int32_t El,
                           double Flat) const;
  double CalcMagicDodge(int32_t L, int32_t Spi, int32_t Ene, int32_t Job, int32_t Bp, int32_t El,
                        double Flat) const;
  double CalcPhysicalHit(int32_t L, int32_t Str, int32_t Agi, int32_t Con, int32_t Job, int32_t Bp,
                         int32_t El, double Flat) const;
  double CalcMagicHit(int32_t L, int32_t Int, int32_t Spi, int32_t Ene, int32_t Job, int32_t Bp, int32_t El,
                      double Flat) const;
  double CalcPhysicalCritRate(int32_t Str, int32_t Agi, int32_t Job, int32_t Bp, double Flat) const;
  double CalcMagicCritRate(int32_t Int, int32_t Spi, int32_t Job, int32_t Bp, double Flat) const;
  int32_t CalcActionSpeed(int32_t L, int32_t Con, int32_t Agi, int32_t Str, int32_t Int, int32_t Ene,
                          int32_t Spi, int32_t Job, int32_t Bp, int32_t El, int32_t Flat) const;

  // The value of one 19-byte effect block of a status skill at a skill level for a character.
  int32_t EffectValue(const TCalcCharacter& Character, const uint8_t* Block, int32_t Level) const;
  int32_t SkillEffectValue(uint16_t SkillId, uint8_t Level, bool PlusAtHundred) const;
  // 65535 for a skill not in the table.
  int32_t SkillSPCost(uint16_t SkillId, uint8_t Level) const;
  int32_t TotalSpiritExp(uint16_t ItemId, int32_t N) const;
  // The experience of spirit level N of an item of that required level.
  int32_t SpiritLevelExp(int32_t RequiredLevel, int32_t N) const { return SpiritStep(RequiredLevel, N); }
  int32_t SpiritLevelFromExp(uint16_t ItemId, int32_t Start, int64_t Exp, int32_t MaxLevel) const;
  // The main value of a worn item with its upgrade: Record is its 49-byte slot record.
  int32_t EquipBaseValue(const uint8_t* Record) const;

  static void AddEffect(uint8_t Code, int32_t& Slot, int32_t Value);
  static int32_t ApplyPackedEffect(int32_t Base, int32_t Packed);
  static void AddTables(TEffectTable& Into, const TEffectTable& From);

  // Refreshes the effect totals and equipment skills of the local player or a general.
  void RecalcHumanStats(TCalcCharacter& Character) const;
  // The steps of the refresh, over the gathered slots (positions 1..14, the weapon already
  // emptied where the fight says so).
  void EquipEffects(const TCalcCharacter& Character, const uint8_t* const* Slots, TEffectTable& Table) const;
  void CostumeEffects(const TCalcCharacter& Character, TEffectTable& Table) const;
  void CollectEquipSkills(const TCalcCharacter& Character, const uint8_t* const* Slots,
                          TEquipSkillList& List) const;

 private:
  const TFormula& Coefficients() const;
  const TFItem* Items() const;
  const TFSkill* Skills() const;
  const TFSuit* Suits() const;
  double C(uint32_t offset) const;
  // The character's current value for an effect code, the base of a percent effect.
  double PercentBase(const TCalcCharacter& Character, uint16_t Code) const;
  int32_t SpiritStep(int32_t A, int32_t B) const;

  TCalcTables tables_;
};

inline std::unique_ptr<TCalculator> Calculator;
