// Scrambled table files of the common scheme (and the memoir form without slot 0), the relay stations among
// them: any file must load or be refused with a message, and every look-up must stay inside the tables. The
// tables are built once and reloaded for each input, as their record arrays are megabytes large.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runtime/MemoLines.h"
#include "tables/FNpc_Memoir.h"
#include "tables/FSceneSet.h"
#include "tables/FSceneTable.h"
#include "tables/FStage.h"
#include "tables/FWeapBody.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  Memo1.Clear();
  const uint16_t id = static_cast<uint16_t>(data[1] | data[2] << 8);
  const std::string_view file(reinterpret_cast<const char*>(data) + 3, size - 3);
  switch (data[0] % 5) {
    case 0: {
      static TFSceneSet scenes;
      scenes.LoadFromBytes(file);
      (void)scenes.GetName(id);
      (void)scenes.MusicFile(id);
      (void)scenes.InstanceBase(id);
      break;
    }
    case 1: {
      static TFSceneTable links;
      links.LoadFromBytes(file);
      (void)links.LinkCount(id);
      links.RemoveEntry(id);
      links.AddEntry(id);
      break;
    }
    case 2: {
      static TFNpc_Memoir memoirs;
      memoirs.LoadFromBytes(file);
      (void)memoirs.GetText(id);
      break;
    }
    case 3: {
      static TFStage stations;
      stations.LoadFromBytes(file);
      (void)stations.FeeBetween(id, data[1]);
      (void)stations.FindByQuest(id);
      for (uint32_t r = 0; r <= stations.Count; ++r) (void)stations.StationName(r);
      break;
    }
    default: {
      static TFWeapBody looks;
      looks.LoadFromBytes(file);
      (void)looks.LookNumber(data[1], data[2]);
      break;
    }
  }
  return 0;
}
