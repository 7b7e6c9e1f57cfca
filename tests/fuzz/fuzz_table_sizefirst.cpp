// Size-first table files (map switches and gathering): any size must be refused or read safely.
// ctest runs: 2000
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runtime/MemoLines.h"
#include "tables/FGather.h"
#include "tables/FMapSw.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  Memo1.Clear();
  const uint16_t id = static_cast<uint16_t>(data[1] | data[2] << 8);
  const std::string_view file(reinterpret_cast<const char*>(data) + 3, size - 3);
  if (data[0] & 1) {
    TFMapSw maps;
    maps.LoadFromBytes(file);
    (void)maps.Doors(maps.RecordIndex(id));
    (void)maps.Doors(id);
  } else {
    TFGather places;
    places.LoadFromBytes(file);
    (void)places.ToolSlot(id, data[1]);
    (void)places.ToolSlot(places.RecordIndex(id), data[2]);
  }
  return 0;
}
