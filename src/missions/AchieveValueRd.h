#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One step of an achievement value group ("Data\ACValue_C.dat", 11 bytes in the file).
struct rAchieveValue {
  uint16_t Id = 0;  // 0: never counted by the full rebuild
  uint8_t Group = 0;
  uint16_t CounterId = 0;
  uint16_t Threshold = 0;
  uint16_t EffectKind = 0;  // 0: none
  uint16_t Percent = 100;   // the kind gains Percent - 100
};

// One value group: its steps in file order (rising thresholds) and the counter that counts it.
struct TBaseACValue {
  std::vector<rAchieveValue> Records;
  uint16_t CounterId = 0;
};

// The achievement value table: how far the player got in each value group, and the effect bonuses
// the passed steps give.
class TAchieveValueRd {
 public:
  static constexpr uint32_t kRecordSize = 11;
  using TBlock = std::array<int32_t, 256>;

  // folder: the program folder. A missing file leaves the table empty.
  void LoadDataFile(const std::string& folder);
  void LoadFromBytes(std::string_view file);

  bool IsValidGroup(uint8_t Group) const;
  // Empty for an invalid group.
  const std::vector<rAchieveValue>& GroupRecords(uint8_t Group) const;
  // The steps of the first group 1..Max counted by that counter; empty when none.
  const std::vector<rAchieveValue>& FindGroupByCounter(uint16_t CounterId) const;
  uint16_t GroupCounterId(uint8_t Group) const;
  int32_t GroupValue(uint8_t Group) const;
  int32_t TotalValue() const;
  // The whole effect block from the player's counter values.
  void BuildEffectBlock(TBlock& Block) const;
  // Block holds the player's current effect block; adds the steps one counter passed since
  // OldValue. A counter that is no role counter leaves the block as it is.
  void AddReachedEffects(uint16_t CounterId, int32_t OldValue, TBlock& Block) const;

  uint8_t Max = 0;
  std::vector<TBaseACValue> Groups;  // index = group number 0..Max
};

inline std::unique_ptr<TAchieveValueRd> AchieveValueRd;

// An achievement's condition: a player value compared with a target.
struct rAchieveCond {
  uint8_t Kind = 0;  // 1 money, 2 level, 3 role counter, 4 total achievement value
  uint8_t Op = 0;
  int32_t Actual = 0;
  int32_t Target = 0;
};

struct rAchievement;
bool CompareByOp(int32_t Actual, int32_t Target, int Op);
void BuildCondition(const rAchievement& Source, rAchieveCond& Cond);
bool CheckCondition(const rAchievement& Source);
