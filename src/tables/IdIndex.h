#pragma once
#include <cstdint>
#include <vector>

class TTableRecords;

// Record numbers by 16-bit id, 0 meaning absent. Filled by walking the slots; a later slot with the
// same id overwrites an earlier one.
class TIdIndex {
 public:
  TIdIndex() : slots_(65536, 0) {}
  void Build(const TTableRecords& records, uint32_t fromSlot, uint32_t idOffset);
  uint16_t Find(uint16_t id) const { return slots_[id]; }
  void Set(uint16_t id, uint16_t slot) { slots_[id] = slot; }

 private:
  std::vector<uint16_t> slots_;
};
