#include "shell/SelfUpdate.h"

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <type_traits>
#include <vector>

#include "platform/FileRead.h"
#include "runtime/MemoLines.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t kMaxLibraries = 200;
// An update larger than this is no program of ours.
constexpr size_t kMaxUpdateBytes = size_t{1} << 30;

#if defined(__x86_64__)
constexpr uint16_t kMachine = EM_X86_64;
#elif defined(__aarch64__)
constexpr uint16_t kMachine = EM_AARCH64;
#elif defined(__i386__)
constexpr uint16_t kMachine = EM_386;
#elif defined(__arm__)
constexpr uint16_t kMachine = EM_ARM;
#elif defined(__riscv)
constexpr uint16_t kMachine = EM_RISCV;
#else
constexpr uint16_t kMachine = EM_NONE;  // any machine: the header is still checked
#endif

// An ELF program (or position-independent program) of this build's word size, byte order and
// machine; anything else would leave the player without a client that starts.
bool IsProgramOfThisMachine(const std::vector<uint8_t>& bytes) {
  using Header = std::conditional_t<sizeof(void*) == 8, Elf64_Ehdr, Elf32_Ehdr>;
  if (bytes.size() < sizeof(Header)) return false;
  Header h;
  std::memcpy(&h, bytes.data(), sizeof h);
  const uint8_t wordSize = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
  const uint8_t byteOrder = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? ELFDATA2LSB : ELFDATA2MSB;
  return std::memcmp(h.e_ident, ELFMAG, SELFMAG) == 0 && h.e_ident[EI_CLASS] == wordSize &&
         h.e_ident[EI_DATA] == byteOrder && (h.e_type == ET_EXEC || h.e_type == ET_DYN) &&
         (kMachine == EM_NONE || h.e_machine == kMachine);
}

bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsRealFolder(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool Fails(const TUpdateFault& fault, TUpdateStep step) {
  return fault && fault(step);
}

// Writes bytes to a new file at path (never through a link), flushed to the disk.
bool WriteNewFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0700);
  if (fd < 0) return false;
  size_t done = 0;
  bool ok = true;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      break;
    }
    done += static_cast<size_t>(n);
  }
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  return ok;
}

}  // namespace

bool ApplySelfUpdate(const std::string& folder, const TSelfUpdateNames& names, const TUpdateFault& fault) {
  const std::string update = folder + names.Update;
  const std::string program = folder + names.Program;
  const std::string staging = folder + names.Staging;
  if (!IsRegularFile(update)) return false;
  // A staging file left by a crash is never taken for a finished one.
  ::unlink(staging.c_str());

  const platform::FileContents contents = Fails(fault, TUpdateStep::ReadUpdate)
                                              ? platform::FileContents{}
                                              : platform::ReadWholeFile(update, kMaxUpdateBytes);
  if (!contents.Ok()) return false;
  if (contents.bytes.empty() || !IsProgramOfThisMachine(contents.bytes)) {
    Memo1.Add(names.Update + (contents.bytes.empty() ? ": empty" : ": not a program of this machine") +
              ", left in place and not installed");
    return false;
  }
  bool placed = !Fails(fault, TUpdateStep::WriteStaging) && WriteNewFile(staging, contents.bytes);
  placed = placed && !Fails(fault, TUpdateStep::MakeExecutable) && ::chmod(staging.c_str(), 0755) == 0;
  // The one step that changes the program: the old file stays until the new one takes its name.
  placed =
      placed && !Fails(fault, TUpdateStep::ReplaceProgram) && ::rename(staging.c_str(), program.c_str()) == 0;
  if (!placed) {
    ::unlink(staging.c_str());
    return false;
  }
  if (!Fails(fault, TUpdateStep::RemoveUpdate)) ::unlink(update.c_str());
  const std::string backup = folder + names.Backup;
  if (IsRegularFile(backup)) ::unlink(backup.c_str());
  return true;
}

int InstallPendingLibraries(const std::string& folder, const std::string& extension) {
  const std::string pending = folder + "TEMP";
  if (!IsRealFolder(pending)) return 0;
  const std::string suffix = "." + extension;
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator it(pending, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
      names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  if (names.size() > kMaxLibraries) names.resize(kMaxLibraries);
  int moved = 0;
  for (const std::string& name : names) {
    const std::string source = pending + "/" + name;
    if (!IsRegularFile(source)) continue;
    // A library still in use by someone stays where it is until a later exit.
    if (::rename(source.c_str(), (folder + name).c_str()) == 0) ++moved;
  }
  return moved;
}
