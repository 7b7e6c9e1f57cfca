#pragma once
#include <cstdint>

// The army workshop's tables: which weapons and troops each facility tier unlocks, what one unit
// costs and how much stock the army may keep.
namespace army_workshop {

inline constexpr int kWeaponKinds = 7, kTroopKinds = 11;
inline constexpr int kResearchTiers = 7, kConscriptTiers = 9;

// The weapon kind (1..7) of an item, 0 for others.
uint8_t WeaponKindOf(uint16_t Item);
// The troop kind (1..11) of an item, 0 for others.
uint8_t TroopKindOf(uint16_t Item);
// Entry E (1-based) of a tier's list; 0 outside it.
uint16_t WeaponResearchList(int Tier, int E);
uint16_t TroopConscriptList(int Tier, int E);
// The per-unit cost of resource R (1..6); 0 outside the tables.
uint16_t WeaponCost(int Kind, int R);
uint16_t TroopCost(int Kind, int R);
// Tiers of the academy and drill-ground levels (0 for 0 and above 20).
int ResearchTier(int AcademyLevel);
int ConscriptTier(int DrillLevel);
// The conscription rows the infirmary adds after the tier's: 1 for levels 5..9, 2 for 10..20.
int InfirmaryRows(int Level);
// The troop items of those rows: kind 10 first, then kind 11.
inline constexpr uint16_t kInfirmaryItems[2] = {21974, 21973};

// One sort of unit, weapons or troops, against the army's state: its list, kinds, stock and costs.
struct TWorkshopSort {
  bool Weapons = true;

  // The tier of the facility behind the list (academy or drill ground).
  int Tier() const;
  // Rows of the list: the tier's, plus the infirmary's for troops.
  int Rows() const;
  // The item of list row E (1-based), 0 for none.
  uint16_t ItemAt(int E) const;
  uint8_t KindOf(uint16_t Item) const { return Weapons ? WeaponKindOf(Item) : TroopKindOf(Item); }
  // Warehouse x 10 weapons or barracks x 500 troops per kind.
  int32_t Capacity() const;
  int32_t Stock(uint8_t Kind) const;
  int32_t Cost(uint8_t Kind, int R) const { return Weapons ? WeaponCost(Kind, R) : TroopCost(Kind, R); }
  // The windows stay closed without a list: no academy tier, or no drill-ground tier and no infirmary row.
  bool Closed() const { return Weapons ? Tier() == 0 : Tier() == 0 && Rows() == 0; }
};

}  // namespace army_workshop
