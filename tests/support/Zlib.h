#pragma once
#include <string>

namespace testsupport {

// zlib-compresses bytes, as the server packs data blocks inside messages.
std::string Deflate(const std::string& data);

}  // namespace testsupport
