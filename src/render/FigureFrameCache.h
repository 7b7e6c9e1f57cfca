#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

// Figure frames already put through their dyed palette at the size they are drawn: 5-6-5 pixels, 0
// where the frame shows nothing, so drawing one again is a keyed copy. An entry is named by
// everything its pixels come from: the load of the figure's data (each load gets a new number),
// where the frame lies in it, its size and drawn size, the mirror, and the dyed colours (a new
// number whenever a palette is built). The least recently used entries go once the pixels held
// pass the byte limit.
class TFigureFrameCache {
 public:
  struct Key {
    uint64_t Stream = 0;
    uint64_t Palette = 0;
    uint32_t Offset = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t DrawnWidth = 0;
    int32_t DrawnHeight = 0;
    bool Mirror = false;
    bool operator==(const Key&) const = default;
  };

  explicit TFigureFrameCache(size_t LimitBytes) : limit_(LimitBytes) {}
  // The kept pixels (DrawnWidth x DrawnHeight, rows of DrawnWidth, then two numbers a row: the
  // drawn span), or nullptr.
  const uint16_t* Find(const Key& K);
  // Room for the pixels of K, to be filled by the caller; nullptr when one frame alone passes the
  // limit. Making room drops the least recently used frames until an eighth of the limit is free
  // besides, so a full cache does not sort its entries on every insert.
  uint16_t* Insert(const Key& K);
  // Whether K was asked for since it was last let go. The first ask only leaves a mark of a few
  // bytes, so a frame drawn once is never converted (converting and copying costs a little more
  // than drawing through the palette).
  bool SeenBefore(const Key& K);
  size_t Bytes() const { return bytes_; }
  size_t Size() const { return entries_.size(); }
  size_t Limit() const { return limit_; }
  void Clear();

  // The cache every figure set draws through; Enabled false draws every frame through its palette.
  static TFigureFrameCache& Shared();
  static inline bool Enabled = true;
  static constexpr size_t kSharedLimit = 32u << 20;
  // Developer check (the crowd screenshot): every kept frame drawn is also converted afresh and
  // compared; the counts say how many were checked and how many differed.
  static inline bool Verify = false;
  static inline uint64_t Checked = 0;
  static inline uint64_t Differing = 0;

 private:
  struct KeyHash {
    size_t operator()(const Key& K) const;
  };
  struct Entry {
    std::unique_ptr<uint16_t[]> Pixels;  // not zeroed: the caller fills every pixel; none for a mark
    size_t Bytes = 0;
    uint64_t Used = 0;
  };
  void MakeRoom(size_t Need);
  static constexpr size_t kMarkBytes = 64;

  size_t limit_;
  size_t bytes_ = 0;
  uint64_t clock_ = 0;
  std::unordered_map<Key, Entry, KeyHash> entries_;
};
