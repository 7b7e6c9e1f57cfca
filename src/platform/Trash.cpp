#include "platform/Trash.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>

namespace platform {

namespace fs = std::filesystem;

namespace {

struct TrashFolder {
  fs::path root;    // holds files/ and info/
  fs::path topDir;  // paths in the info files are relative to it; empty: absolute paths
};

std::string SystemError(const char* what) {
  return std::string(what) + ": " + std::strerror(errno);
}

std::optional<dev_t> DeviceOf(const fs::path& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return std::nullopt;
  return info.st_dev;
}

std::optional<fs::path> HomeTrash() {
  if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && data[0] == '/')
    return fs::path(data) / "Trash";
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/')
    return fs::path(home) / ".local/share/Trash";
  return std::nullopt;
}

// The highest folder above the entry that is still on the entry's file system.
fs::path TopDirOf(const fs::path& folder, dev_t device) {
  fs::path top = folder;
  while (top.has_relative_path()) {
    const fs::path up = top.parent_path();
    const auto upDevice = DeviceOf(up);
    if (!upDevice || *upDevice != device) break;
    top = up;
  }
  return top;
}

bool MakePrivateFolder(const fs::path& path) {
  if (::mkdir(path.c_str(), 0700) == 0) return true;
  if (errno != EEXIST) return false;
  struct stat info {};
  // A link in the trash's place could send the deleted entry anywhere.
  return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool PrepareTrash(const fs::path& root) {
  std::error_code ec;
  if (!fs::exists(root.parent_path(), ec)) fs::create_directories(root.parent_path(), ec);
  return MakePrivateFolder(root) && MakePrivateFolder(root / "files") && MakePrivateFolder(root / "info");
}

std::string PercentEncoded(const std::string& path) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const unsigned char c : path) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string DeletionDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
  return text;
}

// Claims a free name in the trash by creating its info file exclusively, as the trash's other
// users do; returns the name, or empty when none could be claimed.
std::string ClaimName(const TrashFolder& trash, const std::string& base, const std::string& info) {
  for (int n = 1; n < 1000; ++n) {
    const std::string name = n == 1 ? base : base + "." + std::to_string(n);
    const fs::path infoPath = trash.root / "info" / (name + ".trashinfo");
    const int fd = ::open(infoPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return {};
    }
    const bool written = ::write(fd, info.data(), info.size()) == static_cast<ssize_t>(info.size());
    ::close(fd);
    if (written && !fs::exists(fs::symlink_status(trash.root / "files" / name))) return name;
    ::unlink(infoPath.c_str());
    if (!written) return {};
  }
  return {};
}

std::string MoveInto(const TrashFolder& trash, const fs::path& entry) {
  if (!PrepareTrash(trash.root)) return SystemError("cannot prepare the trash");
  const fs::path shown = trash.topDir.empty() ? entry : entry.lexically_relative(trash.topDir);
  const std::string info =
      "[Trash Info]\nPath=" + PercentEncoded(shown.string()) + "\nDeletionDate=" + DeletionDate() + "\n";
  const std::string name = ClaimName(trash, entry.filename().string(), info);
  if (name.empty()) return SystemError("no free name in the trash");
  const fs::path target = trash.root / "files" / name;
  if (::rename(entry.c_str(), target.c_str()) != 0) {
    const std::string error = SystemError("cannot move into the trash");
    ::unlink((trash.root / "info" / (name + ".trashinfo")).c_str());
    return error;
  }
  return {};
}

}  // namespace

std::string MoveToTrash(const std::string& nativePath) {
  std::error_code ec;
  fs::path entry = fs::absolute(fs::path(nativePath), ec).lexically_normal();
  if (ec) return "bad path";
  if (!entry.has_filename()) entry = entry.parent_path();
  if (!entry.has_relative_path()) return "refused: the root folder";
  const auto device = DeviceOf(entry);
  if (!device) return SystemError("cannot find it");

  const auto home = HomeTrash();
  if (home) {
    // The home trash's own file system is that of its nearest existing folder.
    fs::path probe = *home;
    while (probe.has_relative_path() && !DeviceOf(probe)) probe = probe.parent_path();
    // One device number can still hold two mounts (a bind mount): when the home trash refuses, the
    // volume's own trash is next.
    if (DeviceOf(probe) == device && MoveInto(TrashFolder{*home, {}}, entry).empty()) return {};
  }
  const fs::path top = TopDirOf(entry.parent_path(), *device);
  return MoveInto(TrashFolder{top / (".Trash-" + std::to_string(::getuid())), top}, entry);
}

}  // namespace platform
