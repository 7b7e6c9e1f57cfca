/*
 * Copies arriving bytes into the ring and rebuilds payloads that wrap round its end.
 */
#include "net/RecvRing.h"

#include <cstring>

TRecvRing::TRecvRing(size_t capacity)
    : mask_(capacity - 1),
      bytes_(std::make_unique_for_overwrite<char[]>(capacity)),
      scratch_(std::make_unique_for_overwrite<char[]>(TFrameCutter::kMaxPayload)) {}

size_t TRecvRing::Append(std::string_view bytes) {
  const size_t taken = std::min(bytes.size(), capacity() - size());
  for (size_t i = 0; i < taken; ++i) bytes_[(tail_ + i) & mask_] = bytes[i];
  tail_ += taken;
  return taken;
}

// Needs a payload that really wraps, or length - first underflows: capacity 16, at 12, length 10
// copies 4 bytes, then 6.
std::string_view TRecvRing::Joined(size_t at, size_t length) {
  const size_t first = capacity() - at;
  std::memcpy(scratch_.get(), bytes_.get() + at, first);
  std::memcpy(scratch_.get() + first, bytes_.get(), length - first);
  return std::string_view(scratch_.get(), length);
}
