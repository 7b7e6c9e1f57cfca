#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "items/Equip.h"

// The equipment window's rules that read only item records and table values: the figure's aura,
// the set frame and which carried items a click or double-click acts on.
namespace equip_rules {

// Strength plus Grade - 2 above Grade 2 over unbroken positions 1..7, kept in one byte (it wraps
// at 256).
int AuraSum(const std::array<TEquip, 14>& Worn);
// The highest of the 16 levels whose threshold the sum reaches.
uint8_t AuraLevel(int Sum);

enum class TSetGrade : uint8_t { None, Normal, Better, Best };
TSetGrade SetGrade(const std::array<TEquip, 14>& Worn);
// "Citizen_Normal" .. "Doctor_Best" by the job byte (1..4, any other value the citizen row).
std::string SetFramePicture(uint8_t Job, TSetGrade Grade);

// Items a single click arms for use on a character.
bool HotKeyItem(uint8_t Class, uint8_t UseType);
// Items a double-click uses.
bool UsableClass(uint8_t Class);
// Use types a Ctrl double-click may use several of through the quantity dialog.
bool QuantityUse(uint8_t Class, uint8_t UseType);

}  // namespace equip_rules
