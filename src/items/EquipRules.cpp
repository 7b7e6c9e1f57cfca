/*
 * Works out aura, set and item-use rules from the arguments alone, keeping no state. AuraSum feeds
 * AuraLevel, and SetGrade feeds SetFramePicture; the remaining functions sort items by class and
 * use type.
 */
#include "items/EquipRules.h"

#include <algorithm>

#include "items/ThingData.h"

namespace equip_rules {

namespace {

// The index is the level; AuraLevel needs the values ascending.
constexpr std::array<uint8_t, 16> kAuraThresholds{0,  10, 15, 20, 25, 30, 35, 40,
                                                  45, 50, 55, 60, 65, 70, 77, 84};
constexpr size_t kStrength = 12, kGrade = 13;
constexpr const char* kJobRows[5] = {"Citizen", "General", "Hero", "Sage", "Doctor"};
constexpr const char* kGrades[4] = {"", "_Normal", "_Better", "_Best"};

template <size_t N>
bool OneOf(uint8_t Value, const uint8_t (&Set)[N]) {
  return std::find(std::begin(Set), std::end(Set), Value) != std::end(Set);
}

}  // namespace

// Strength 7 with grade 4 adds 7 + 2 = 9. Items with bind bit 1 are skipped.
int AuraSum(const std::array<TEquip, 14>& Worn) {
  int sum = 0;
  for (size_t p = 1; p <= 7; ++p) {
    const TEquip& e = Worn[p];
    if (e.ItemId() == 0 || (e.Record[thing_data::kBindKind] & 1) != 0) continue;
    sum += e.Record[kStrength];
    if (e.Record[kGrade] > 2) sum += e.Record[kGrade] - 2;
  }
  return sum & 0xFF;  // the sum is kept in one byte
}

uint8_t AuraLevel(int Sum) {
  // Searching from the top finds the highest level reached: 33 gives 5.
  for (int n = 15; n > 0; --n)
    if (kAuraThresholds[size_t(n)] <= Sum) return uint8_t(n);
  return 0;
}

// Strengths 8, 8, 8, 8, 5 miss Best with four but make Better. Strength above 10 counts nowhere.
TSetGrade SetGrade(const std::array<TEquip, 14>& Worn) {
  int a = 0, b = 0, c = 0;
  for (size_t p = 1; p <= 7; ++p) {
    if (Worn[p].ItemId() == 0) continue;
    const uint8_t s = Worn[p].Record[kStrength];
    a += s >= 5 && s <= 10;
    b += s >= 6 && s <= 10;
    c += s >= 8 && s <= 10;
  }
  if (c >= 5) return TSetGrade::Best;
  if (b >= 4) return TSetGrade::Better;
  if (a >= 3) return TSetGrade::Normal;
  return TSetGrade::None;
}

// Job 3 with Best gives "Sage_Best"; jobs outside 1 to 4 use "Citizen".
std::string SetFramePicture(uint8_t Job, TSetGrade Grade) {
  if (Grade == TSetGrade::None) return {};
  return std::string(kJobRows[Job >= 1 && Job <= 4 ? Job : 0]) + kGrades[size_t(Grade)];
}

// Use type matters only for class 38.
bool HotKeyItem(uint8_t Class, uint8_t UseType) {
  static constexpr uint8_t kUseTypes[] = {9, 10, 11, 15};
  static constexpr uint8_t kClasses[] = {16, 17, 18, 19, 49, 50, 52, 63, 64, 75};
  return (Class == 38 && OneOf(UseType, kUseTypes)) || OneOf(Class, kClasses);
}

bool UsableClass(uint8_t Class) {
  static constexpr uint8_t kClasses[] = {17, 18, 19, 38, 48, 49, 52, 54, 65, 66, 75, 76, 77, 79, 80};
  return OneOf(Class, kClasses);
}

// Unlisted use types allow a quantity, except in class 49.
bool QuantityUse(uint8_t Class, uint8_t UseType) {
  static constexpr uint8_t kSingleUse[] = {2, 5, 6, 7, 8, 9, 10, 11, 13, 14, 16, 17, 19, 60};
  return Class != 49 && !OneOf(UseType, kSingleUse);
}

}  // namespace equip_rules
