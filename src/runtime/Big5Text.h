#pragma once
#include <string>
#include <string_view>

// Game text written in our UTF-8 sources becomes Big5 (code page 950) once, here, and is kept:
//   TDrawFont::TextOut16(x, y, B5("小提示："), ...);
// The returned reference stays valid for the life of the program. A character that Big5 lacks
// becomes '?'. Safe to call from the loading thread and the main thread.
const std::string& B5(std::string_view utf8);

// The conversion itself, uncached (for text that is not a literal of ours).
std::string Utf8ToBig5(std::string_view utf8);
