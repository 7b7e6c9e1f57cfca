// ctest runs: 10000
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "missions/HelpFile.h"
#include "missions/SM_Memo.h"

// Help files are text files of the program folder: any bytes must load, every entry's part must lie
// within the next file, and every line must prepare for drawing without a fault.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const size_t split = bytes.find('\0');
  THelpFile index, text;
  index.Load(bytes.substr(0, split));
  text.Load(split == std::string_view::npos ? std::string_view() : bytes.substr(split + 1));
  for (int32_t entry = -1; entry <= index.Count(); ++entry) {
    const THelpFile::TRange range = index.Part(entry, text.Count());
    if (range.First < 0 || range.First > range.End || range.End > text.Count()) std::abort();
    for (int32_t line = range.First; line < range.End; ++line) (void)text.Shown(line);
  }
  TSM_Memo memo;
  std::string shown;
  for (const std::string& line : index.Lines) memo.PrepareLine(line, shown);
  return 0;
}
