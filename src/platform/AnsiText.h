#pragma once
#include <string>
#include <string_view>

namespace platform {

// Game text is Big5 (code page 950) throughout; the window system speaks UTF-8. These convert at
// that border. Bytes that do not convert become '?'.
std::string AnsiToUtf8(std::string_view ansi);
std::string Utf8ToAnsi(std::string_view utf8);

}  // namespace platform
