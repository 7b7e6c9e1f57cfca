// Map entries from arbitrary bytes: the loader must read only inside its entry and keep every
// count within the map's fixed tables. Each input is loaded as it is and as byte edits of a valid
// map, with a second entry after it in the pack.
// ctest runs: 1000
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "driver/FuzzSupport.h"
#include "map/CY_WmgData.h"
#include "map/Map.h"
#include "runtime/ClientGlobals.h"
#include "runtime/MemoLines.h"

namespace {

// Wraps map bytes in a two-entry pack file, loads the first entry as a map and probes cells and
// areas around its edges. The entry point hands Check and a small valid map to the shared driver,
// which supplies the bytes. Every check rewrites the same scratch file and replaces the global
// GroundPack, so checks must run one after another. Numbers are written low byte first: 640 in
// four bytes becomes 80 02 00 00 in hexadecimal.
void Put(std::vector<uint8_t>& b, uint32_t v, int bytes) {
  for (int k = 0; k < bytes; ++k) b.push_back(uint8_t(v >> (8 * k)));
}

std::vector<uint8_t> Template() {
  std::vector<uint8_t> b;
  Put(b, 640, 4);
  Put(b, 480, 4);
  Put(b, 2, 1);
  for (int i = 0; i < 2; ++i) Put(b, 1201, 2), Put(b, 10, 2), Put(b, 20, 2);
  Put(b, 3, 2);
  Put(b, 2, 2);
  // Six bytes match the 3 by 2 written just before; changing either number means changing this
  // loop too.
  for (int i = 0; i < 6; ++i) Put(b, i % 3, 1);
  Put(b, 1, 2);
  Put(b, 2, 2), Put(b, 1, 2), Put(b, 5, 1), Put(b, 1, 1);
  Put(b, 1, 2);
  Put(b, 501, 4), Put(b, 0, 2), Put(b, 0, 2);
  Put(b, 1, 1), Put(b, 0, 1), Put(b, 1, 1);
  for (int i = 0; i < 9; ++i) Put(b, i, 1);
  Put(b, 4, 1);
  for (int i = 0; i < 20; ++i) Put(b, 'm', 1);
  Put(b, 300, 4), Put(b, 300, 4);
  Put(b, 1, 1), Put(b, 2, 1), Put(b, 3, 1);
  Put(b, 9, 2);
  for (int i = 0; i < 7; ++i) Put(b, 0, 1);
  return b;
}

std::vector<uint8_t> Pack(const uint8_t* map, size_t size) {
  std::vector<uint8_t> b(map, map + size);
  // The neighbour is filled with 0xFF, so a read running past the first entry picks up extreme
  // values instead of harmless zeros.
  const std::vector<uint8_t> next(64, 0xFF);
  b.insert(b.end(), next.begin(), next.end());
  const std::pair<std::string, std::pair<size_t, size_t>> entries[] = {{"1.Map", {0, size}},
                                                                       {"2.Map", {size, next.size()}}};
  for (const auto& [name, range] : entries) {
    b.push_back(uint8_t(name.size()));
    // Names are padded to 20 bytes, keeping each directory entry at 1 + 20 + 4 + 4 = 29 bytes. For
    // a 100-byte map the file is 100 + 64 + 58 + 2 = 224 bytes.
    for (size_t i = 0; i < 20; ++i) b.push_back(i < name.size() ? uint8_t(name[i]) : 0);
    Put(b, uint32_t(range.first), 4);
    Put(b, uint32_t(range.second), 4);
  }
  Put(b, 2, 2);
  return b;
}

const std::string& Root() {
  return fuzz::ScratchProgramFolder();
}

void Check(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> pack = Pack(data, size);
  {
    // The inner block closes the stream, so the bytes are flushed to disk before the pack is
    // opened below.
    std::ofstream out(Root() + "Data/Ground.MMG", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(pack.data()), std::streamsize(pack.size()));
  }
  GroundPack = std::make_unique<TCY_WmgData>(Root(), "Data\\Ground.MMG");
  TMap map(Root());
  map.LoadMap("data\\1.Map", false);
  map.CentreViewOn(map.MapWidth, map.MapHeight);
  // The steps run from -1 to 251, so positions go from -20 to 5020 and the look-ups are also tried
  // with negative numbers.
  for (int c = -1; c <= 252; c += 7) map.CellAt(c * 20, c * 20), map.AreaAt(c, c);
  GroundPack.reset();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<uint8_t> base = Template();
  ScreenWidth = 800;
  ScreenHeight = 600;
  fuzz::CheckInputAndEdits(base, data, size, Check);
  Memo1.Clear();
  return 0;
}
