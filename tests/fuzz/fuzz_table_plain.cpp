// Plain record files: a stated count must never read past the file or the record limit.
// ctest runs: 10000
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runtime/MemoLines.h"
#include "tables/PlainRecordFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  Memo1.Clear();
  TPlainRecordFile file(static_cast<uint32_t>(data[0]) + 1, data[1]);
  file.Read(std::string_view(reinterpret_cast<const char*>(data) + 2, size - 2), " Error");
  // Touch the last byte of every record kept.
  static volatile uint32_t sink = 0;
  for (uint32_t i = 0; i < file.Count(); ++i) sink = sink + file.Record(i)[file.RecordSize() - 1];
  return 0;
}
