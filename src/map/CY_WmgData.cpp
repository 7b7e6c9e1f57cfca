/*
 * Reads named entries out of a pack file whose directory stands at the end, just before a two-byte
 * entry count. The constructor loads and checks only the directory, which is enough for
 * EntryOffset; ReadEntry also needs a successful LoadIntoMemory first. Both find names through
 * FindEntry, which holds back entries that reach outside the file. Problems are written to Memo1
 * and shown through the ShowMessage hook when it is set.
 */
#include "map/CY_WmgData.h"

#include <sys/stat.h>

#include <fstream>

#include "map/MapSeams.h"
#include "platform/AnsiCase.h"
#include "platform/Paths.h"
#include "runtime/Big5Text.h"
#include "runtime/DamagedFile.h"
#include "runtime/MemoLines.h"
#include "runtime/MemoTally.h"

namespace {

// Puts the number together lowest byte first, so neither the alignment of p nor the machine's byte
// order matters.
uint32_t ReadU32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// A regular file's native path below root, empty when there is none.
std::string RegularFile(const std::string& root, const std::string& windowsPath) {
  const auto path = platform::ResolveExisting(root, windowsPath);
  struct stat st {};
  if (!path || ::stat(path->c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  return *path;
}

bool ReadAt(std::ifstream& in, int64_t offset, uint8_t* out, size_t size) {
  in.seekg(offset);
  in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(size));
  // A short read counts as failure, even though part of out has been written.
  return static_cast<size_t>(in.gcount()) == size;
}

}  // namespace

TCY_WmgData::TCY_WmgData(std::string Root, std::string FileName) : root_(std::move(Root)) {
  nativePath_ = RegularFile(root_, FileName);
  if (nativePath_.empty()) {
    ReportMissing(FileName);
    return;
  }
  std::ifstream in(nativePath_, std::ios::binary);
  in.seekg(0, std::ios::end);
  const int64_t fileSize = in.tellg();
  uint8_t countBytes[2];
  if (!in || fileSize < 2 || !ReadAt(in, fileSize - 2, countBytes, 2)) {
    ReportDamaged(FileName, ": no entry count");
    return;
  }
  // Lowest byte first: bytes 2 and 1 mean 258 entries.
  const size_t count = countBytes[0] | countBytes[1] << 8;
  const int64_t dirBytes = static_cast<int64_t>(count * kEntrySize);
  if (count == 0) {
    ReportDamaged(FileName, ": no entries");
    return;
  }
  // Tested before the read below, whose offset would be negative for a directory that doesn't fit.
  if (dirBytes + 2 > fileSize) {
    ReportDamaged(FileName, ": directory larger than the file");
    return;
  }
  std::vector<uint8_t> dir(static_cast<size_t>(dirBytes));
  if (!ReadAt(in, fileSize - 2 - dirBytes, dir.data(), dir.size())) {
    ReportDamaged(FileName, ": directory unreadable");
    return;
  }
  ReadDirectory(dir, fileSize, FileName);
}

bool TCY_WmgData::ReadDirectory(const std::vector<uint8_t>& dir, int64_t fileSize,
                                const std::string& FileName) {
  const size_t count = dir.size() / kEntrySize;
  directory_.resize(count);
  names_.reserve(count);
  bool anyOutside = false;
  TMemoTally outside(FileName);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* raw = dir.data() + i * kEntrySize;
    rWmgEntry& e = directory_[i];
    // Byte 0 is the name's length and the text follows it. The cap keeps a damaged length, up to
    // 255, from running on into the bytes behind the name.
    e.Name.assign(reinterpret_cast<const char*>(raw + 1), std::min<size_t>(raw[0], kMaxNameLength));
    e.Offset = static_cast<int32_t>(ReadU32(raw + 21));
    e.Size = ReadU32(raw + 25);
    // The sum is made in 64 bits: offset 100 with size 4294967295 would wrap to 99 in 32 bits and
    // pass.
    e.Usable = e.Offset >= 0 && e.Offset + static_cast<int64_t>(e.Size) <= fileSize;
    if (!e.Usable) outside.Add(e.Name + ": entry outside the pack");
    anyOutside = anyOutside || !e.Usable;
    // Unusable entries keep their names here, so names_ and directory_ match index for index.
    names_.push_back(e.Name);
  }
  // An intact pack never points outside itself: the directory is damaged.
  if (anyOutside) ReportDamaged(FileName, {});
  return true;
}

void TCY_WmgData::ReportMissing(const std::string& FileName) const {
  const std::string text = root_ + FileName + B5("檔案不存在");
  Memo1.Add(text);
  if (map_seams::Shell.ShowMessage) map_seams::Shell.ShowMessage(text);
}

// Each line goes to the memo, but damaged_ lets the message box appear only once per object.
void TCY_WmgData::ReportDamaged(const std::string& FileName, const std::string& MemoLine) {
  if (!MemoLine.empty()) Memo1.Add(FileName + MemoLine);
  if (damaged_) return;
  damaged_ = true;
  if (map_seams::Shell.ShowMessage) map_seams::Shell.ShowMessage(DamagedFileText(FileName));
}

bool TCY_WmgData::LoadIntoMemory(const std::string& FileName) {
  const std::string path = RegularFile(root_, FileName);
  if (path.empty()) {
    ReportMissing(FileName);
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // On a failed read, pack_ and inMemory_ keep what an earlier load left in them.
  if (in.bad()) {
    Memo1.Add(FileName + ": unreadable");
    return false;
  }
  // The directory was checked against the file it came from; a different file needs its own check.
  pack_ = std::move(bytes);
  inMemory_ = true;
  return true;
}

const rWmgEntry* TCY_WmgData::FindEntry(std::string_view Name) const {
  for (const rWmgEntry& e : directory_) {
    // The first entry with the name decides; if it is unusable, a later one of the same name isn't
    // tried.
    if (platform::EqualsIgnoreAnsiCase(e.Name, Name)) return e.Usable ? &e : nullptr;
  }
  return nullptr;
}

int32_t TCY_WmgData::EntryOffset(std::string_view Name) const {
  const rWmgEntry* e = FindEntry(Name);
  // 0 stands for an unknown or unusable name, and an entry at the very start of the file gives the
  // same value.
  return e ? e->Offset : 0;
}

bool TCY_WmgData::ReadEntry(std::string_view Name, std::vector<uint8_t>& Stream) const {
  if (!inMemory_) return false;
  const rWmgEntry* e = FindEntry(Name);
  // FindEntry returns only entries with an offset of 0 or more, so the unsigned sum is exact. On
  // false, Stream stays as it was.
  if (!e || e->Offset + static_cast<uint64_t>(e->Size) > pack_.size()) return false;
  Stream.assign(pack_.begin() + e->Offset, pack_.begin() + e->Offset + e->Size);
  return true;
}
