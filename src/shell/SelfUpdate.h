#pragma once
#include <cstdint>
#include <functional>
#include <string>

// The files of the update swap in the program folder: a downloaded Update replaces Program. The
// new program is first written whole under Staging, made executable and then renamed over Program,
// so Program is never missing or partly written. Backup is the name an earlier client kept the old
// program under; it is removed when found.
struct TSelfUpdateNames {
  std::string Update = "KV9Update";
  std::string Program = "KV9Online";
  std::string Staging = "KV9Online.new";
  std::string Backup = "KV9Online.tmp";
};

// The steps of the swap; a test hook may make one of them fail.
enum class TUpdateStep : uint8_t { ReadUpdate, WriteStaging, MakeExecutable, ReplaceProgram, RemoveUpdate };
using TUpdateFault = std::function<bool(TUpdateStep)>;

// Installs the update left in folder (a path ending in '/'), when there is one. Only regular files
// are taken and no link is followed; an update that is empty or no ELF program of this machine is
// refused with a memo line. Any failure leaves Program as it was and the update in place
// for the next exit; the staging file never stays behind. True when the new program is in place.
bool ApplySelfUpdate(const std::string& folder, const TSelfUpdateNames& names = {},
                     const TUpdateFault& fault = {});

// Moves at most 200 files "TEMP/*.<extension>" (regular files only, in name order) from folder's
// TEMP sub-folder into folder, replacing files of the same name. A file that cannot be moved stays.
// Returns how many moved.
int InstallPendingLibraries(const std::string& folder, const std::string& extension);
