/*
 * Lower-cases the ASCII letters of Big5 text byte by byte and compares names that way.
 */
#include "platform/AnsiCase.h"

namespace platform {

std::string FoldAnsiCase(std::string_view text) {
  std::string out(text);
  for (size_t i = 0; i < out.size(); ++i) {
    const auto c = static_cast<unsigned char>(out[i]);
    if (c >= 0x81) {
      ++i;  // the trail byte stays as it is
    } else if (c >= 'A' && c <= 'Z') {
      out[i] = static_cast<char>(c - 'A' + 'a');
    }
  }
  return out;
}

bool EqualsIgnoreAnsiCase(std::string_view a, std::string_view b) {
  // Folding never changes the length, so differing sizes settle it first.
  return a.size() == b.size() && FoldAnsiCase(a) == FoldAnsiCase(b);
}

}  // namespace platform
