/*
 * Turns army facility levels into tiers, tiers into list items, and items into the kinds that
 * index costs and stock. The free functions are plain lookups whose tier, row, kind and resource
 * arguments count from 1, and they give 0 for anything outside their tables. TWorkshopSort chooses
 * the weapon or troop side of them and reads CY_OrganManage on each call, so its tier, rows, stock
 * and capacity follow the army's current state and are 0 while that object is missing.
 */
#include "army/ArmyWorkshop.h"

#include <array>

#include "army/CY_Organ.h"

namespace army_workshop {

namespace {

// The position gives the kind: index 0 is kind 1, so 21957 at index 3 is kind 4. kWeaponCosts is
// indexed by the same kinds, so a reorder here has to be made there too.
constexpr std::array<uint16_t, kWeaponKinds> kWeaponItems = {21963, 21959, 21958, 21957, 21960, 21961, 21962};
// Weapon items in the order the academy unlocks them.
constexpr std::array<uint16_t, kResearchTiers> kResearchOrder = {21963, 21957, 21962, 21959, 21958, 21960, 21961};

// Row Tier - 1 holds Tier items, then zeros. A higher tier can insert an item in the middle: entry
// 2 is 21967 at tier 3 but 21965 at tier 4, so an entry number means nothing without its tier.
constexpr uint16_t kConscript[kConscriptTiers][kConscriptTiers] = {
    {21964},
    {21964, 21967},
    {21964, 21967, 21970},
    {21964, 21965, 21967, 21970},
    {21964, 21965, 21967, 21968, 21970},
    {21964, 21965, 21966, 21967, 21968, 21970},
    {21964, 21965, 21966, 21967, 21968, 21970, 21971},
    {21964, 21965, 21966, 21967, 21968, 21969, 21970, 21971},
    {21964, 21965, 21966, 21967, 21968, 21969, 21970, 21971, 21972}};

constexpr uint16_t kWeaponCosts[kWeaponKinds][6] = {
    {1000, 1000, 500, 1500, 200, 200}, {1200, 1000, 500, 2000, 100, 300}, {2000, 1000, 750, 1500, 250, 500},
    {1000, 1000, 1500, 750, 100, 250}, {1500, 1000, 1800, 1000, 100, 100}, {2500, 1000, 1200, 1800, 200, 500},
    {1200, 1200, 500, 2000, 200, 300}};

constexpr uint16_t kTroopCosts[kTroopKinds][6] = {
    {200, 800, 50, 50, 50, 50},     {300, 1200, 150, 30, 50, 50},  {500, 1500, 200, 40, 75, 75},
    {250, 1200, 50, 75, 40, 40},    {500, 1800, 70, 150, 50, 50},  {800, 2500, 180, 90, 60, 60},
    {220, 1000, 35, 80, 40, 40},    {450, 1500, 50, 150, 50, 50},  {700, 2000, 150, 70, 60, 60},
    {300, 800, 100, 100, 200, 100}, {300, 800, 100, 100, 100, 200}};

}  // namespace

uint8_t WeaponKindOf(uint16_t Item) {
  for (size_t k = 0; k < kWeaponItems.size(); ++k)
    if (kWeaponItems[k] == Item) return uint8_t(k + 1);
  return 0;
}

// Items 21964 to 21972 run in step with kinds 1 to 9, so 21966 gives 3. The infirmary's two run
// the other way round: 21974 is kind 10 and 21973 is kind 11.
uint8_t TroopKindOf(uint16_t Item) {
  if (Item >= 21964 && Item <= 21972) return uint8_t(Item - 21964 + 1);
  if (Item == 21974) return 10;
  if (Item == 21973) return 11;
  return 0;
}

uint16_t WeaponResearchList(int Tier, int E) {
  if (Tier < 1 || Tier > kResearchTiers || E < 1 || E > Tier) return 0;
  return kResearchOrder[size_t(E - 1)];
}

uint16_t TroopConscriptList(int Tier, int E) {
  if (Tier < 1 || Tier > kConscriptTiers || E < 1 || E > Tier) return 0;
  return kConscript[Tier - 1][E - 1];
}

uint16_t WeaponCost(int Kind, int R) {
  return Kind >= 1 && Kind <= kWeaponKinds && R >= 1 && R <= 6 ? kWeaponCosts[Kind - 1][R - 1] : 0;
}

uint16_t TroopCost(int Kind, int R) {
  return Kind >= 1 && Kind <= kTroopKinds && R >= 1 && R <= 6 ? kTroopCosts[Kind - 1][R - 1] : 0;
}

int ResearchTier(int Level) {
  if (Level < 1 || Level > 20) return 0;
  if (Level <= 2) return 1;
  if (Level <= 4) return 2;
  if (Level <= 6) return 3;
  if (Level <= 9) return 4;
  if (Level <= 14) return 5;
  if (Level <= 19) return 6;
  return 7;
}

int ConscriptTier(int Level) {
  if (Level < 1 || Level > 20) return 0;
  if (Level <= 2) return 1;
  if (Level <= 4) return 2;
  if (Level <= 7) return 3;
  if (Level <= 9) return 4;
  if (Level <= 12) return 5;
  if (Level <= 14) return 6;
  if (Level <= 17) return 7;
  if (Level <= 19) return 8;
  return 9;
}

int InfirmaryRows(int Level) {
  if (Level >= 5 && Level <= 9) return 1;
  if (Level >= 10 && Level <= 20) return 2;
  return 0;
}

int TWorkshopSort::Tier() const {
  if (!CY_OrganManage) return 0;
  return Weapons ? ResearchTier(CY_OrganManage->Facilities[4]) : ConscriptTier(CY_OrganManage->Facilities[3]);
}

int TWorkshopSort::Rows() const {
  if (Weapons || !CY_OrganManage) return Tier();
  return Tier() + InfirmaryRows(CY_OrganManage->Facilities[5]);
}

// The tier's rows come first and the infirmary's follow directly. At tier 4 with two infirmary
// rows, E = 5 gives 21974, E = 6 gives 21973 and E = 7 gives 0. At tier 0 the infirmary's rows
// begin at E = 1.
uint16_t TWorkshopSort::ItemAt(int E) const {
  const int tier = Tier();
  if (Weapons) return WeaponResearchList(tier, E);
  if (E <= kConscriptTiers)
    if (const uint16_t item = TroopConscriptList(tier, E)) return item;
  if (E <= Rows() && E == tier + 1) return kInfirmaryItems[0];
  if (E <= Rows() && E == tier + 2) return kInfirmaryItems[1];
  return 0;
}

// The limit holds for each kind separately: level 3 allows 30 weapons or 1500 troops of every
// kind.
int32_t TWorkshopSort::Capacity() const {
  if (!CY_OrganManage) return 0;
  return Weapons ? CY_OrganManage->Facilities[1] * 10 : CY_OrganManage->Facilities[2] * 500;
}

int32_t TWorkshopSort::Stock(uint8_t Kind) const {
  if (!CY_OrganManage) return 0;
  if (Weapons) return Kind >= 1 && Kind <= kWeaponKinds ? CY_OrganManage->Weapons[Kind] : 0;
  return Kind >= 1 && Kind <= kTroopKinds ? CY_OrganManage->Troops[Kind] : 0;
}

}  // namespace army_workshop
