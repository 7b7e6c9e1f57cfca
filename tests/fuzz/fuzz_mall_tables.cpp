// The plain files of the mall, the role counters and the fight souls (the first byte picks the
// file), then their look-ups and the gain notice over the rest of the input.
// ctest runs: 5000
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/MemoLines.h"
#include "tables/MallLimit.h"
#include "tables/RD_FightSoulMgr.h"
#include "tables/RoleCountRd.h"
#include "tables/StoreValueData.h"

// Picks one table loader by the first byte modulo five, feeds it the rest of the input as a file,
// and then queries the table with ordinary and out-of-range numbers. Each table is a local of its
// case, so only the memo lines are shared between runs, and these are cleared first.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  Memo1.Clear();
  const std::string_view file(reinterpret_cast<const char*>(data) + 1, size - 1);
  // Writes to a volatile must be kept, so the look-ups feeding it are not optimised away as
  // unused.
  volatile uint64_t sink = 0;
  switch (data[0] % 5) {
    case 0: {
      TStoreValueData store;
      store.LoadFromBytes(file);
      for (int list = 0; list <= 3; ++list) {
        const auto offers = store.GetOffers(3, list);
        if (offers) sink = sink + offers->size();
      }
      break;
    }
    case 1: {
      TMallLimit limits(1);
      limits.LoadFromBytes(file);
      for (uint16_t id : {0, 1, 501, 65535}) sink = sink + limits.GetRecord(id).Limit;
      break;
    }
    case 2: {
      TRoleCountRd counters;
      counters.LoadFromBytes(file);
      // Gives valid indexes 0 to 4000.
      std::vector<int32_t> values(4001, 1);
      for (int kind = 0; kind <= 4; ++kind) counters.ResetKind(kind, values);
      for (uint32_t id : {0u, 1u, 4000u, 4001u, 65535u}) {
        sink = sink + counters.CounterLimit(static_cast<uint16_t>(id)) +
               counters.WithinLimit(static_cast<uint16_t>(id), id);
        sink = sink + counters.CounterName(static_cast<uint16_t>(id)).size();
      }
      // The gain notice reads the front of the same bytes that served as the file; substr shortens
      // the piece if fewer than six exist.
      sink = sink + counters.ShowGain(file.substr(0, 6)).size();
      break;
    }
    default: {
      TRD_FightSoulMgr souls;
      // Only one of the two files is loaded per input, so the look-ups below also run with the
      // other table still empty.
      if (data[0] % 5 == 3) {
        souls.LoadSouls(file);
      } else {
        souls.LoadLevels(file);
      }
      std::string record;
      // The counts are read after loading, so the probes follow the data: with 10 souls they
      // include 10 and 11.
      for (uint32_t n : {0u, 1u, 2u, souls.SoulCount(), souls.SoulCount() + 1, souls.LevelCount()}) {
        sink = sink + souls.GetSoulRecord(n, record) + souls.GetLevelRecord(n, record) +
               souls.IsSingleEffectSoul(n);
      }
      break;
    }
  }
  (void)sink;
  return 0;
}
