#pragma once
#include <cstdint>
#include <memory>

#include "tables/ScrambledTable.h"

class TFSkill;

// The status effects skills put on fighters, with their per-level values. Loading links each
// record into its skill's record (+68), so it loads after the skill table.
class TFStatusSkill : public TScrambledTable {
 public:
  static constexpr uint32_t kRecordSize = 93;

  // skills: the table to link into (the global one when null).
  explicit TFStatusSkill(TFSkill* skills = nullptr);

  uint16_t RecordIndex(uint16_t skillId) const { return static_cast<uint16_t>(IndexOf(skillId)); }
  uint8_t StatusKind(uint16_t skillId) const;
  // 0 at level 0; else level × a + b rounded half away from zero, one step further from zero in
  // a's direction at level 100 unless exact.
  static int32_t LevelValue(int level, double a, double b, bool exact);
  // Effect block 1 or 2 of the skill's status record at that level; 0 when there is none.
  int32_t EffectValue(uint16_t skillId, int effect, bool exact, int level) const;

 protected:
  void AfterIndex() override;

 private:
  TFSkill* skills_;
};

inline std::unique_ptr<TFStatusSkill> FStatusSkill;
