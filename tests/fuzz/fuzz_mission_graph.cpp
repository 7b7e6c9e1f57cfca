// Mission-graph sheets: any bytes at the sheet's fixed size (or shorter) leave a bounded sheet.
// ctest runs: 5000
#include <cstddef>
#include <cstdint>
#include <string>

#include "tables/FMissionGraph.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TFMissionGraph sheet("MissionGraph1_1");
  std::string file(reinterpret_cast<const char*>(data), size);
  // Short inputs are stretched to a whole sheet half the time, so the decoding runs too.
  if (size > 0 && (data[0] & 1) != 0 && file.size() < TFMissionGraph::kFileSize) {
    std::string whole(TFMissionGraph::kFileSize, '\0');
    whole.replace(0, file.size(), file);
    whole.replace(TFMissionGraph::kFileSize - 14, std::min<size_t>(file.size(), 14), file, 0, 14);
    file = whole;
  }
  sheet.LoadFromBytes(file);
  (void)sheet.Node(sheet.NodeCount)[50];
  return 0;
}
