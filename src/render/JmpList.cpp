/*
 * Merges figure archives into one index and keeps inflated figures in cache slots. LoadIndex reads
 * an archive's entry table and its companion file into index_; Acquire returns the slot holding a
 * figure, or reads and inflates its data through the single open archive; Sweep frees slots left
 * unused. The maps placeOf_ and slotOf_ hold the full lookup, and dense_ repeats them for ids near
 * the lowest one, so changes must reach both.
 */
#include "render/JmpList.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "platform/Clock.h"
#include "platform/Paths.h"
#include "render/MrgData.h"
#include "runtime/MemoLines.h"

namespace {

// The entry count is the last four bytes of the header, at offset 10.
constexpr size_t kHeaderSize = 14;
// A record is a length byte, 19 name bytes, then the packed size at 20 and the data offset at 24.
constexpr size_t kRecordSize = 28;
constexpr size_t kInfoSize = 80;
constexpr size_t kMaxNameLength = 19;
constexpr size_t kMaxCompanionSize = 64u << 20;

// Assembles the value low byte first, so neither the alignment of p nor the machine's byte order
// matters.
uint32_t ReadU32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// The decimal number before the name's first dot; 0 without a dot or without leading digits.
int32_t IdOfName(const uint8_t* record) {
  // A name "1024.x" gives 1024 and "12a.x" gives 12. Capping at INT32_MAX after each digit keeps
  // the 64-bit product from overflowing.
  const size_t length = std::min<size_t>(record[0], kMaxNameLength);
  const char* name = reinterpret_cast<const char*>(record + 1);
  const void* dot = std::memchr(name, '.', length);
  if (dot == nullptr) return 0;
  const size_t digits = static_cast<size_t>(static_cast<const char*>(dot) - name);
  int64_t id = 0;
  for (size_t i = 0; i < digits; ++i) {
    if (name[i] < '0' || name[i] > '9') break;
    id = std::min<int64_t>(id * 10 + (name[i] - '0'), INT32_MAX);
  }
  return static_cast<int32_t>(id);
}

// Returns an open descriptor the caller must close, or -1. The size comes from that same
// descriptor, and anything but a regular file is refused.
int OpenRegularFile(const std::string& path, uint64_t& size) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  size = static_cast<uint64_t>(st.st_size);
  return fd;
}

}  // namespace

TJmpList::TJmpList(std::string programFolder) : folder_(std::move(programFolder)) {
  // Slot 0 is never handed out, which lets 0 mean "no slot" in Acquire and SetSlotOf.
  slots_.resize(1);
  slots_[0].Id = -1;
}

TJmpList::~TJmpList() {
  CloseCurrent();
}

void TJmpList::CloseCurrent() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  fileSize_ = 0;
  currentFile_.clear();
}

// The previous archive is closed first, so after a failure none is open and currentFile_ is empty.
bool TJmpList::OpenCurrent(const std::string& fileName) {
  CloseCurrent();
  const auto path = platform::ResolveExisting(folder_, fileName);
  if (!path) return false;
  fd_ = OpenRegularFile(*path, fileSize_);
  if (fd_ < 0) return false;
  currentFile_ = fileName;
  return true;
}

