/*
 * Answers questions about items by testing bytes at fixed record offsets. Most methods take an
 * item id and turn it into a record number through RecordIndex, where 0 means not found and yields
 * a neutral answer. The summon methods share IsSummonRecord, which takes a record number instead
 * of an id.
 */
#include "tables/FItem.h"

#include "render/Se_CachePicDB.h"
#include "tables/TableRows.h"

namespace {
constexpr uint8_t kNoAuction = 0x20;
constexpr uint8_t kTransferable = 0x02;
}  // namespace

TFItem::TFItem() : TScrambledTable(table_rows::kItem) {}

// The value must be copied out before the field is zeroed.
void TFItem::AfterDecode() {
  // Record 1 carries the table's check value in a field the game never reads otherwise.
  CheckValue = static_cast<int32_t>(Records.Long(1, 98));
  Records.SetLong(1, 98, 0);
}

// The picture's name is the decimal text of the word at 25. An unknown item or a missing picture
// falls back to "1000"; without a picture database the result is -1.
int TFItem::GetPicture(uint16_t id) const {
  if (!Se_CachePicDB) return -1;
  const uint16_t record = RecordIndex(id);
  if (record != 0) {
    const int index = Se_CachePicDB->FindPicture(std::to_string(Records.Word(record, 25)));
    if (index != -1) return index;
  }
  return Se_CachePicDB->FindPicture("1000");
}

uint8_t TFItem::MaxStack(uint16_t id) const {
  const uint16_t record = RecordIndex(id);
  if (record == 0) return 1;
  const uint8_t slot = Records.Byte(record, 53);
  // These items never stack, whatever byte 122 says.
  if (Records.Byte(record, 21) == 67 || (slot >= 1 && slot <= 13)) return 1;
  return Records.Byte(record, 122);
}

// All bits of the mask must be set: flags 0x02 fail the mask 0x22. A mask of 0 passes for any item
// that has a record.
bool TFItem::HasRestrictFlags(uint16_t id, uint8_t mask) const {
  const uint16_t record = RecordIndex(id);
  return record != 0 && (Records.Byte(record, 109) & mask) == mask;
}

bool TFItem::IsWeaponOf(uint16_t id, int subClass) const {
  return ItemClass(id) == 1 && ItemSubClass(id) == subClass;
}

bool TFItem::IsBreakableWeapon(uint16_t id) const {
  if (ItemClass(id) != 1) return false;
  const uint8_t sub = ItemSubClass(id);
  return sub == 2 || sub == 3 || sub == 4 || sub == 6;
}

// Several weapon kinds share one sub-class; kinds not listed, such as 5, 6 and 8, match no weapon.
bool TFItem::IsSkillWeapon(uint16_t id, int weaponKind) const {
  switch (weaponKind) {
    case 1:
    case 2:
    case 3:
    case 4:
      return IsWeaponOf(id, 4);  // bamboo slips
    case 7:
      return IsWeaponOf(id, 2);  // bow
    case 9:
    case 10:
      return IsWeaponOf(id, 3);  // medicine box
    case 11:
      return IsWeaponOf(id, 6);  // hidden weapon
    default:
      return false;
  }
}

// Jobs 1 to 4 map to the same four sub-classes that IsBreakableWeapon accepts.
bool TFItem::IsJobWeapon(uint16_t id, int job) const {
  switch (job) {
    case 1:
      return IsWeaponOf(id, 2);
    case 2:
      return IsWeaponOf(id, 6);
    case 3:
      return IsWeaponOf(id, 4);
    case 4:
      return IsWeaponOf(id, 3);
    default:
      return false;
  }
}

bool TFItem::MatchesWeaponEffect(uint16_t id, int code) const {
  if (id == 0) return false;
  return (IsWeaponOf(id, 7) && code == 129) || (IsWeaponOf(id, 8) && code == 130) ||
         (IsWeaponOf(id, 9) && code == 131);
}

// 0 is returned both for an item of another sort and for a stored parameter of 0, so callers
// cannot tell the two apart.
uint32_t TFItem::PackParam(uint16_t id) const {
  const uint16_t record = RecordIndex(id);
  if (record == 0 || Records.Byte(record, 21) != 38 || Records.Byte(record, 22) != 20) return 0;
  const uint8_t use = Records.Byte(record, 54);
  return use == 19 || use == 54 ? Records.Long(record, 162) : 0;
}

bool TFItem::CanUseTransferCharm(uint16_t id) const {
  const uint16_t record = RecordIndex(id);
  if (record == 0) return false;
  const uint8_t cls = Records.Byte(record, 21);
  if (!((cls >= 1 && cls <= 3) || (cls == 38 && Records.Byte(record, 22) == 19))) return false;
  const uint8_t flags = Records.Byte(record, 109);
  // Flags 0x02 pass; 0x22 fail, because the no-auction bit overrides the transferable one.
  return (flags & kNoAuction) == 0 && (flags & kTransferable) != 0 && Records.Word(record, 120) == 1;
}

bool TFItem::IsValueItem(uint16_t id) const {
  const uint16_t record = RecordIndex(id);
  return record != 0 && Records.Byte(record, 21) == 78 && Records.Byte(record, 95) != 1;
}

uint8_t TFItem::ValueItemKind(uint16_t id) const {
  if (!IsValueItem(id)) return 0;
  const uint8_t sub = ItemSubClass(id);
  return sub == 1 || sub == 2 ? sub : 0;
}

// The range is checked before any read, since callers pass on the 0 that RecordIndex gives for an
// unknown id.
bool TFItem::IsSummonRecord(uint32_t record) const {
  if (record == 0 || record >= Records.Capacity()) return false;
  return Records.Byte(record, 21) == 38 && Records.Byte(record, 22) == 25 && Records.Byte(record, 54) == 31;
}

// Remembers the record found even when the test fails, which is why this method is not const.
bool TFItem::IsSummonItem(uint16_t id) {
  lastSummonRecord_ = RecordIndex(id);
  return IsSummonRecord(lastSummonRecord_);
}

uint16_t TFItem::SummonItemNpc(uint16_t id) const {
  const uint16_t record = RecordIndex(id);
  return IsSummonRecord(record) ? Records.Word(record, 127) : 0;
}

// Fills the list with record numbers, not item ids, in ascending order. The old contents are
// dropped even when nothing matches.
bool TFItem::ListSummonItems(uint16_t npcNumber, std::vector<uint32_t>* list) const {
  if (list == nullptr) return false;
  list->clear();
  for (uint32_t record = 1; record <= Count && record < Records.Capacity(); ++record) {
    // Only the low 16 bits of the long are compared: 0x00012345 matches NPC 0x2345.
    if (IsSummonRecord(record) && static_cast<uint16_t>(Records.Long(record, 127)) == npcNumber)
      list->push_back(record);
  }
  return !list->empty();
}

// Scans the whole table on each call, as the full list is built just to see whether it is empty.
bool TFItem::HasSummonItem(uint16_t npcNumber) const {
  std::vector<uint32_t> list;
  return ListSummonItems(npcNumber, &list);
}

// The first character is bit 7, or bit 0 with lsbFirst: 6 gives "00000110" or "01100000".
std::string TFItem::ByteToBits(uint8_t value, bool lsbFirst) {
  std::string bits(8, '0');
  for (int i = 0; i < 8; ++i) {
    const bool set = (value >> (lsbFirst ? i : 7 - i)) & 1;
    bits[static_cast<size_t>(i)] = set ? '1' : '0';
  }
  return bits;
}
