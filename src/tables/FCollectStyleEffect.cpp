/*
 * Loads counted 20-byte records into an array indexed by the id in their first word, and hands out
 * copies. The id is stored with the record, so a zero first word marks an unused slot.
 */
#include "tables/FCollectStyleEffect.h"

#include <algorithm>
#include <cstring>

#include "runtime/Big5Text.h"
#include "tables/TableFile.h"
#include "tables/TableMessages.h"

namespace {
constexpr const char* kPath = "Data\\SuitCollectEffect_C.dat";
constexpr const char* kSuffix = " <讀SuitCollectEffect_C.dat檔錯誤>";
}  // namespace

void TFCollectStyleEffect::LoadDataFile(const std::string& programFolder) {
  LoadTableFile(programFolder, kPath, kSuffix, [this](auto file) { LoadFromBytes(file); });
}

void TFCollectStyleEffect::LoadFromBytes(std::optional<std::string_view> file) {
  if (!file) {
    ShowTableMessage(B5("SuitCollectEffect_C.dat檔不存在"));
    return;
  }
  for (auto& slot : slots_) slot.fill(0);
  Count = 0;
  const auto* p = reinterpret_cast<const uint8_t*>(file->data());
  if (file->size() < 4) {
    ShowTableMessage("Read beyond end of file" + B5(kSuffix));
    return;
  }
  Count = p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
  const size_t records = (file->size() - 4) / kRecordSize;
  // A count of 10 in a 64-byte file leaves (64 - 4) / 20 = 3 records: those are kept, then the
  // short file is reported.
  for (size_t i = 0; i < std::min<size_t>(Count, records); ++i) {
    const uint8_t* q = p + 4 + kRecordSize * i;
    const uint16_t id = static_cast<uint16_t>(q[0] | q[1] << 8);
    // Ids outside the array are skipped; a repeated id keeps its last record.
    if (id >= 1 && id < kSlots) std::memcpy(slots_[id].data(), q, kRecordSize);
  }
  if (records < Count) ShowTableMessage("Read beyond end of file" + B5(kSuffix));
}

void TFCollectStyleEffect::GetRecord(uint32_t id, uint8_t* record) const {
  // Zeroed first, so both early returns below hand back an empty record.
  std::memset(record, 0, kRecordSize);
  if (id < 1 || id >= kSlots) return;
  if ((slots_[id][0] | slots_[id][1]) == 0) return;
  std::memcpy(record, slots_[id].data(), kRecordSize);
}
