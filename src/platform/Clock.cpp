#include "platform/Clock.h"

#include <ctime>

namespace platform {

namespace {

uint32_t MonotonicMs(clockid_t Id = CLOCK_MONOTONIC) {
  timespec ts{};
  clock_gettime(Id, &ts);
  return static_cast<uint32_t>(static_cast<uint64_t>(ts.tv_sec) * 1000u + ts.tv_nsec / 1000000);
}

const SystemClock kSystemClock;
std::atomic<const Clock*> g_current{nullptr};

}  // namespace

// The tick counter moves with the kernel's timer tick, as the platform's own does (its step is
// coarser still): figures read it once per layer per frame, and the coarse clock is a plain
// memory read where the fine one reads the processor's counter. It never runs ahead of the
// multimedia time, which keeps the fine clock for the frame gate.
uint32_t SystemClock::TickCount() const { return MonotonicMs(CLOCK_MONOTONIC_COARSE); }
uint32_t SystemClock::MultimediaTime() const { return MonotonicMs(); }

double SystemClock::Now() const {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  const time_t seconds = ts.tv_sec;
  tm local{};
  localtime_r(&seconds, &local);
  // Local seconds since the Unix epoch, then days since 1899-12-30 (25569 days before 1970-01-01).
  const double localSeconds = static_cast<double>(seconds + local.tm_gmtoff) + ts.tv_nsec / 1e9;
  return 25569.0 + localSeconds / 86400.0;
}

void FakeClock::Advance(uint32_t ms) {
  tick_ += ms;
  media_ += ms;
  now_ = now_.load() + ms / 86400000.0;
}

void InstallClock(const Clock* clock) { g_current = clock; }

const Clock& CurrentClock() {
  const Clock* clock = g_current.load();
  return clock ? *clock : kSystemClock;
}

}  // namespace platform
