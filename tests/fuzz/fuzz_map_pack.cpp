// MMG pack directories from arbitrary bytes: the directory read, every look-up and every copy out
// of the pack in memory must stay inside the file. Each input is tried as it is and as byte edits
// of a valid pack.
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
#include "runtime/MemoLines.h"

namespace {

std::vector<uint8_t> Template() {
  std::vector<uint8_t> b = {'a', 'b', 'c', 'd', 'e'};
  const std::pair<std::string, std::pair<uint32_t, uint32_t>> entries[] = {
      {"1.Map", {0, 3}}, {"2.map", {3, 2}}, {"e.wem", {5, 0}}};
  for (const auto& [name, range] : entries) {
    b.push_back(uint8_t(name.size()));
    for (size_t i = 0; i < 20; ++i) b.push_back(i < name.size() ? uint8_t(name[i]) : 0);
    for (int k = 0; k < 4; ++k) b.push_back(uint8_t(range.first >> (8 * k)));
    for (int k = 0; k < 4; ++k) b.push_back(uint8_t(range.second >> (8 * k)));
  }
  b.push_back(3);
  b.push_back(0);
  return b;
}

const std::string& Root() {
  return fuzz::ScratchProgramFolder();
}

void Check(const uint8_t* data, size_t size) {
  {
    std::ofstream out(Root() + "Data/Pack.MMG", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  TCY_WmgData pack(Root(), "Data\\Pack.MMG");
  pack.LoadIntoMemory("Data\\Pack.MMG");
  std::vector<uint8_t> out;
  for (const std::string& name : pack.Names()) {
    pack.EntryOffset(name);
    pack.ReadEntry(name, out);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<uint8_t> base = Template();
  fuzz::CheckInputAndEdits(base, data, size, Check);
  Memo1.Clear();
  return 0;
}
