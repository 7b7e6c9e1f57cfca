/*
 * Makes, extends and renames the folders below User. EnterFolder goes down one level at a time and
 * carries two paths side by side: the native one for system calls and the backslash-separated one
 * that Make and Move return. Names are checked before the disk is touched, and real paths are
 * compared with that of User to catch a result that lies elsewhere. Failures return nullopt and
 * leave the reason in Why.
 */
#include "shell/UserFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/NameOnDisk.h"
#include "platform/Paths.h"

namespace user_folder {

namespace {

bool IsLead(uint8_t c) {
  return c >= 0x81 && c <= 0xFE;
}
// The range takes in ASCII letters, the backslash (0x5C) and the vertical bar (0x7C), so a trail
// byte can be told only by its place after a lead byte.
bool IsTrail(uint8_t c) {
  return (c >= 0x40 && c <= 0x7E) || (c >= 0xA1 && c <= 0xFE);
}
bool IsReserved(char c) {
  return std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos;
}

// Calls Each(character) over the Big5 characters of Text; false at a lead byte without a trail.
template <class F>
bool ForEachChar(std::string_view Text, F Each) {
  for (size_t i = 0; i < Text.size();) {
    const bool pair = IsLead(uint8_t(Text[i]));
    // Characters before the broken one have already gone to Each by now, so a caller must look at
    // the result and not only at what Each collected.
    if (pair && (i + 1 >= Text.size() || !IsTrail(uint8_t(Text[i + 1])))) return false;
    const size_t n = pair ? 2 : 1;
    Each(Text.substr(i, n));
    i += n;
  }
  return true;
}

std::optional<std::string> RealPath(const std::string& Path) {
  char buffer[PATH_MAX];
  if (!realpath(Path.c_str(), buffer)) return std::nullopt;
  return std::string(buffer);
}

// Finds or makes one folder below Parent (a native path); a link or a file there is refused.
bool EnterFolder(std::string& Parent, const std::string& RootForCase, std::string& Relative,
                 const std::string& Name, std::string& Why) {
  const std::string windows = Relative.empty() ? Name : Relative + "\\" + Name;
  std::string native = Parent + "/" + platform::NameOnDisk(Name);
  // An entry the resolver already finds wins over the name built above, so an existing folder is
  // entered under its own spelling.
  if (const auto existing = platform::ResolveExisting(RootForCase, windows)) native = *existing;
  struct stat st {};
  if (lstat(native.c_str(), &st) != 0) {
    // The second lstat fills st for the folder just made; the type checks below read it on both
    // ways through.
    if (mkdir(native.c_str(), 0755) != 0 || lstat(native.c_str(), &st) != 0) {
      Why = "cannot make " + windows;
      return false;
    }
    platform::InvalidatePathCache(RootForCase);
  }
  // lstat describes the link itself, not its target, so a link to a real folder is refused here
  // too.
  if (S_ISLNK(st.st_mode)) {
    Why = windows + " is a link";
    return false;
  }
  if (!S_ISDIR(st.st_mode)) {
    Why = windows + " is not a folder";
    return false;
  }
  // Both paths move on together and only on success; after a refusal the caller still holds the
  // last folder entered.
  Parent = native;
  Relative = windows;
  return true;
}

}  // namespace

std::string RemoveReservedChars(std::string_view Group) {
  std::string out;
  const bool whole = ForEachChar(Group, [&](std::string_view c) {
    if (c.size() == 2 || !IsReserved(c[0])) out.append(c);
  });
  if (!whole) out += Group.back();  // a lone lead byte at the end: IsSafeName refuses it
  return out;
}

bool IsSafeName(std::string_view Name) {
  // Two dots are refused anywhere, so "a..b" fails as ".." does, while a single dot is refused
  // only as the whole name.
  if (Name.empty() || Name == "." || Name.find("..") != std::string_view::npos) return false;
  bool safe = true;
  const bool whole = ForEachChar(Name, [&](std::string_view c) {
    if (c.size() == 2) return;
    const uint8_t b = uint8_t(c[0]);
    // Among single bytes the last test can only meet 0x80 and 0xFF, as 0x81 to 0xFE are taken as
    // lead bytes.
    if (b < 0x20 || b == 0x7F || b == '/' || b == '\\' || b >= 0x80) safe = false;
  });
  return whole && safe;
}

std::optional<std::string> Make(const std::string& ProgramFolder, std::string_view Group,
                                std::string_view Player, std::string& Why) {
  const std::string group = RemoveReservedChars(Group);
  if (!group.empty() && !IsSafeName(group)) {
    Why = "the server group's name is not a safe folder name";
    return std::nullopt;
  }
  if (!IsSafeName(Player)) {
    Why = "the player's name is not a safe folder name";
    return std::nullopt;
  }
  std::string root = ProgramFolder;
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  std::string native = root, relative;
  if (!EnterFolder(native, ProgramFolder, relative, "User", Why)) return std::nullopt;
  const auto users = RealPath(native);
  if (!group.empty() && !EnterFolder(native, ProgramFolder, relative, group, Why)) return std::nullopt;
  if (!EnterFolder(native, ProgramFolder, relative, std::string(Player), Why)) return std::nullopt;
  const auto real = RealPath(native);
  // With User at "/g/User" the real path must be longer than 8 characters and begin with
  // "/g/User/". "/g/User/a" passes; "/g/Users2" fails at the eighth character, which a comparison
  // without the slash would let through.
  if (!users || !real || real->size() <= users->size() + 1 ||
      real->compare(0, users->size() + 1, *users + "/") != 0) {
    Why = relative + " does not lie inside User";
    return std::nullopt;
  }
  return relative;
}

std::optional<std::string> MakeBelow(const std::string& ProgramFolder, const std::string& UserFolder,
                                     std::string_view Sub, std::string& Why) {
  if (UserFolder.empty() || !IsSafeName(Sub)) {
    Why = "no user folder or an unsafe folder name";
    return std::nullopt;
  }
  const auto base = platform::ResolveExisting(ProgramFolder, UserFolder);
  struct stat st {};
  if (!base || lstat(base->c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    Why = UserFolder + " is not a folder";
    return std::nullopt;
  }
  std::string native = *base, relative = UserFolder;
  if (!EnterFolder(native, ProgramFolder, relative, std::string(Sub), Why)) return std::nullopt;
  return native;
}

std::optional<std::string> Move(const std::string& ProgramFolder, const std::string& UserFolder,
                                std::string_view NewName, std::string& Why) {
  const size_t cut = UserFolder.rfind('\\');
  if (!IsSafeName(NewName) || cut == std::string::npos) {
    Why = "no user folder or an unsafe new name";
    return std::nullopt;
  }
  const std::string parentPath = UserFolder.substr(0, cut);
  const std::string target = parentPath + "\\" + std::string(NewName);
  const auto source = platform::ResolveExisting(ProgramFolder, UserFolder);
  const auto parent = platform::ResolveExisting(ProgramFolder, parentPath);
  const auto users = platform::ResolveExisting(ProgramFolder, "User");
  struct stat st {};
  if (!source || lstat(source->c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    Why = UserFolder + " is not a folder";
    return std::nullopt;
  }
  const auto realParent = parent ? RealPath(*parent) : std::nullopt;
  const auto realUsers = users ? RealPath(*users) : std::nullopt;
  // The parent may be User itself, as for a folder made with an empty group, or any folder below
  // it.
  if (!realParent || !realUsers ||
      (*realParent != *realUsers && realParent->compare(0, realUsers->size() + 1, *realUsers + "/") != 0)) {
    Why = parentPath + " does not lie inside User";
    return std::nullopt;
  }
  const std::string native = *parent + "/" + platform::NameOnDisk(std::string(NewName));
  // lstat also sees a link whose target is gone. The check matters because rename would replace an
  // empty folder of that name without an error.
  if (platform::ResolveExisting(ProgramFolder, target) || lstat(native.c_str(), &st) == 0) {
    Why = target + " exists already";
    return std::nullopt;
  }
  if (std::rename(source->c_str(), native.c_str()) != 0) {
    Why = "cannot move " + UserFolder;
    return std::nullopt;
  }
  // Drops cached lookups, which could still lead to the old name.
  platform::InvalidatePathCache(ProgramFolder);
  return target;
}

}  // namespace user_folder