// Testing offset first keeps the subtraction from wrapping below zero.
bool TJmpList::ReadAt(uint64_t offset, uint8_t* out, size_t size) const {
  if (fd_ < 0 || offset > fileSize_ || size > fileSize_ - offset) return false;
  size_t done = 0;
  // pread may return fewer bytes than asked for, so it is repeated until the range is full.
  while (done < size) {
    const ssize_t n = ::pread(fd_, out + done, size - done, static_cast<off_t>(offset + done));
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Uses a descriptor of its own, so the archive opened by OpenCurrent stays open.
bool TJmpList::ReadWholeSmall(const std::string& fileName, std::vector<uint8_t>& out) const {
  const auto path = platform::ResolveExisting(folder_, fileName);
  if (!path) return false;
  uint64_t size = 0;
  const int fd = OpenRegularFile(*path, size);
  if (fd < 0) return false;
  bool ok = size <= kMaxCompanionSize;
  if (ok) {
    out.resize(static_cast<size_t>(size));
    size_t done = 0;
    while (ok && done < out.size()) {
      const ssize_t n = ::pread(fd, out.data() + done, out.size() - done, static_cast<off_t>(done));
      ok = n > 0;
      if (ok) done += static_cast<size_t>(n);
    }
  }
  ::close(fd);
  return ok;
}

bool TJmpList::LoadIndex(const std::string& Name, bool Replace) {
  const std::string jma = "jma\\" + Name + ".jma";
  const std::string jxa = "jma\\" + Name + ".jxa";
  // Both files are looked up before OpenCurrent, so a missing one leaves the current archive open.
  if (!platform::ResolveExisting(folder_, jxa) || !platform::ResolveExisting(folder_, jma)) return false;
  if (!OpenCurrent(jma)) return false;
  std::vector<uint8_t> info;
  if (!ReadAt(0, header_, kHeaderSize) || !ReadWholeSmall(jxa, info)) {
    Memo1.Add("Figure archive unreadable: " + jma);
    return false;
  }
  const uint64_t count = ReadU32(header_ + 10);
  // The header was read, so fileSize_ is at least 14 and the subtraction cannot wrap. The check
  // also bounds the table allocated below by the file's size.
  if (count * kRecordSize > fileSize_ - kHeaderSize) {
    Memo1.Add("Figure archive entry table longer than the file: " + jma);
    return false;
  }
  std::vector<uint8_t> table(static_cast<size_t>(count * kRecordSize));
  if (!ReadAt(kHeaderSize, table.data(), table.size())) return false;
  size_t skipped = 0;
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* record = table.data() + i * kRecordSize;
    // The companion file has a 14-byte lead too, then 80 bytes per record in the same order:
    // record 2 starts at 14 + 160 = 174.
    const size_t infoAt = kHeaderSize + i * kInfoSize;
    const uint32_t packed = ReadU32(record + 20);
    const uint32_t offset = ReadU32(record + 24);
    if (infoAt + kInfoSize > info.size() || record[0] > kMaxNameLength || offset > fileSize_ ||
        packed > fileSize_ - offset) {
      ++skipped;
      continue;
    }
    const int32_t id = IdOfName(record);
    // Without Replace a repeated id is appended to index_ as well, but lookups keep finding the
    // first entry.
    const int at = Replace ? IndexOf(id) : -1;
    rJmpInfo* entry = nullptr;
    if (at >= 0) {
      entry = &index_[static_cast<size_t>(at)];
      // A cached stream from the old data must go, or Acquire would keep returning it.
      for (int s = 1; s <= SlotCount(); ++s)
        if (slots_[static_cast<size_t>(s)].Id == id) FreeSlot(s);
    } else {
      // The dense table is updated at once because IndexOf trusts it without asking the map; a
      // repeat of this id later in the same file must be found.
      if (placeOf_.try_emplace(id, static_cast<int>(index_.size())).second)
        if (Place* p = DenseAt(id)) p->Index = static_cast<int>(index_.size());
      index_.emplace_back();
      entry = &index_.back();
      entry->Id = id;
    }
    entry->FileName = jma;
    entry->PackedSize = packed;
    entry->Offset = offset;
    std::memcpy(entry->Info, info.data() + infoAt, kInfoSize);
    // The id may now have different data, so it gets another try.
    damaged_.erase(id);
  }
  if (skipped != 0)
    Memo1.Add("Figure archive " + jma + ": " + std::to_string(skipped) + " damaged entries left out");
  RebuildDense();
  return true;
}

// Ids 100 and 70000 would need 69901 places; the cap of 65536 covers 100 to 65635 and leaves 70000
// to the map. Held slots are entered again, otherwise Acquire would load those figures twice.
void TJmpList::RebuildDense() {
  dense_.clear();
  if (placeOf_.empty()) return;
  int64_t low = INT64_MAX, high = INT64_MIN;
  for (const auto& [id, at] : placeOf_) {
    low = std::min<int64_t>(low, id);
    high = std::max<int64_t>(high, id);
  }
  denseBase_ = static_cast<int32_t>(low);
  dense_.resize(static_cast<size_t>(std::min(high - low + 1, kDenseSpan)));
  for (const auto& [id, at] : placeOf_)
    if (Place* p = DenseAt(id)) p->Index = at;
  for (const auto& [id, slot] : slotOf_)
    if (Place* p = DenseAt(id)) p->Slot = slot;
}

void TJmpList::SetSlotOf(int32_t Id, int Slot) {
  if (Slot == 0)
    slotOf_.erase(Id);
  else
    slotOf_[Id] = Slot;
  if (Place* p = DenseAt(Id)) p->Slot = Slot;
}

// Inside the dense range the table's answer is final, including -1 for an id that is not indexed.
int TJmpList::IndexOf(int32_t Id) const {
  if (const Place* p = DenseAt(Id)) return p->Index;
  const auto it = placeOf_.find(Id);
  return it == placeOf_.end() ? -1 : it->second;
}

// The pointer is good only until the next LoadIndex, which may move index_.
const rJmpInfo* TJmpList::InfoOf(int32_t Id) const {
  const int i = IndexOf(Id);
  return i < 0 ? nullptr : &index_[static_cast<size_t>(i)];
}

int TJmpList::Acquire(int32_t Id) {
  return Acquire(Id, platform::GetTickCount());
}

int TJmpList::Acquire(int32_t Id, uint32_t now) {
  if (Id > 0) {
    int held = 0;
    if (const Place* p = DenseAt(Id)) {
      held = p->Slot;
    } else if (const auto it = slotOf_.find(Id); it != slotOf_.end()) {
      held = it->second;
    }
    if (held != 0) {
      slots_[static_cast<size_t>(held)].LastUse = now;
      return held;
    }
  }
  const int at = IndexOf(Id);
  // Names without a number are indexed under id 0, which is never loaded because 0 marks a free
  // slot.
  if (at < 0 || Id <= 0 || damaged_.count(Id) != 0) return 0;
  const rJmpInfo& entry = index_[static_cast<size_t>(at)];
  // An archive that cannot be opened does not mark the figure as damaged, so a later call tries
  // again.
  if (entry.FileName != currentFile_ && !OpenCurrent(entry.FileName)) return 0;
  std::vector<uint8_t> packed(entry.PackedSize);
  std::vector<uint8_t> inflated;
  if (!ReadAt(entry.Offset, packed.data(), packed.size()) ||
      !InflateZlibStream(packed.data(), packed.size(), kMaxInflatedSize, inflated)) {
    damaged_.insert(Id);
    Memo1.Add("Figure " + std::to_string(Id) + " in " + entry.FileName + " is damaged");
    return 0;
  }
  size_t slot = 1;
  while (slot < slots_.size() && slots_[slot].Id != 0) ++slot;
  // Growing slots_ can move the slots, so references from SlotAt or SlotStream must not be kept
  // across Acquire; slot numbers stay the same.
  if (slot == slots_.size()) slots_.emplace_back();
  slots_[slot].Id = Id;
  slots_[slot].LastUse = now;
  slots_[slot].Stream = std::move(inflated);
  // Counting starts at 1, so a Load of 0 means the slot holds no loaded figure.
  slots_[slot].Load = ++loads_;
  SetSlotOf(Id, static_cast<int>(slot));
  return static_cast<int>(slot);
}

void TJmpList::Sweep() {
  Sweep(platform::GetTickCount());
}

void TJmpList::Sweep(uint32_t now) {
  // Unsigned subtraction survives the tick count's wrap: from 4294967000 to 60000 gives 60296, and
  // the sweep runs.
  if (now - lastSweep_ < kSweepEveryMs) return;
  lastSweep_ = now;
  for (size_t s = slots_.size() - 1; s >= 1; --s)
    if (slots_[s].Id > 0 && now - slots_[s].LastUse >= kKeepUnusedMs) FreeSlot(static_cast<int>(s));
}

void TJmpList::FreeSlot(int Slot) {
  if (Slot < 1 || Slot > SlotCount()) return;
  rJmpSlot& s = slots_[static_cast<size_t>(Slot)];
  // Must come before Id is cleared, since the lookup entry is found by it.
  if (s.Id > 0) SetSlotOf(s.Id, 0);
  // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
  std::vector<uint8_t>().swap(s.Stream);
  s.Id = 0;
  s.LastUse = 0;
  s.Load = 0;
}
