#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/Big5Text.h"

// A fixed list of game texts written in UTF-8 and read as Big5 (converted once, then cached).
// An index outside the list reads as the empty text, so a number from outside cannot overrun it.
template <size_t N>
class Big5Texts {
 public:
  constexpr explicit Big5Texts(const std::array<const char*, N>& utf8) : utf8_(utf8) {}
  const std::string& operator[](size_t index) const { return B5(index < N ? utf8_[index] : ""); }
  static constexpr size_t size() { return N; }

 private:
  std::array<const char*, N> utf8_;
};

// Texts and numbers that windows of several subsystems index by number. Texts are Big5.
// Arrays whose first used index is 1 keep an empty entry 0 so callers index them directly.

// IP-lock group names, 1..5. Index 0 is empty.
extern const Big5Texts<6> IpLockGroupNames;
// Element names, 0..6.
extern const Big5Texts<7> ElementNames;
// Element descriptions (earth, water, fire, wind), 1..4; two lines joined by a carriage return. Index 0 is
// empty.
extern const Big5Texts<5> ElementDescriptions;
// Skill kinds, 0..18.
extern const Big5Texts<19> SkillKindNames;
// Skill target counts, 0..7.
extern const Big5Texts<8> SkillTargetNames;
// Main status value names, 0..6.
extern const Big5Texts<7> MainStatusValueNames;
// Party window hints, 0..3.
extern const Big5Texts<4> TeamHintTexts;
// Emote names, 0..24.
extern const Big5Texts<25> EmoteNames;
// Action names, 0..24.
extern const Big5Texts<25> ActionNames;
// Option window hints, 0..21.
extern const Big5Texts<22> SystemMenuHints;
// Second option window hints, 0..13.
extern const Big5Texts<14> SystemMenuHints2;
// Army resource names, 0..5.
extern const Big5Texts<6> ResourceNames;
// War-field occupation names, 0..4.
extern const Big5Texts<5> OccupationNames;

// Army weapon items, 1..11 (entry 0 unused).
extern const int32_t ArmyWeaponItems[12];
// Donation items, 1..7 (entry 0 unused).
extern const int32_t DonationItems[8];
// Army resource costs: 11 rows of six amounts in the order of ResourceNames.
extern const int32_t ArmyResourceCosts[11][6];
// Item numbers of the membership test of the player code, 0..10.
extern const uint16_t SpecialItemNumbers[11];
// Achievement numbers of the membership test of the achievement query window, 0..4.
extern const uint16_t EffortNumbers[5];
