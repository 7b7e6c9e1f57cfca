// Stand-in for the platform's path resolution while it is being built; the real definitions win.
#include <dirent.h>
#include <strings.h>

#include <filesystem>

#include "platform/Paths.h"

namespace platform {

// Walks windowsPath from root one part at a time, matching each against the directory's entries
// regardless of case, and returns the spelling found on disk, or nothing at the first part without
// a match.
__attribute__((weak)) std::optional<std::string> ResolveExisting(const std::string& root,
                                                                 std::string_view windowsPath) {
  std::string path = root;
  size_t start = 0;
  while (start <= windowsPath.size()) {
    size_t end = windowsPath.find_first_of("\\/", start);
    if (end == std::string_view::npos) end = windowsPath.size();
    const std::string part(windowsPath.substr(start, end - start));
    // For "a\b" start goes 0, 2, 4, and 4 > 3 ends the loop.
    start = end + 1;
    if (part.empty()) continue;
    // readdir lists ".." too, so it would match and climb above root.
    if (part == "..") return std::nullopt;
    DIR* dir = opendir(path.c_str());
    if (dir == nullptr) return std::nullopt;
    std::string found;
    while (dirent* entry = readdir(dir)) {
      if (strcasecmp(entry->d_name, part.c_str()) == 0) {
        found = entry->d_name;
        break;
      }
    }
    closedir(dir);
    if (found.empty()) return std::nullopt;
    path += (path.ends_with('/') ? "" : "/") + found;
  }
  return path;
}

}  // namespace platform
