/*
 * Answers fee and quest questions about stations, going through their record numbers.
 */
#include "tables/FStage.h"

#include <cstdlib>

TFStage::TFStage() : TScrambledTable(table_rows::kStage) {}

int32_t TFStage::FeeBetween(uint16_t a, uint16_t b) const {
  const uint32_t ra = RecordOf(a), rb = RecordOf(b);
  if (ra == 0 || rb == 0) return 0;
  // Only the tier distance counts, in either direction: tiers 1 and 4 cost 3 * 100 + 500 = 800,
  // equal tiers 500.
  return std::abs(int32_t(FeeTier(ra)) - int32_t(FeeTier(rb))) * 100 + 500;
}

uint16_t TFStage::QuestOf(uint16_t stationId) const {
  const uint32_t r = RecordOf(stationId);
  return r == 0 ? 0 : UnlockQuestId(r);
}

uint32_t TFStage::FindByQuest(uint16_t questId) const {
  for (uint32_t r = 1; r <= Count; ++r)
    if (UnlockQuestId(r) == questId) return r;
  return 0;
}
