// "SuitCollect_C.dat" and "SuitCollectEffect_C.dat": counts and slots from the file stay bounded.
// ctest runs: 10000
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runtime/MemoLines.h"
#include "tables/FCollectStyle.h"
#include "tables/FCollectStyleEffect.h"

// The first byte's low bit picks the table, odd for styles and even for effects; the whole byte is
// then the lookup key.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  // Static, so each load runs over whatever earlier inputs left.
  static TFCollectStyle styles;
  static TFCollectStyleEffect effects;
  Memo1.Clear();
  const std::string_view file(reinterpret_cast<const char*>(data) + 1, size - 1);
  if ((data[0] & 1) != 0) {
    styles.LoadFromBytes(file);
    (void)styles.SlotOfItem(data[0]);
  } else {
    effects.LoadFromBytes(file);
    // GetRecord receives no length, so the buffer spans a full record.
    std::array<uint8_t, TFCollectStyleEffect::kRecordSize> record{};
    effects.GetRecord(data[0], record.data());
  }
  return 0;
}
