#pragma once
#include <cstdint>
#include <string>

struct rThingData;

// What the strengthening, socket-clearing and refining windows read of the item table: the
// material kinds of class 70 and the fields of equipment, stones, charms and fusion materials.
namespace upgrade_rules {

constexpr uint8_t kMaterialClass = 70;
enum TMaterial : uint8_t {
  kStone = 1,
  kFusion = 3,  // fusion material, drill or refining orb
  kSpiritStone = 5,
  kCharm = 6,
  kLimitedStone = 8,  // works below the strength its use value names, never asks
  kArmourJade = 9,
};
constexpr uint8_t kRefiningUse = 64;

bool Known(uint16_t Id);
// Equipment positions 1..7 and 9..13.
bool IsBodyPosition(uint8_t Position);
// Items 13998..14001 never take part.
bool NeverTakesPart(uint16_t Id);
// 1 the material icon (stones, fusion materials, spirit stones), 2 the charm icon, 0 neither.
int MaterialPlace(uint16_t Id);
// Not greyed in the strengthening window's grid (its lock aside).
bool TakesPart(uint16_t Id);
int32_t UseValue(uint16_t Id);
int Protection(uint16_t Id);
uint8_t SpiritElement(uint16_t Id);
bool IsDrill(uint16_t Id);
bool IsRefiningOrb(uint16_t Id);
// A fusion material's use value is a mask of positions 1..7 (0 any); other positions always pass.
bool FitsPosition(uint16_t Material, uint8_t Position);
int NonZeroSockets(const rThingData& Item);
// The item's name with "(男)" or "(女)" for sex-bound items (Big5).
std::string NameWithSex(uint16_t Id);
// The name colour of a grade 0..4; other grades keep Previous.
uint32_t GradeColour(uint8_t Grade, uint32_t Previous);
// The fields the strengthening grid shows differ between two 49-byte records.
bool ShownFieldsDiffer(const uint8_t* A, const uint8_t* B);

}  // namespace upgrade_rules
