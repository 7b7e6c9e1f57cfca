/*
 * Loads a counted list of slot and item pairs into an array indexed by slot, and searches that
 * array by item. Count stays as the file states it, even when fewer pairs follow, so loops over it
 * need a second limit.
 */
#include "tables/FCollectStyle.h"

#include <algorithm>

#include "runtime/Big5Text.h"
#include "tables/TableFile.h"
#include "tables/TableMessages.h"

namespace {
constexpr const char* kPath = "Data\\SuitCollect_C.dat";
constexpr const char* kSuffix = " <讀SuitCollect_C.dat檔錯誤>";
}  // namespace

void TFCollectStyle::LoadDataFile(const std::string& programFolder) {
  if (!LoadTableFile(programFolder, kPath, kSuffix, [this](auto file) { LoadFromBytes(file); })) {
    Count = 0;
  }
}

void TFCollectStyle::LoadFromBytes(std::optional<std::string_view> file) {
  Count = 0;
  if (!file) {
    ShowTableMessage(B5("SuitCollect_C.dat檔不存在"));
    return;
  }
  items_.fill(0);
  const auto* p = reinterpret_cast<const uint8_t*>(file->data());
  if (file->size() < 4) {
    ShowTableMessage("Read beyond end of file" + B5(kSuffix));
    return;
  }
  Count = p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
  const size_t pairs = (file->size() - 4) / 4;
  // A count of 5 in a 12-byte file leaves (12 - 4) / 4 = 2 pairs: both are stored, then the short
  // file is reported.
  for (size_t i = 0; i < std::min<size_t>(Count, pairs); ++i) {
    const uint8_t* q = p + 4 + 4 * i;
    const uint16_t slot = static_cast<uint16_t>(q[0] | q[1] << 8);
    // Pairs naming slot 0 or a slot past the array are skipped; a repeated slot keeps its last
    // item.
    if (slot >= 1 && slot < kSlots) items_[slot] = static_cast<uint16_t>(q[2] | q[3] << 8);
  }
  if (pairs < Count) ShowTableMessage("Read beyond end of file" + B5(kSuffix));
}

uint32_t TFCollectStyle::SlotOfItem(uint16_t itemId) const {
  // The count comes from the file; the scan never leaves the slots.
  const uint32_t last = std::min<uint32_t>(Count, kSlots - 1);
  for (uint32_t slot = 1; slot <= last; ++slot) {
    if (items_[slot] == itemId) return slot;
  }
  return 0;
}
