#pragma once
#include <array>
#include <cstdint>
#include <functional>

// One effect total per effect code. Codes 103, 104 and 123 hold a packed pair: flat amount in the
// high 16 bits, percent in the low 16 bits.
using TEffectTable = std::array<int32_t, 256>;

// A skill granted by worn equipment, with the position that grants it (1..13 worn, 14..20 costume).
struct TEquipSkill {
  uint16_t SkillId = 0;
  uint8_t Level = 0;
  uint8_t Position = 0;
};

// Entries 1..14 (entry 0 unused) and how many are filled.
struct TEquipSkillList {
  static constexpr int kMax = 14;
  std::array<TEquipSkill, kMax + 1> Entries{};
  uint8_t Count = 0;
};

// What the stat calculator reads and writes of a character: the local player or one of its
// generals. The characters implement it over their own fields.
class TCalcCharacter {
 public:
  virtual ~TCalcCharacter() = default;

  virtual uint8_t Kind() const = 0;  // 1 local player, 4 general; others are left alone
  virtual uint16_t Level() const = 0;
  virtual uint8_t Job() const = 0;         // 1..4
  virtual uint8_t Birthplace() const = 0;  // 1..4
  virtual uint8_t Element() const = 0;     // 1 earth, 2 water, 3 fire, 4 wind
  // Raw attribute by effect code: 27 intelligence, 28 strength, 29 spirit, 30 agility,
  // 31 constitution, 32 energy.
  virtual int32_t Attribute(uint8_t code) const = 0;
  // The 49-byte slot record of equipment position 1..14 and costume slot 1..7; null when empty.
  virtual const uint8_t* EquipSlot(int position) const = 0;
  virtual const uint8_t* CostumeSlot(int slot) const = 0;
  // The carried slot record of the mount being ridden (players only); null while not riding.
  virtual const uint8_t* RiddenMountSlot() const = 0;
  virtual const TEffectTable& BonusTable() const = 0;
  // The fight statuses' and fight skills' totals; none outside the fight's reach.
  virtual const TEffectTable* FightTable() const { return nullptr; }
  virtual uint8_t AuraIndex() const = 0;
  // The local player is in a fight, and this character's fighting figure carries status 127.
  virtual bool LocalPlayerInFight() const = 0;
  virtual bool FightStatus127() const = 0;

  virtual void StoreEffectTotals(const TEffectTable& totals) = 0;
  virtual void StoreEquipSkills(const TEquipSkillList& skills) = 0;
  // TPlayer.RecalcBonusAttrs or TFollowNpc.RecalcGeneralBonusAttrs.
  virtual void RecalcBonusAttrs() = 0;
};

namespace calc_seams {
// TRoleCountAttrUI: adds the role-counter attribute bonuses of the character into the table.
inline std::function<void(const TCalcCharacter&, TEffectTable&)> RoleCountAttrBonuses;
}  // namespace calc_seams
