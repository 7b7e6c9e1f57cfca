#pragma once
#include <string>
#include <string_view>

namespace platform {

// Case folding for names in the ANSI code page (Big5): only ASCII letters fold, and the byte after
// a lead byte (0x81 and above) is a trail byte that is kept as it is, even when it looks like a letter.
std::string FoldAnsiCase(std::string_view text);
bool EqualsIgnoreAnsiCase(std::string_view a, std::string_view b);

}  // namespace platform
