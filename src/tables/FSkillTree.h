#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "tables/ScrambledTable.h"

// One of the six skill-tree layouts ("SkillTree1".."SkillTree6"): the skill-tree window walks
// records 1..count and draws each skill at its column and row.
class TFSkillTree : public TScrambledTable {
 public:
  static constexpr uint32_t kRecordSize = 17;
  static constexpr int kTrees = 6;

  // tree: 1..6.
  explicit TFSkillTree(int tree);

  const std::string& Name() const { return name_; }
  uint16_t SkillId(uint32_t record) const { return Records.Word(record, 1); }
  uint8_t Column(uint32_t record) const { return Records.Byte(record, 15); }
  uint8_t Row(uint32_t record) const { return Records.Byte(record, 16); }
  // The row of the last record: the tree's height.
  uint8_t LastRow() const { return Count == 0 ? 0 : Row(Count); }

 private:
  std::string name_;
};

inline std::array<std::unique_ptr<TFSkillTree>, TFSkillTree::kTrees> FSkillTree;
