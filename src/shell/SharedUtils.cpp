/*
 * Stateless helpers for time, dates, strings, bits, web pages, folder removal and game-master
 * rights, plus one stored value, the program folder. The deletion routines resolve both of their
 * paths against that folder, so a different folder has to be set before they are called. Bad input
 * is answered with a plain value such as 0, false or all ones, and an address or folder refused as
 * out of bounds is also noted in Memo1. GmFeatureAllowed works out the account's kind through
 * GmKindOf on each call, so no rights are stored.
 */
#include "shell/SharedUtils.h"

#include <arpa/inet.h>
#include <spawn.h>
#include <strings.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <thread>

#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/Trash.h"
#include "runtime/MemoLines.h"
#include "runtime/RunTime.h"

// POSIX leaves this declaration to the program. The browser opener is started with the client's
// own environment, which carries the desktop session's variables.
extern char** environ;

namespace {
// The static is filled on first use, so code that runs during start-up can already ask for the
// folder.
std::string& ProgramFolderStore() {
  static std::string folder = platform::ExecutableFolder();
  return folder;
}
}  // namespace

// The reference is to the stored string itself, so a later SetProgramFolder changes what a kept
// reference reads.
const std::string& ProgramFolder() {
  return ProgramFolderStore();
}

void SetProgramFolder(const std::string& folder) {
  std::string f = folder;
  // Callers may append a relative path directly: "/opt/game" is stored as "/opt/game/". An empty
  // text stays empty and does not turn into the root folder.
  if (!f.empty() && f.back() != '/') f += '/';
  ProgramFolderStore() = f;
}

// ---- Elapsed-time tests ----------------------------------------------------------------------

bool ElapsedMsAtLeast(uint32_t ms, double stamp) {
  // Date-times count in days, so the difference is scaled to milliseconds. A stamp that is
  // infinite or not a number is rejected before rounding.
  const double elapsed = (platform::Now() - stamp) * rtl::MSecsPerDay;
  if (!std::isfinite(elapsed)) return false;
  return rtl::Round(elapsed) >= static_cast<int64_t>(ms);
}

bool TickElapsedAtLeast(uint32_t ms, double stamp) {
  constexpr double kWrap = 4294967296.0;
  double elapsed = static_cast<double>(platform::GetTickCount()) - stamp;
  // Example: a stamp of 4294967000 and a counter now at 200 differ by -4294966800; adding 2^32
  // gives the true 496 ms.
  if (elapsed < -kWrap / 2) elapsed += kWrap;  // the counter wrapped since the stamp
  return elapsed >= static_cast<double>(ms);
}

// ---- Dates -----------------------------------------------------------------------------------

int IsoWeekday(double dateTime) {
  constexpr int64_t kDaysBefore1899_12_30 = 693594;  // day 1 = 0001-01-01
  constexpr int64_t kFarDays = 1000000000;           // keeps the sum in range for any input
  const int64_t dayCount =
      std::clamp<int64_t>(rtl::Trunc(dateTime), -kFarDays, kFarDays) + kDaysBefore1899_12_30;
  // Day 1 is a Monday. The second +7 and %7 keep the remainder positive for dates before day 1.
  // Example: date-time 0 gives day count 693594, remainder 5, result 6, a Saturday.
  return static_cast<int>(((dayCount - 1) % 7 + 7) % 7) + 1;
}

bool TryMakeDate(uint16_t year, uint16_t month, uint16_t day, double& date) {
  return rtl::TryEncodeDate(year, month, day, date);
}

// ---- Strings ---------------------------------------------------------------------------------

int PosFrom(const std::string& sub, const std::string& s, int offset) {
  if (sub.empty() || sub.size() > s.size()) return 0;
  const int first = offset < 1 ? 1 : offset;
  // The last start at which sub still fits. For "bc" in "abcabc" that is 6 - 2 + 1 = 5, and a
  // search from offset 3 finds it there.
  const int last = static_cast<int>(s.size() - sub.size()) + 1;
  for (int p = first; p <= last; ++p)
    if (s.compare(static_cast<size_t>(p) - 1, sub.size(), sub) == 0) return p;
  return 0;
}

// The same key applied a second time restores the text. The result may hold zero bytes, so its
// length must come from the string and not from a terminator.
std::string XorString(const std::string& text, uint8_t key) {
  std::string out = text;
  for (char& c : out) c = static_cast<char>(static_cast<uint8_t>(c) ^ key);
  return out;
}

void XorBuffer(void* buffer, int length, uint8_t key) {
  auto* p = static_cast<uint8_t*>(buffer);
  // Works in place; a length of zero or less changes nothing.
  for (int i = 0; i < length; ++i) p[i] ^= key;
}

void XorInt(int32_t& value, uint8_t key) {
  // The key is widened with zeros, so just the low byte changes: 0x1234 with key 0xFF becomes
  // 0x12CB.
  value = static_cast<int32_t>(static_cast<uint32_t>(value) ^ key);
}

// ---- Numbers and bits ------------------------------------------------------------------------

int32_t RoundHalfAway(double x) {
  // Adding half away from zero before cutting the fraction gives 2.5 -> 3 and -2.5 -> -3. Results
  // outside the 32-bit range are held at its ends.
  const int64_t v = rtl::Trunc(x >= 0 ? x + 0.5 : x - 0.5);
  return static_cast<int32_t>(v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v);
}

uint8_t BitCount(uint8_t value) {
  uint8_t n = 0;
  // Each pass clears the lowest set bit, so the loop runs once per set bit: 1011 -> 1010 -> 1000
  // -> 0 counts 3.
  for (; value; value &= static_cast<uint8_t>(value - 1)) ++n;
  return n;
}

