#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// One figure of the merged index: which archive holds it, where, and its action frame counts.
struct rJmpInfo {
  std::string FileName;  // the .jma path, relative to the program folder
  int32_t Id = 0;
  uint32_t PackedSize = 0;
  uint32_t Offset = 0;
  uint8_t Info[80] = {};  // bytes 0..78 frame counts of actions 0.., byte 79 the action count
};

// A cache slot: the figure's inflated entry and when it was last used.
struct rJmpSlot {
  int32_t Id = 0;  // 0 free, -1 the sentinel slot 0
  std::vector<uint8_t> Stream;
  uint32_t LastUse = 0;
  // Names this load of the stream: every load into any slot of any list gets a new number.
  uint64_t Load = 0;
};

// The merged index of one or more figure archive pairs ("jma\N.jma" with "jma\N.jxa") and a cache
// of inflated figures. Entries whose data lie outside their file are left out of the index, so a
// later lookup never reads past a file; a figure whose data do not inflate is remembered and not
// tried again.
class TJmpList {
 public:
  explicit TJmpList(std::string programFolder);
  ~TJmpList();
  TJmpList(const TJmpList&) = delete;
  TJmpList& operator=(const TJmpList&) = delete;

  // Merges the archive pair Name; with Replace, ids already indexed take the new file's data.
  // False when either file is missing or the archive is unreadable.
  bool LoadIndex(const std::string& Name, bool Replace);
  int IndexOf(int32_t Id) const;
  // Cache slot of the figure, loading it when needed; 0 when it is not indexed or is damaged. now is
  // the tick count of the use (a draw reads the clock once for this and the sweep).
  int Acquire(int32_t Id);
  int Acquire(int32_t Id, uint32_t now);
  // Frees figures unused for 15 minutes, at most once a minute.
  void Sweep();
  void Sweep(uint32_t now);
  void FreeSlot(int Slot);

  const rJmpInfo* InfoOf(int32_t Id) const;
  const std::vector<uint8_t>& SlotStream(int Slot) const { return slots_[static_cast<size_t>(Slot)].Stream; }
  const rJmpSlot& SlotAt(int Slot) const { return slots_[static_cast<size_t>(Slot)]; }
  int SlotCount() const { return static_cast<int>(slots_.size()) - 1; }
  int IndexCount() const { return static_cast<int>(index_.size()); }
  const rJmpInfo& IndexAt(int i) const { return index_[static_cast<size_t>(i)]; }
  const std::string& CurrentFile() const { return currentFile_; }

  static constexpr uint32_t kSweepEveryMs = 60000;
  static constexpr uint32_t kKeepUnusedMs = 900000;
  // Largest inflated figure accepted.
  static constexpr size_t kMaxInflatedSize = 64u << 20;

 private:
  bool OpenCurrent(const std::string& fileName);
  void CloseCurrent();
  bool ReadAt(uint64_t offset, uint8_t* out, size_t size) const;
  bool ReadWholeSmall(const std::string& fileName, std::vector<uint8_t>& out) const;

  std::string folder_;
  std::string currentFile_;
  int fd_ = -1;
  uint64_t fileSize_ = 0;
  uint8_t header_[14] = {};
  std::vector<rJmpInfo> index_;
  // Id to its first place in index_ and to the slot holding it: every draw looks figures up. Ids
  // within kDenseSpan of the lowest indexed one sit in a flat table; the rare others in the maps.
  struct Place {
    int Index = -1;
    int Slot = 0;
  };
  Place* DenseAt(int32_t Id) {
    const uint32_t at = static_cast<uint32_t>(Id) - static_cast<uint32_t>(denseBase_);
    return at < dense_.size() ? &dense_[at] : nullptr;
  }
  const Place* DenseAt(int32_t Id) const { return const_cast<TJmpList*>(this)->DenseAt(Id); }
  void RebuildDense();
  void SetSlotOf(int32_t Id, int Slot);
  static constexpr int64_t kDenseSpan = 1 << 16;
  int32_t denseBase_ = 0;
  std::vector<Place> dense_;
  std::unordered_map<int32_t, int> placeOf_;
  std::unordered_map<int32_t, int> slotOf_;
  std::vector<rJmpSlot> slots_;
  uint32_t lastSweep_ = 0;
  static inline uint64_t loads_ = 0;
  std::unordered_set<int32_t> damaged_;
};
