#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "net/FrameCutter.h"

// The receive buffer of the game connection: a ring the socket reads straight into, so arriving
// bytes are not zero-filled first and what is left after cutting never moves. A payload that wraps
// round the end is put together in a scratch buffer; every other one is handed out where it lies.
class TRecvRing {
 public:
  // Room for a longest frame still waiting plus a longest read, twice over.
  static constexpr size_t kDefaultCapacity = 256 * 1024;

  // capacity: a power of two of at least a header (smaller rings are for tests).
  explicit TRecvRing(size_t capacity = kDefaultCapacity);

  size_t size() const { return tail_ - head_; }
  bool empty() const { return tail_ == head_; }
  size_t capacity() const { return mask_ + 1; }
  void clear() { head_ = tail_ = 0; }
  // Copies unscrambled bytes in, as many as fit; returns how many.
  size_t Append(std::string_view bytes);

  // One read straight into the free space after the last byte: read(into, room) fills at most room
  // bytes (room is also bounded by the free space up to the ring's end, never 0) and returns how
  // many it wrote; those bytes are unscrambled with key in place. Returns what read returned, or 0
  // without calling read when the ring is full.
  template <typename Read>
  int ReadInto(size_t room, uint8_t key, Read&& read) {
    const size_t at = tail_ & mask_;
    room = std::min({room, capacity() - size(), capacity() - at});
    if (room == 0) return 0;
    const int got = read(bytes_.get() + at, room);
    if (got <= 0) return got;
    const size_t kept = std::min(static_cast<size_t>(got), room);
    TFrameCutter::XorInPlace(bytes_.get() + at, kept, key);
    tail_ += kept;
    return got;
  }

  // Cuts complete frames off the front and hands each payload to sink as a view, valid until the
  // ring changes. Returns the number of passes made (at most TFrameCutter::kMaxPasses).
  template <typename Sink>
  size_t CutEach(Sink&& sink) {
    size_t passes = 0;
    while (passes < TFrameCutter::kMaxPasses) {
      // The bytes up to the ring's end are plain memory: the fast walk takes them.
      const size_t at = head_ & mask_;
      const size_t span = std::min(size(), capacity() - at);
      const size_t walked =
          TFrameCutter::Walk(bytes_.get() + at, span, sink, TFrameCutter::kMaxPasses - passes, passes);
      head_ += walked;
      const size_t left = span - walked;
      if (left == size()) break;  // nothing runs on past the end: all that can be cut is cut
      if (left == 0) continue;    // the walk ended right at the end: go on from the start
      if (passes >= TFrameCutter::kMaxPasses || size() < TFrameCutter::kHeaderSize) break;
      // The frame at the head runs round the end: one pass the slow way. The walk has counted it
      // already when it read the header and found the frame incomplete.
      if (left < TFrameCutter::kHeaderSize) ++passes;
      const uint32_t header = Header(head_);
      if ((header & 0xFFFF) != TFrameCutter::kMarkers) {
        head_ += 2;
        continue;
      }
      const size_t length = header >> 16;
      if (size() < TFrameCutter::kHeaderSize + length) break;
      sink(View(head_ + TFrameCutter::kHeaderSize, length));
      head_ += TFrameCutter::kHeaderSize + length;
    }
    return passes;
  }

 private:
  uint32_t Header(size_t pos) const {
    const size_t at = pos & mask_;
    if (at + TFrameCutter::kHeaderSize <= capacity()) return TFrameCutter::LoadHeader(bytes_.get() + at);
    char h[TFrameCutter::kHeaderSize];
    for (size_t i = 0; i < sizeof h; ++i) h[i] = bytes_[(pos + i) & mask_];
    return TFrameCutter::LoadHeader(h);
  }
  std::string_view View(size_t pos, size_t length) {
    const size_t at = pos & mask_;
    if (at + length <= capacity()) return std::string_view(bytes_.get() + at, length);
    return Joined(at, length);
  }
  // A payload that wraps round the end, put together in the scratch buffer.
  std::string_view Joined(size_t at, size_t length);

  size_t mask_;
  std::unique_ptr<char[]> bytes_;
  std::unique_ptr<char[]> scratch_;  // a wrapped payload, put together
  size_t head_ = 0;                  // positions count up without wrapping; & mask_ gives the index
  size_t tail_ = 0;
};
