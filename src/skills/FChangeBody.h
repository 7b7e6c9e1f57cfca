#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "tables/ScrambledTable.h"

// The transformation table: per transformation number, the NPC numbers of up to 20 shapes.
class TFChangeBody : public TScrambledTable {
 public:
  static constexpr uint32_t kRecordSize = 45;
  static constexpr uint32_t kRecords = 200;
  static constexpr int kMaxShapes = 20;

  TFChangeBody();

  // The record number of a transformation number; 0 when absent.
  uint32_t RecordIndex(uint16_t ChangeNo) const;
  uint16_t ChangeNo(uint32_t Record) const { return Record <= kRecords ? Records.Word(Record, 0) : 0; }
  // The shapes a record offers; a record naming more than 20 offers its first 20.
  int ShapeCount(uint32_t Record) const;
  // Shape 1..20 of a record; 0 outside.
  uint16_t Shape(uint32_t Record, int K) const;

 protected:
  void AfterIndex() override;

 private:
  std::unordered_map<uint16_t, uint16_t> index_;
};

inline std::unique_ptr<TFChangeBody> FChangeBody;
