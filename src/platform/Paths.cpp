#include "platform/Paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <map>
#include <mutex>
#include <vector>

#include "platform/AnsiCase.h"
#include "platform/AnsiText.h"
#include "platform/NameOnDisk.h"

namespace platform {

namespace {

// A folder as it stood when listed: which folder, and when its entries last changed.
struct FolderStamp {
  bool present = false;
  dev_t device = 0;
  ino_t inode = 0;
  timespec modified{};

  bool operator==(const FolderStamp& o) const {
    return present == o.present && device == o.device && inode == o.inode &&
           modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
  }
};

FolderStamp StampOf(const std::string& nativeFolder) {
  FolderStamp stamp;
  struct stat st {};
  if (stat(nativeFolder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return stamp;
  stamp.present = true;
  stamp.device = st.st_dev;
  stamp.inode = st.st_ino;
  stamp.modified = st.st_mtim;
  return stamp;
}

// The entries of one folder, by folded name; names differing only in case keep their order.
struct Listing {
  std::multimap<std::string, std::string> byFoldedName;
  FolderStamp stamp;
  // The folder's time of change lies well before the listing, so an entry added since moves it.
  // An entry added within the stamp's granularity could leave it as it was, so a folder changed
  // just before its listing is listed again on every miss.
  bool settled = false;
};

// Listings per root, per folder below it ("" is the root itself, else "a/b/").
struct RootCache {
  std::map<std::string, Listing> folders;
};

std::mutex g_cacheMutex;
std::map<std::string, RootCache> g_cache;
std::atomic<uint64_t> g_listingsRead{0};

std::string WithSlash(std::string path) {
  if (path.empty()) return "./";
  if (path.back() != '/') path.push_back('/');
  return path;
}

Listing ReadListing(const std::string& nativeFolder) {
  ++g_listingsRead;
  Listing listing;
  listing.stamp = StampOf(nativeFolder);
  if (listing.stamp.present) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const timespec& m = listing.stamp.modified;
    const int64_t age = (int64_t(now.tv_sec) - m.tv_sec) * 1000000000 + (now.tv_nsec - m.tv_nsec);
    // Stamps finer than a millisecond come from the kernel's clock tick (at most 10 ms); others
    // may be whole seconds or two (FAT), hundredths (exFAT) or unknown.
    const bool fine = m.tv_nsec % 1000000 != 0;
    listing.settled = age >= (fine ? int64_t{50000000} : int64_t{2000000000});
  } else {
    listing.settled = true;  // a folder that appears changes the stamp
  }
  DIR* dir = opendir(nativeFolder.c_str());
  if (!dir) return listing;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    listing.byFoldedName.emplace(FoldAnsiCase(name), name);
  }
  closedir(dir);
  return listing;
}

// Whether a folder may hold entries its listing lacks.
bool MayHaveChanged(const Listing& listing, const std::string& nativeFolder) {
  return !listing.settled || StampOf(nativeFolder) != listing.stamp;
}

// The exact spelling when present, else the first entry that folds to the same text; empty when none.
std::string FindSpelling(const Listing& listing, const std::string& component) {
  const auto [first, last] = listing.byFoldedName.equal_range(FoldAnsiCase(component));
  if (first == last) return {};
  for (auto it = first; it != last; ++it) {
    if (it->second == component) return component;
  }
  return first->second;
}

// The name on disk for one component: its UTF-8 form first, then the Big5 bytes as they are (a
// folder an older client made); empty when neither is there.
std::string FindEntry(const Listing& listing, const std::string& component) {
  const std::string onDisk = NameOnDisk(component);
  if (onDisk != component) {
    if (std::string name = FindSpelling(listing, onDisk); !name.empty()) return name;
  }
  return FindSpelling(listing, component);
}

bool IsBig5TrailByte(unsigned char byte) {
  return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0xA1 && byte <= 0xFE);
}

// Splits a relative backslash path into its components; nullopt for absolute paths, drive letters,
// ".." and empty components. "." is dropped, one trailing separator is allowed.
std::optional<std::vector<std::string>> SplitRelative(std::string_view path) {
  if (path.empty() || path.front() == '\\' || path.front() == '/') return std::nullopt;
  if (path.size() >= 2 && path[1] == ':') return std::nullopt;
  std::vector<std::string> parts;
  std::string current;
  for (size_t i = 0; i <= path.size(); ++i) {
    const bool end = i == path.size();
    // A Big5 trail byte may be 0x5C; it belongs to its character, not a separator. Any other
    // byte after a lead byte ('/' among them) stands on its own.
    if (!end && static_cast<unsigned char>(path[i]) > 0x80 && i + 1 < path.size() &&
        IsBig5TrailByte(static_cast<unsigned char>(path[i + 1]))) {
      current.push_back(path[i]);
      current.push_back(path[++i]);
      continue;
    }
    if (!end && path[i] != '\\' && path[i] != '/') {
      current.push_back(path[i]);
      continue;
    }
    if (current.empty()) {
      if (end && !parts.empty()) break;  // trailing separator
      return std::nullopt;
    }
    if (current == "..") return std::nullopt;
    if (current != ".") parts.push_back(current);
    current.clear();
  }
  if (parts.empty()) return std::nullopt;
  return parts;
}

struct Resolution {
  std::string path;       // root + resolved components (+ the unresolved tail as written)
  bool complete = false;  // every component was found
};

Resolution Resolve(const std::string& rootIn, const std::vector<std::string>& parts) {
  const std::string root = WithSlash(rootIn);
  std::lock_guard lock(g_cacheMutex);
  RootCache& cache = g_cache[root];
  bool refreshed = false;
  std::string relative;  // resolved folders below root, each followed by '/'
  for (size_t i = 0; i < parts.size(); ++i) {
    auto found = cache.folders.find(relative);
    if (found == cache.folders.end()) {
      found = cache.folders.emplace(relative, ReadListing(root + relative)).first;
    }
    std::string name = FindEntry(found->second, parts[i]);
    if (name.empty() && !refreshed) {
      // The folder may have changed since it was listed; look again, once per lookup, unless it
      // stands as it was listed (a program folder without some optional files misses often).
      refreshed = true;
      if (MayHaveChanged(found->second, root + relative)) {
        found->second = ReadListing(root + relative);
        name = FindEntry(found->second, parts[i]);
      }
    }
    if (name.empty()) {
      Resolution partial{root + relative, false};
      for (size_t j = i; j < parts.size(); ++j) {
        partial.path += NameOnDisk(parts[j]);
        if (j + 1 < parts.size()) partial.path.push_back('/');
      }
      return partial;
    }
    relative += name;
    if (i + 1 < parts.size()) relative.push_back('/');
  }
  return {root + relative, true};
}

}  // namespace

