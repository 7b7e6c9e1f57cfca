// "TextData_C.dat": any counts, ids and lengths read within the file.
// ctest runs: 10000
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runtime/MemoLines.h"
#include "tables/TextDataManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TextDataManager texts;
  Memo1.Clear();
  texts.LoadFromBytes(std::string_view(reinterpret_cast<const char*>(data), size));
  (void)texts.GetText(size % 20002);
  return 0;
}
