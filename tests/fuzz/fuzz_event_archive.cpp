// The event archive and its blocks from arbitrary bytes: each input is read as an archive (the
// directory, every block it names, descrambled and parsed) and as one block on its own, as it is
// and as byte edits of a small valid block. No read may leave the bytes or a slot table.
// ctest runs: 2000
#include <cstdint>
#include <vector>

#include "driver/FuzzSupport.h"
#include "map/EventArchive.h"
#include "runtime/MemoLines.h"

namespace {

// A block stamped 2010010100 with one standing role and every other section empty.
std::vector<uint8_t> Template() {
  std::vector<uint8_t> b;
  auto le = [&b](uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(i < 4 ? uint8_t(v >> (8 * i)) : 0);
  };
  le(2010010100, 4);
  le(1002, 2);
  le(1, 4);                                    // one role
  le(1, 2), le(3, 2), le(0, 1);                // number, NPC, map marker
  le(1, 2), b.push_back(1);                    // one event
  b.push_back(0);                              // second list
  b.push_back(0), le(0, 8);                    // point 0 only
  for (int i = 0; i < 7; ++i) b.push_back(1);  // walk mode .. speed
  le(0, 24), le(100, 4), le(200, 4), le(0, 3), le(0, 32), b.push_back(0), le(0, 2);
  for (int i = 0; i < 11; ++i) le(0, 2);  // the other sections' counts
  return b;
}

void Check(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  TEventBlock block;
  try {
    ParseEventBlock(bytes, block);
  } catch (const TEventLoadError&) {
  }
  TEventArchive archive;
  if (archive.OpenBytes(bytes) != TEventArchive::OpenResult::Ok) return;
  for (const std::string& name : archive.Names) {
    try {
      uint32_t blockNo = 0;
      ParseEventBlock(archive.ReadBlock(name, blockNo), block);
    } catch (const TEventLoadError&) {
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<uint8_t> base = Template();
  fuzz::CheckInputAndEdits(base, data, size, Check);
  Memo1.Clear();
  return 0;
}
