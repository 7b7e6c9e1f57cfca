#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tables/ScrambledTable.h"

// The item table: every item's definition, looked up by its 16-bit id. Its loader also yields the
// check value that the login message carries.
class TFItem : public TScrambledTable {
 public:
  static constexpr uint32_t kRecordSize = 421;

  TFItem();

  int32_t CheckValue = 0;

  uint16_t RecordIndex(uint16_t id) const { return static_cast<uint16_t>(IndexOf(id)); }
  std::string GetRecord(uint16_t id) const { return Records.Copy(RecordIndex(id)); }
  std::string GetName(uint16_t id) const { return Records.ShortString(RecordIndex(id), 0, 20); }
  // Picture-cache index of the item's picture; picture "1000" when it has none.
  int GetPicture(uint16_t id) const;

  uint8_t ItemClass(uint16_t id) const { return ByteOf(id, 21); }
  uint8_t ItemSubClass(uint16_t id) const { return ByteOf(id, 22); }
  uint8_t EquipSlot(uint16_t id) const { return ByteOf(id, 53); }
  uint8_t UseType(uint16_t id) const { return ByteOf(id, 54); }
  uint8_t BagSize(uint16_t id) const { return ByteOf(id, 52); }
  uint8_t RestrictFlags(uint16_t id) const { return ByteOf(id, 109); }
  uint8_t FightUseFlags(uint16_t id) const { return ByteOf(id, 126); }
  uint16_t RequiredLevel(uint16_t id) const { return Records.Word(RecordIndex(id), 96); }
  uint16_t ParamWord(uint16_t id) const { return Records.Word(RecordIndex(id), 162); }
  uint32_t UseValue(uint16_t id) const { return Records.Long(RecordIndex(id), 127); }
  uint32_t Grade(uint16_t id) const { return Records.Long(RecordIndex(id), 131); }
  uint16_t EffectNumber(uint16_t id) const { return Records.Word(RecordIndex(id), 33); }
  // A gathering tool's kind: the id of the life skill that uses it.
  uint16_t ToolKind(uint16_t id) const { return Records.Word(RecordIndex(id), 155); }
  uint8_t SexRestriction(uint16_t id) const { return ByteOf(id, 106); }
  uint16_t JobMask(uint16_t id) const { return Records.Word(RecordIndex(id), 135); }
  uint32_t DedicatedGeneral(uint16_t id) const { return Records.Long(RecordIndex(id), 162); }
  // The general a skill book is limited to, kept where equipment keeps its dedicated general.
  uint32_t BoundNpcNumber(uint16_t id) const { return DedicatedGeneral(id); }
  // Values of use and equipment items kept in fields other kinds of items use otherwise: the job
  // kind at 119, a second value at 43, a third at 35, the scroll parameter at 37 and the counted use
  // (marker at 123, amount at 39).
  uint8_t JobKind(uint16_t id) const { return ByteOf(id, 119); }
  uint32_t SecondValue(uint16_t id) const { return Records.Long(RecordIndex(id), 43); }
  uint16_t ThirdValue(uint16_t id) const { return Records.Word(RecordIndex(id), 35); }
  uint16_t ScrollParam(uint16_t id) const { return Records.Word(RecordIndex(id), 37); }
  uint16_t CountedUseMarker(uint16_t id) const { return Records.Word(RecordIndex(id), 123); }
  uint32_t CountedUseAmount(uint16_t id) const { return Records.Long(RecordIndex(id), 39); }
  uint16_t ClassWord(uint16_t id) const {
    return static_cast<uint16_t>(ItemClass(id) | ItemSubClass(id) << 8);
  }

  uint8_t MaxStack(uint16_t id) const;
  bool HasRestrictFlags(uint16_t id, uint8_t mask) const;
  bool IsBreakableWeapon(uint16_t id) const;
  bool IsSkillWeapon(uint16_t id, int weaponKind) const;
  bool IsJobWeapon(uint16_t id, int job) const;
  bool MatchesWeaponEffect(uint16_t id, int code) const;
  uint32_t PackParam(uint16_t id) const;
  bool CanUseTransferCharm(uint16_t id) const;
  bool IsValueItem(uint16_t id) const;
  uint8_t ValueItemKind(uint16_t id) const;

  // Remembers the record number of the item; true when it is a summon item.
  bool IsSummonItem(uint16_t id);
  uint16_t SummonItemNpc(uint16_t id) const;
  bool IsSummonRecord(uint32_t record) const;
  // Record numbers of the summon items of one NPC; false when list is null or nothing matches.
  bool ListSummonItems(uint16_t npcNumber, std::vector<uint32_t>* list) const;
  bool HasSummonItem(uint16_t npcNumber) const;
  uint32_t LastSummonRecord() const { return lastSummonRecord_; }

  // The byte's bits as "0" and "1", most significant first unless lsbFirst.
  static std::string ByteToBits(uint8_t value, bool lsbFirst);

 protected:
  void AfterDecode() override;

 private:
  uint8_t ByteOf(uint16_t id, uint32_t offset) const { return Records.Byte(RecordIndex(id), offset); }
  bool IsWeaponOf(uint16_t id, int subClass) const;

  uint32_t lastSummonRecord_ = 0;
};

inline std::unique_ptr<TFItem> FItem;
