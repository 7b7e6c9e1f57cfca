/*
 * Answers item questions for the upgrade windows by looking ids up in the global FItem table.
 * Lookups by id go through Known before they read a record, so a missing table, id 0 or an id
 * without a record yields 0, false or empty text. MaterialPlace and TakesPart sort items by class
 * and subclass, and the last functions compare or count fields of item records themselves.
 */
#include "items/UpgradeRules.h"

#include <cstring>

#include "items/ItemTalk.h"
#include "items/ThingData.h"
#include "tables/FItem.h"

namespace upgrade_rules {
namespace {

constexpr uint16_t kDrillA = 39023, kDrillB = 39456;
constexpr uint32_t kProtection = 135, kSpiritElement = 114;

uint32_t At(uint16_t Id) {
  return FItem ? FItem->RecordIndex(Id) : 0;
}

}  // namespace

bool Known(uint16_t Id) {
  return Id != 0 && At(Id) != 0;
}

bool IsBodyPosition(uint8_t Position) {
  return (Position >= 1 && Position <= 7) || (Position >= 9 && Position <= 13);
}

bool NeverTakesPart(uint16_t Id) {
  return Id >= 13998 && Id <= 14001;
}

// Known must come first, because the class reads use FItem without a null test of their own.
// kArmourJade falls to the default and gets 0.
int MaterialPlace(uint16_t Id) {
  if (!Known(Id) || FItem->ItemClass(Id) != kMaterialClass) return 0;
  switch (FItem->ItemSubClass(Id)) {
    case kStone:
    case kFusion:
    case kSpiritStone:
    case kLimitedStone:
      return 1;
    case kCharm:
      return 2;
    default:
      return 0;
  }
}

// Exclusions win over materials, and materials win over equipment. An item of class 2 with equip
// slot 8 is refused, since 8 lies between the two position ranges.
bool TakesPart(uint16_t Id) {
  if (!Known(Id) || NeverTakesPart(Id)) return false;
  if (MaterialPlace(Id) != 0) return true;
  const uint8_t cls = FItem->ItemClass(Id);
  return cls >= 1 && cls <= 3 && IsBodyPosition(FItem->EquipSlot(Id));
}

int32_t UseValue(uint16_t Id) {
  return Known(Id) ? int32_t(FItem->UseValue(Id)) : 0;
}

int Protection(uint16_t Id) {
  return Known(Id) ? FItem->Records.Word(At(Id), kProtection) : 0;
}

uint8_t SpiritElement(uint16_t Id) {
  return Known(Id) ? FItem->Records.Byte(At(Id), kSpiritElement) : 0;
}

bool IsDrill(uint16_t Id) {
  return Id == kDrillA || Id == kDrillB;
}

bool IsRefiningOrb(uint16_t Id) {
  return Id > 1 && Known(Id) && FItem->ItemClass(Id) == kMaterialClass && FItem->ItemSubClass(Id) == kFusion &&
         FItem->UseType(Id) == kRefiningUse;
}

// Position p is tested at bit p - 1: mask 5 (binary 101) fits positions 1 and 3 and refuses 2. An
// unknown material has use value 0 and therefore fits too.
bool FitsPosition(uint16_t Material, uint8_t Position) {
  const uint32_t mask = uint32_t(UseValue(Material));
  if (mask == 0 || Position < 1 || Position > 7) return true;
  return (mask >> (Position - 1) & 1) != 0;
}

int NonZeroSockets(const rThingData& Item) {
  int n = 0;
  for (uint16_t s : Item.Sockets) n += s != 0;
  return n;
}

std::string NameWithSex(uint16_t Id) {
  if (!Known(Id)) return {};
  const uint8_t sex = FItem->SexRestriction(Id);
  return FItem->GetName(Id) + (sex == 1 ? item_talk::B5Text("(男)") : sex == 2 ? item_talk::B5Text("(女)") : "");
}

uint32_t GradeColour(uint8_t Grade, uint32_t Previous) {
  static constexpr uint32_t kColours[] = {0xFFFFFF, 392115, 16490757, 16646633, 1414399};
  return Grade <= 4 ? kColours[Grade] : Previous;
}

// Copying into local records avoids reading through byte pointers that may be misaligned. Both
// pointers must have sizeof(rThingData) readable bytes.
bool ShownFieldsDiffer(const uint8_t* A, const uint8_t* B) {
  rThingData a, b;
  std::memcpy(&a, A, sizeof a);
  std::memcpy(&b, B, sizeof b);
  return a.ThingId != b.ThingId || a.Count != b.Count || std::memcmp(a.Sockets, b.Sockets, sizeof a.Sockets) != 0 ||
         a.Strength != b.Strength || a.Grade != b.Grade || a.SpiritLevel != b.SpiritLevel ||
         a.SpiritMark != b.SpiritMark || a.SpiritExp != b.SpiritExp || a.DurabilityMax != b.DurabilityMax ||
         a.Durability != b.Durability || a.BindKind != b.BindKind;
}

}  // namespace upgrade_rules
