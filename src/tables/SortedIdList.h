#pragma once
#include <cstdint>
#include <map>
#include <string>

class TTableRecords;

// Record numbers by the decimal text of their 16-bit id, kept sorted. The first slot of an id wins;
// slot 0 (the miss record) and the id 0 are never listed. A look-up also checks the record it finds,
// so a stale entry misses.
class TSortedIdList {
 public:
  void Build(const TTableRecords& records, uint32_t idOffset);
  uint32_t Find(const TTableRecords& records, uint16_t id) const;
  size_t Size() const { return items_.size(); }

 private:
  uint32_t idOffset_ = 0;
  std::map<std::string, uint32_t> items_;
};
