// Lucky-bag pages of message 23/122: whatever the page, count, length and stream say, nothing is
// written outside records 1..3500 and no page inflates beyond its own records.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runtime/MemoLines.h"
#include "tables/FBlissBag.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Memo1.Clear();
  static TFBlissBag bags;
  const std::string_view payload(reinterpret_cast<const char*>(data), size);
  bags.ReceivePage(payload);
  volatile uint32_t sink = bags.Count;
  for (uint16_t id : {0, 1, 40001, 65535}) sink = sink + bags.RecordIndex(id) + bags.GetNeedSlots(id);
  sink = sink + bags.GetRecord(1).size();
  (void)sink;
  return 0;
}
