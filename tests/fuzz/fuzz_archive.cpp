// Archive directories and entries from arbitrary bytes: opening, every lookup and inflating must
// stay inside the file and never crash.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "render/MrgData.h"
#include "shell/MemoLines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const int fd = memfd_create("fuzz_archive", 0);
  if (fd < 0) return 0;
  if (ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) return 0;
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  for (const char* name : {"f.BMg", "f.BZp"}) {
    TSe_MrgData archive(path, name);
    std::vector<uint8_t> out;
    for (const auto& entry : archive.Names()) {
      const auto dot = entry.rfind('.');
      archive.FindEntry(entry.substr(0, dot), out);
    }
  }
  Memo1.Clear();
  return 0;
}
