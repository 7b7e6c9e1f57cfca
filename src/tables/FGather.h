#pragma once
#include <cstdint>
#include <memory>

#include "tables/ScrambledTable.h"

// Per scene: what can be gathered there and with which tools.
class TFGather : public TScrambledTable {
 public:
  static constexpr uint32_t kRecordSize = 65;

  TFGather();

  // The first record 1..count of the scene; 0 when none.
  uint32_t RecordIndex(uint16_t scene) const;
  // 1..3: the first tool entry of the record with this tool kind; 0 when none, when the record is
  // beyond the count or has no scene.
  int ToolSlot(uint32_t record, uint16_t toolKind) const;
  // The player level the record asks; tool entry n's (1..3) life skill and its required level.
  uint16_t RequiredLevel(uint32_t record) const;
  uint16_t ToolSkill(uint32_t record, int n) const;
  uint8_t ToolLevel(uint32_t record, int n) const;
};

inline std::unique_ptr<TFGather> FGather;
