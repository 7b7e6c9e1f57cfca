#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "tables/ScrambledTable.h"

// The achievements, in seven categories, each with its own sorted id list.
class TFEffortData : public TScrambledTable {
 public:
  static constexpr uint32_t kRecordSize = 351;
  static constexpr int kCategories = 7;

  TFEffortData();

  // The first category list (1..7) holding the id decides; 0 when none does.
  uint32_t RecordIndex(uint16_t id) const;
  uint8_t Category(uint32_t record) const { return Records.Byte(record, 30); }

 protected:
  void AfterIndex() override;

 private:
  std::array<std::map<std::string, uint32_t>, kCategories> lists_;
};

inline std::unique_ptr<TFEffortData> FEffortData;