std::string NameOnDisk(std::string_view ansiName) {
  const bool ascii = std::all_of(ansiName.begin(), ansiName.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii) return std::string(ansiName);
  std::string utf8 = AnsiToUtf8(ansiName);
  if (Utf8ToAnsi(utf8) != ansiName) return std::string(ansiName);
  return utf8;
}

std::string ExecutableFolder() {
  std::vector<char> buffer(4096);
  for (;;) {
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) return "./";
    if (static_cast<size_t>(length) < buffer.size()) {
      std::string path(buffer.data(), static_cast<size_t>(length));
      const size_t slash = path.rfind('/');
      return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
    }
    buffer.resize(buffer.size() * 2);
  }
}

std::optional<std::string> ResolveExisting(const std::string& root, std::string_view windowsPath) {
  const auto parts = SplitRelative(windowsPath);
  if (!parts) return std::nullopt;
  Resolution resolution = Resolve(root, *parts);
  if (!resolution.complete) return std::nullopt;
  return resolution.path;
}

std::optional<std::string> ResolveForWrite(const std::string& root, std::string_view windowsPath) {
  const auto parts = SplitRelative(windowsPath);
  if (!parts) return std::nullopt;
  return Resolve(root, *parts).path;
}

uint64_t FolderListingsRead() {
  return g_listingsRead.load();
}

void InvalidatePathCache(const std::string& root) {
  std::lock_guard lock(g_cacheMutex);
  g_cache.erase(WithSlash(root));
}

namespace {

// Whether a process of that id is alive; a process of another user counts as alive.
bool ProcessAlive(long pid) {
  return pid > 0 && (kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

// The digits of `text` from `at` up to `end` as a number; -1 when there are none or anything else.
long Digits(const std::string& text, size_t at, size_t end) {
  if (at >= end || end - at > 18) return -1;
  long v = 0;
  for (size_t i = at; i < end; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    v = v * 10 + (text[i] - '0');
  }
  return v;
}

// Removes the temporaries `<file>.tmp<pid>_<n>` beside the file whose writer is no live process:
// a writer killed between its temporary and the rename left one behind.
void RemoveStaleTemporaries(const std::string& nativePath) {
  const size_t slash = nativePath.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : nativePath.substr(0, slash + 1);
  const std::string prefix = nativePath.substr(slash == std::string::npos ? 0 : slash + 1) + ".tmp";
  DIR* dir = opendir(folder.c_str());
  if (!dir) return;
  std::vector<std::string> stale;
  while (const dirent* e = readdir(dir)) {
    const std::string name = e->d_name;
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    const size_t cut = name.find('_', prefix.size());
    if (cut == std::string::npos || Digits(name, cut + 1, name.size()) < 0) continue;
    const long pid = Digits(name, prefix.size(), cut);
    // A second client may share the folder: only a writer that is gone leaves its file behind.
    if (pid > 0 && pid != long(getpid()) && !ProcessAlive(pid)) stale.push_back(name);
  }
  closedir(dir);
  for (const std::string& name : stale)
    unlink((folder + (slash == std::string::npos ? "/" : "") + name).c_str());
}

}  // namespace

bool WriteFileAtomically(const std::string& nativePath, std::string_view bytes) {
  RemoveStaleTemporaries(nativePath);
  static std::atomic<unsigned> counter{0};
  const std::string temporary =
      nativePath + ".tmp" + std::to_string(getpid()) + "_" + std::to_string(counter.fetch_add(1));
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = true;
  size_t written = 0;
  while (ok && written < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) written += static_cast<size_t>(n);
  }
  ok = ok && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  ok = ok && rename(temporary.c_str(), nativePath.c_str()) == 0;
  if (!ok) unlink(temporary.c_str());
  return ok;
}

}  // namespace platform
