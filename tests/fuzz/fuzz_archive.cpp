// Archive directories and entries from arbitrary bytes: opening, every lookup and inflating must
// stay inside the file and never crash. Each input is tried as it is and as byte edits of a valid
// archive holding a stored and a packed entry.
// ctest runs: 10000
#include <sys/mman.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "driver/FuzzSupport.h"
#include "render/MrgData.h"
#include "runtime/MemoLines.h"

namespace {

std::vector<uint8_t> Template() {
  std::vector<uint8_t> picture(300);
  picture[0] = 'B';
  picture[1] = 'M';
  picture[2] = 44;
  picture[3] = 1;  // states 300 bytes
  uLongf packedSize = compressBound(uLong(picture.size()));
  std::vector<uint8_t> packed(packedSize);
  compress(packed.data(), &packedSize, picture.data(), uLong(picture.size()));
  packed.resize(packedSize);
  const std::vector<std::pair<std::string, std::vector<uint8_t>>> entries = {
      {"a.bmp", picture}, {"b.bmp", packed}, {"c.bmp", {1, 2, 3}}};
  std::vector<uint8_t> b(2 + 32 * entries.size(), 0);
  b[0] = uint8_t(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    uint8_t* e = &b[2 + 32 * i];
    e[0] = uint8_t(entries[i].first.size());
    std::copy(entries[i].first.begin(), entries[i].first.end(), e + 1);
    const uint32_t offset = uint32_t(b.size()), size = uint32_t(entries[i].second.size());
    for (int k = 0; k < 4; ++k) {
      b[2 + 32 * i + 24 + k] = uint8_t(offset >> (8 * k));
      b[2 + 32 * i + 28 + k] = uint8_t(size >> (8 * k));
    }
    b.insert(b.end(), entries[i].second.begin(), entries[i].second.end());
  }
  return b;
}

void Check(const uint8_t* data, size_t size) {
  static const int fd = memfd_create("fuzz_archive", 0);
  if (fd < 0) return;
  if (ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) return;
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  for (const char* name : {"f.BMg", "f.BZp"}) {
    TSe_MrgData archive(path, name);
    std::vector<uint8_t> out;
    for (const auto& entry : archive.Names()) archive.FindEntry(entry.substr(0, entry.rfind('.')), out);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<uint8_t> base = Template();
  fuzz::CheckInputAndEdits(base, data, size, Check);
  Memo1.Clear();
  return 0;
}
