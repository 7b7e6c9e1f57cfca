#pragma once
#include <cstdint>

// Texts and numbers that windows of several subsystems index by number. Texts are Big5.
// Arrays whose first used index is 1 keep an empty entry 0 so callers index them directly.

// IP-lock group names, 1..5. Index 0 is empty.
extern const char* const IpLockGroupNames[6];
// Element names, 0..6.
extern const char* const ElementNames[7];
// Element descriptions (earth, water, fire, wind), 1..4; two lines joined by a carriage return. Index 0 is
// empty.
extern const char* const ElementDescriptions[5];
// Skill kinds, 0..18.
extern const char* const SkillKindNames[19];
// Skill target counts, 0..7.
extern const char* const SkillTargetNames[8];
// Main status value names, 0..6.
extern const char* const MainStatusValueNames[7];
// Party window hints, 0..3.
extern const char* const TeamHintTexts[4];
// Emote names, 0..24.
extern const char* const EmoteNames[25];
// Action names, 0..24.
extern const char* const ActionNames[25];
// Option window hints, 0..21.
extern const char* const SystemMenuHints[22];
// Second option window hints, 0..13.
extern const char* const SystemMenuHints2[14];
// Army resource names, 0..5.
extern const char* const ResourceNames[6];
// War-field occupation names, 0..4.
extern const char* const OccupationNames[5];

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
