/*
 * Keeps converted frames and small marks in one map under one byte budget. SeenBefore leaves a
 * mark for an unknown key, Insert replaces it with a block for the caller to fill, and Find
 * returns that block. Each of them stamps the entry from a rising clock, and MakeRoom evicts the
 * lowest stamps first.
 */
#include "render/FigureFrameCache.h"

#include <algorithm>

size_t TFigureFrameCache::KeyHash::operator()(const Key& K) const {
  uint64_t h = K.Stream * 0x9E3779B97F4A7C15ull;
  h ^= K.Palette + 0x632BE59BD9B4E019ull + (h << 6) + (h >> 2);
  h ^= (uint64_t(K.Offset) << 1 | (K.Mirror ? 1 : 0)) + (h << 6) + (h >> 2);
  h ^= (uint64_t(uint32_t(K.Width)) << 32 | uint32_t(K.Height)) + (h << 6) + (h >> 2);
  h ^= (uint64_t(uint32_t(K.DrawnWidth)) << 32 | uint32_t(K.DrawnHeight)) + (h << 6) + (h >> 2);
  return static_cast<size_t>(h ^ (h >> 29));
}

const uint16_t* TFigureFrameCache::Find(const Key& K) {
  const auto it = entries_.find(K);
  if (it == entries_.end() || !it->second.Pixels) return nullptr;
  it->second.Used = ++clock_;
  return it->second.Pixels.get();
}

// Need must not exceed limit_, or the unsigned subtraction wraps; both callers check first. With a
// limit of 32 MiB and a Need of 1 MiB, eviction runs until at most 32 - 1 - 4 = 27 MiB are held.
void TFigureFrameCache::MakeRoom(size_t Need) {
  if (bytes_ + Need <= limit_) return;
  const size_t target = limit_ - Need > limit_ / 8 ? limit_ - Need - limit_ / 8 : 0;
  std::vector<std::pair<uint64_t, const Key*>> byAge;
  byAge.reserve(entries_.size());
  for (const auto& [k, e] : entries_) byAge.emplace_back(e.Used, &k);
  std::sort(byAge.begin(), byAge.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [used, k] : byAge) {
    if (bytes_ <= target) break;
    const auto it = entries_.find(*k);
    bytes_ -= it->second.Bytes;
    entries_.erase(it);
  }
}

uint16_t* TFigureFrameCache::Insert(const Key& K) {
  if (K.DrawnWidth <= 0 || K.DrawnHeight <= 0) return nullptr;
  // Two extra numbers a row hold the span: 10 x 20 pixels take 12 * 20 = 240 numbers, 480 bytes.
  const size_t count = (size_t(K.DrawnWidth) + 2) * size_t(K.DrawnHeight);
  const size_t need = count * sizeof(uint16_t);
  if (need > limit_) return nullptr;
  // An old entry or mark leaves first, or its bytes would stay counted after the overwrite.
  if (const auto old = entries_.find(K); old != entries_.end()) {
    bytes_ -= old->second.Bytes;
    entries_.erase(old);
  }
  MakeRoom(need);
  Entry& e = entries_[K];
  e.Pixels.reset(new uint16_t[count]);
  e.Bytes = need;
  e.Used = ++clock_;
  bytes_ += need;
  return e.Pixels.get();
}

bool TFigureFrameCache::SeenBefore(const Key& K) {
  if (const auto it = entries_.find(K); it != entries_.end()) {
    it->second.Used = ++clock_;
    return true;
  }
  if (kMarkBytes > limit_) return false;
  MakeRoom(kMarkBytes);
  Entry& e = entries_[K];
  e.Bytes = kMarkBytes;
  e.Used = ++clock_;
  bytes_ += kMarkBytes;
  return false;
}

void TFigureFrameCache::Clear() {
  entries_.clear();
  bytes_ = 0;
}

TFigureFrameCache& TFigureFrameCache::Shared() {
  static TFigureFrameCache cache(kSharedLimit);
  return cache;
}
