// Linked into every fuzz target with --wrap=LLVMFuzzerTestOneInput: each input starts with an empty
// developer memo, so lines one input leaves are never taken for a leak of the next, and nothing is
// echoed to standard error per input.
#include <cstddef>
#include <cstdint>

#include "runtime/MemoLines.h"

extern "C" int __real_LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

extern "C" int __wrap_LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (Memo1.SetEcho(false), true);
  (void)quiet;
  const int result = __real_LLVMFuzzerTestOneInput(data, size);
  Memo1.Clear();
  return result;
}
