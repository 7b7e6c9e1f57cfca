#include "runtime/FrameChange.h"

#include <atomic>

namespace frame_change {

namespace {

// The loading thread builds windows while the main thread ticks, so marks are atomic.
std::atomic<bool> marked{true};
std::atomic<bool> timed{false};
std::atomic<uint32_t> dueAt{0};

// Unsigned difference, so the comparison survives the millisecond counter wrapping.
bool Reached(uint32_t now, uint32_t time) {
  return static_cast<int32_t>(now - time) >= 0;
}

}  // namespace

void Mark() {
  marked.store(true, std::memory_order_relaxed);
}

void MarkAt(uint32_t Time) {
  if (!timed.load(std::memory_order_relaxed)) {
    dueAt.store(Time, std::memory_order_relaxed);
    timed.store(true, std::memory_order_relaxed);
    return;
  }
  uint32_t current = dueAt.load(std::memory_order_relaxed);
  while (Reached(current, Time) && current != Time &&
         !dueAt.compare_exchange_weak(current, Time, std::memory_order_relaxed)) {
  }
}

bool Take(uint32_t Now) {
  bool draw = marked.exchange(false, std::memory_order_relaxed);
  if (timed.load(std::memory_order_relaxed) && Reached(Now, dueAt.load(std::memory_order_relaxed))) {
    timed.store(false, std::memory_order_relaxed);
    draw = true;
  }
  return draw;
}

bool Pending(uint32_t Now) {
  return marked.load(std::memory_order_relaxed) ||
         (timed.load(std::memory_order_relaxed) && Reached(Now, dueAt.load(std::memory_order_relaxed)));
}

void Reset() {
  marked = true;
  timed = false;
}

}  // namespace frame_change
