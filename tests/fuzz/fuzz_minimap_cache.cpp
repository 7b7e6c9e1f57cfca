// Minimap cache files from arbitrary bytes: the layers' tile flags and the compressed image must be
// read inside the file, and an image of the wrong size must be refused.
// ctest runs: 500
#include <cstdint>
#include <vector>

#include "map/Map.h"
#include "map/Se_SmallMap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TMap map("");
  map.MapWidth = 1200;
  map.MapHeight = 800;
  map.LayerCount = 2;
  map.MapStamp = uint16_t(size >= 2 ? data[0] | data[1] << 8 : 0);
  TSe_SmallMap small("");
  small.SetMap(&map);
  // Two layers of 3 x 2 tiles whose pictures the fuzzer pretends to have.
  for (TMapInfo& l : small.Layers) {
    l.Jpg = 0;
    l.Columns = 3;
    l.Rows = 2;
    l.TileDone.assign(6, 0);
  }
  small.ReadCache(std::vector<uint8_t>(data, data + size));
  return 0;
}
