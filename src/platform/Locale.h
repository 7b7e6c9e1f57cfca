#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The system locale's name (LC_ALL, LC_CTYPE, then LANG), or the one a test put in its place.
std::string LocaleName();
// A name for LocaleName to return instead of the system's; nullopt goes back to the system.
void OverrideLocaleName(std::optional<std::string> name);
// zh_CN or zh_SG.
bool IsSimplifiedChineseLocaleName(std::string_view name);

// Whether typed characters reach the game in the system's code page. Our event loop turns typed
// UTF-8 into Big5 itself, so by default they do not, and nothing converts them a second time.
bool TypedTextInSystemCodePage();
void SetTypedTextInSystemCodePage(bool value);

}  // namespace platform
