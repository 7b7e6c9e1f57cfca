// Stand-in until the path resolver lands: resolves every component without regard to case.
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <fstream>
#include <vector>

#include "platform/Paths.h"

namespace platform {

// readlink adds no terminating zero, so the string is built from the returned length. A link to
// /opt/game/run gives "/opt/game/"; the + 1 keeps the slash. If the link can't be read, the
// current folder stands in.
std::string ExecutableFolder() {
  char buf[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "./";
  std::string path(buf, static_cast<size_t>(n));
  return path.substr(0, path.rfind('/') + 1);
}

namespace {

// Takes both separators, so "Data\Ground.MMG" gives "Data" and "Ground.MMG". A trailing separator
// adds no component.
std::vector<std::string> Split(std::string_view path) {
  std::vector<std::string> parts;
  std::string cur;
  for (char c : path) {
    if (c == '\\' || c == '/') {
      if (!cur.empty()) parts.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) parts.push_back(cur);
  return parts;
}

bool Exists(const std::string& p) {
  struct stat st;
  return stat(p.c_str(), &st) == 0;
}

// The exact name is tried first, which saves reading the folder and decides between entries that
// differ only in case. Otherwise the first match in readdir order wins. The folder must end in '/'
// or be empty, since the name is appended directly.
std::optional<std::string> Child(const std::string& folder, const std::string& name) {
  if (Exists(folder + name)) return folder + name;
  // An empty folder means the current one, which opendir only accepts as ".".
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return std::nullopt;
  std::optional<std::string> found;
  while (dirent* e = readdir(dir)) {
    if (strcasecmp(e->d_name, name.c_str()) == 0) {
      found = folder + e->d_name;
      break;
    }
  }
  closedir(dir);
  return found;
}

std::optional<std::string> Resolve(const std::string& root, std::string_view windowsPath, bool forWrite) {
  // Must be checked before Split, which drops a leading separator and would make an absolute path
  // look relative.
  if (windowsPath.empty() || windowsPath[0] == '\\' || windowsPath[0] == '/') return std::nullopt;
  if (windowsPath.size() > 1 && windowsPath[1] == ':') return std::nullopt;
  const auto parts = Split(windowsPath);
  std::string cur = root;
  if (!cur.empty() && cur.back() != '/') cur += '/';
  for (size_t i = 0; i < parts.size(); ++i) {
    if (parts[i] == ".." || parts[i] == ".") return std::nullopt;
    auto next = Child(cur, parts[i]);
    if (!next) {
      if (!forWrite) return std::nullopt;
      // Below a missing folder Child finds nothing either, so the remaining components are also
      // kept as written.
      next = cur + parts[i];
    }
    cur = *next;
    // Child needs the slash to join the next name; the last component gets none, so the result can
    // name a file.
    if (i + 1 < parts.size()) cur += '/';
  }
  return cur;
}

}  // namespace

std::optional<std::string> ResolveExisting(const std::string& root, std::string_view windowsPath) {
  return Resolve(root, windowsPath, false);
}

std::optional<std::string> ResolveForWrite(const std::string& root, std::string_view windowsPath) {
  return Resolve(root, windowsPath, true);
}

// Child reads the folder anew on each lookup, so there are no listings to forget.
void InvalidatePathCache(const std::string&) {}

bool WriteFileAtomically(const std::string& nativePath, std::string_view bytes) {
  // The temporary name sits beside the target, so the rename stays within one folder and replaces
  // an existing file in one step.
  const std::string tmp = nativePath + ".tmp";
  {
    // The inner block closes the stream before the rename, so buffered bytes are written out under
    // the temporary name first.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) return false;
  }
  return std::rename(tmp.c_str(), nativePath.c_str()) == 0;
}

}  // namespace platform
