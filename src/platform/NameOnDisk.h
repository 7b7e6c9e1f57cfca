#pragma once
#include <string>
#include <string_view>

namespace platform {

// Names on disk are UTF-8, so a file manager shows them as text. A name component in Big5 (game
// text) is made in its UTF-8 form by ResolveForWrite (Paths.h) and found in that form first, then as
// the Big5 bytes an older client wrote. A name that does not convert both ways unchanged stays as
// it is.
std::string NameOnDisk(std::string_view ansiName);

}  // namespace platform
