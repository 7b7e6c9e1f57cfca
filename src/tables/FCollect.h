#pragma once
#include <cstdint>
#include <memory>

#include "tables/ScrambledTable.h"

// The collection book: entries 1..count of 21 bytes (flags, kind, id, parts needed, eight part item
// numbers), found by id; the first record with an id wins.
class TFCollect : public TScrambledTable {
 public:
  static constexpr uint32_t kRecordSize = 21;
  static constexpr uint32_t kRecords = 800;
  static constexpr int kParts = 8;

  TFCollect();

  // The record number of an entry id; 0 when none holds it.
  uint32_t FindIndex(uint16_t Id) const;
  // The id of the first entry whose part PartNo + 1 (PartNo 0..7) is the item; 0 when none.
  uint16_t FindByPart(int PartNo, uint16_t ItemNumber) const;

  // Fields of record 0..800; 0 for any other record.
  uint8_t Flags(uint32_t Record) const { return Field(Record, 0); }
  uint8_t Kind(uint32_t Record) const { return Field(Record, 1); }
  uint16_t Id(uint32_t Record) const { return Record <= kRecords ? Records.Word(Record, 2) : 0; }
  uint8_t PartsNeeded(uint32_t Record) const { return Field(Record, 4); }
  uint16_t Part(uint32_t Record, int PartNo) const {
    return Record <= kRecords && PartNo >= 0 && PartNo < kParts
               ? Records.Word(Record, 5 + 2 * uint32_t(PartNo))
               : 0;
  }

 protected:
  void AfterIndex() override;

 private:
  uint8_t Field(uint32_t Record, uint32_t At) const {
    return Record <= kRecords ? Records.Byte(Record, At) : 0;
  }
};

inline std::unique_ptr<TFCollect> FCollect;