bool TestBit(uint8_t value, int bit) {
  if (bit < 0 || bit > 5) return false;
  return (value & (1u << bit)) != 0;
}

// ---- Shell -----------------------------------------------------------------------------------

int ShellOpen(const std::string& address) {
  if (address.empty()) return 0;
  const bool web =
      strncasecmp(address.c_str(), "http://", 7) == 0 || strncasecmp(address.c_str(), "https://", 8) == 0;
  // A zero byte inside the text would end the C string early, and the opener would receive a
  // different address from the one checked here.
  if (!web || address.find('\0') != std::string::npos) {
    Memo1.Add("ShellOpen refused: " + address);
    return 0;
  }
  // argv needs writable character arrays, hence the local copies; they have to stay alive until
  // the spawn call returns.
  std::string program = "xdg-open";
  std::string arg = address;
  char* argv[] = {program.data(), arg.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    Memo1.Add("ShellOpen could not start xdg-open");
    return 0;
  }
  // Reap the opener without holding up the caller.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  // 1 means that the opener process started; its exit status is not looked at.
  return 1;
}

namespace {
// Compares whole path components, not characters, so "/g/User2" does not count as inside
// "/g/User".
bool IsStrictlyInside(const std::filesystem::path& inner, const std::filesystem::path& outer) {
  auto i = inner.begin();
  for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
    if (o->empty()) continue;  // trailing separator
    if (i == inner.end() || *i != *o) return false;
  }
  // Something named must be left over below the outer folder; equal paths therefore answer false,
  // which keeps the base folder itself from being removed.
  for (; i != inner.end(); ++i)
    if (!i->empty()) return true;
  return false;
}
}  // namespace

bool DeleteFolderInside(const std::string& baseFolder, const std::string& windowsPath) {
  namespace fs = std::filesystem;
  const std::string& root = ProgramFolder();
  const auto base = platform::ResolveExisting(root, baseFolder);
  const auto target = platform::ResolveExisting(root, windowsPath);
  // Both paths must exist; a missing one ends here without a log line.
  if (!base || !target) return false;
  std::error_code ec;
  const fs::path realBase = fs::canonical(*base, ec);
  if (ec) return false;
  // The target's folder is resolved through links; the target itself is removed as an entry, so a
  // link is removed, never followed.
  fs::path entry = fs::path(*target);
  // A trailing separator leaves the file name empty; the parent path is then the same entry
  // without the separator.
  if (!entry.has_filename()) entry = entry.parent_path();
  const fs::path realParent = fs::canonical(entry.parent_path(), ec);
  if (ec) return false;
  // Parent links are already resolved here, so the containment test compares real locations on
  // both sides.
  const fs::path realEntry = realParent / entry.filename();
  if (entry.filename() == "." || entry.filename() == ".." || !IsStrictlyInside(realEntry, realBase)) {
    Memo1.Add("DeleteFolder refused: " + windowsPath);
    return false;
  }
  // To the desktop trash, never for good: a wrong deletion can be restored.
  const std::string error = platform::MoveToTrash(realEntry.string());
  // Done after a failed move as well, before the result is looked at.
  platform::InvalidatePathCache(root);
  if (error.empty()) return true;
  Memo1.Add("DeleteFolder failed: " + windowsPath + ": " + error);
  return false;
}

bool DeleteFolder(const std::string& windowsPath) {
  return DeleteFolderInside("User", windowsPath);
}

// ---- Network ---------------------------------------------------------------------------------

uint32_t StrToIp(const std::string& text) {
  if (text.size() > 19) return INADDR_NONE;
  return inet_addr(text.c_str());
}

std::string IpToStr(uint32_t address) {
  const auto* b = reinterpret_cast<const uint8_t*>(&address);
  return std::to_string(b[0]) + "." + std::to_string(b[1]) + "." + std::to_string(b[2]) + "." +
         std::to_string(b[3]);
}

// ---- Game-master kinds -----------------------------------------------------------------------

uint8_t GmKindOf(int32_t accountId) {
  // The ranges are inclusive and do not overlap. Zero, negative ids and ids above 500 fall through
  // to 0.
  if (accountId >= 1 && accountId <= 69) return 10;
  if (accountId >= 70 && accountId <= 200) return 6;
  if (accountId >= 201 && accountId <= 350) return 3;
  if (accountId >= 351 && accountId <= 500) return 4;
  return 0;
}

// Features are grouped by the kinds that may use them, and an unlisted code is denied to everyone.
// Example: account 400 is kind 4, so code 20 is allowed and code 22 is not.
bool GmFeatureAllowed(int32_t accountId, uint8_t featureCode) {
  const uint8_t kind = GmKindOf(accountId);
  if (kind == 0) return false;
  switch (featureCode) {
    case 1:
    case 2:
    case 3:
    case 5:
    case 6:
    case 11:
    case 13:
    case 14:
    case 15:
    case 17:
    case 18:
    case 19:
    case 21:
    case 23:
    case 24:
    case 27:
    case 29:
    case 31:
    case 101:
    case 102:
    case 103:
      return kind == 3 || kind == 4 || kind == 6 || kind == 10;
    case 4:
    case 7:
    case 8:
    case 9:
    case 10:
    case 12:
    case 16:
    case 25:
    case 26:
    case 30:
    case 32:
      return kind == 6 || kind == 10;
    case 20:
      // The higher kind is not a superset of the others: kind 10 is left out here and in the next
      // group.
      return kind == 3 || kind == 4 || kind == 6;
    case 22:
      return kind == 3 || kind == 6;
    case 50:
    case 51:
    case 70:
    case 71:
    case 72:
    case 73:
    case 100:
    case 104:
    case 105:
    case 106:
    case 107:
      return kind == 10;
    default:
      return false;
  }
}
