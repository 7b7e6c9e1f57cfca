#include "platform/Paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <vector>

namespace platform {

std::string ExecutableFolder() {
  char buf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "./";
  std::string p(buf, static_cast<size_t>(n));
  return p.substr(0, p.rfind('/') + 1);
}

namespace {
bool Split(std::string_view windowsPath, std::vector<std::string>& parts) {
  std::string cur;
  if (!windowsPath.empty() && (windowsPath[0] == '\\' || windowsPath[0] == '/')) return false;
  if (windowsPath.size() > 1 && windowsPath[1] == ':') return false;
  for (char c : windowsPath) {
    if (c == '\\' || c == '/') {
      if (!cur.empty()) parts.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) parts.push_back(cur);
  for (const auto& p : parts)
    if (p == "..") return false;
  return true;
}

std::optional<std::string> Match(const std::string& folder, const std::string& name) {
  DIR* d = opendir(folder.c_str());
  if (!d) return std::nullopt;
  std::optional<std::string> found;
  while (dirent* e = readdir(d)) {
    if (name == e->d_name) {
      found = name;
      break;
    }
    if (!found && strcasecmp(name.c_str(), e->d_name) == 0) found = e->d_name;
  }
  closedir(d);
  return found;
}

std::optional<std::string> Resolve(const std::string& root, std::string_view windowsPath, bool forWrite) {
  std::vector<std::string> parts;
  if (!Split(windowsPath, parts)) return std::nullopt;
  std::string path = root;
  if (!path.empty() && path.back() != '/') path += '/';
  bool missing = false;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (parts[i] == ".") continue;
    std::optional<std::string> m = missing ? std::nullopt : Match(path, parts[i]);
    if (!m) {
      if (!forWrite) return std::nullopt;
      missing = true;
      m = parts[i];
    }
    path += *m;
    if (i + 1 < parts.size()) path += '/';
  }
  return path;
}
}  // namespace

std::optional<std::string> ResolveExisting(const std::string& root, std::string_view windowsPath) {
  return Resolve(root, windowsPath, false);
}

std::optional<std::string> ResolveForWrite(const std::string& root, std::string_view windowsPath) {
  return Resolve(root, windowsPath, true);
}

void InvalidatePathCache(const std::string&) {}

bool WriteFileAtomically(const std::string& nativePath, std::string_view bytes) {
  const std::string tmp = nativePath + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) {
      ::close(fd);
      ::unlink(tmp.c_str());
      return false;
    }
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    ::unlink(tmp.c_str());
    return false;
  }
  if (std::rename(tmp.c_str(), nativePath.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return false;
  }
  return true;
}

}  // namespace platform
