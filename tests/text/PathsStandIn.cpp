// Until the platform's path resolution is linked into every test program, the font tests use this
// exact-name lookup; the platform's own definition takes precedence when present.
#include <sys/stat.h>

#include "platform/Paths.h"

namespace platform {

__attribute__((weak)) std::optional<std::string> ResolveExisting(const std::string& root,
                                                                 std::string_view windowsPath) {
  std::string path = root;
  if (!path.empty() && path.back() != '/') path += '/';
  for (char c : windowsPath) path += c == '\\' ? '/' : c;
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return std::nullopt;
  return path;
}

}  // namespace platform
