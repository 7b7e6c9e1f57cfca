#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One award element: an item, how many, and whether it is always given (Rate 1000 or more) or
// drawn from its random group.
struct rActivityAward {
  uint16_t ItemId = 0;
  int32_t ItemCount = 0;
  uint16_t Rate = 0;
  uint8_t Group = 0;
};

// One award set: its elements in file order and, for each group 1..Max, that group's elements.
struct TActivityAward {
  uint16_t AwardId = 0;
  uint16_t IconNo = 0;
  std::vector<rActivityAward> Items;
  std::vector<std::vector<rActivityAward>> Groups;  // group g at g - 1
  uint8_t Max = 0;
};

// The award sets of activities and stage challenges (Data\ActivityAward_C.dat), read once.
class TActivityAwardManager {
 public:
  static constexpr uint32_t kRecordSize = 13;

  // Loads the file below the program folder (none: nothing is loaded).
  explicit TActivityAwardManager(const std::string& ProgramFolder = {});

  // The file's bytes. A file shorter than its count is reported and leaves no sets.
  void LoadFile(std::string_view File);
  const TActivityAward* FindAward(uint16_t AwardId) const;
  // One free bag slot per random group: the set's Max, 0 for an unknown set.
  uint8_t SlotsNeeded(uint16_t AwardId) const;

  std::vector<TActivityAward> Awards;
};

inline std::unique_ptr<TActivityAwardManager> ActivityAwardManager;
