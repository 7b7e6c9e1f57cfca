#pragma once
#include <atomic>
#include <cstdint>

namespace platform {

// The three clocks of the client: the millisecond tick counter (pacing and elapsed-time tests),
// the multimedia time (the 16 ms frame gate) and the date-time clock (days since 1899-12-30,
// local time, fraction = time of day). All three wrap or jump as the real ones do.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual uint32_t TickCount() const = 0;
  virtual uint32_t MultimediaTime() const = 0;
  virtual double Now() const = 0;
};

// The machine's clocks.
class SystemClock final : public Clock {
 public:
  uint32_t TickCount() const override;
  uint32_t MultimediaTime() const override;
  double Now() const override;
};

// A clock that moves only when told; tests drive time with it instead of sleeping.
class FakeClock final : public Clock {
 public:
  uint32_t TickCount() const override { return tick_.load(); }
  uint32_t MultimediaTime() const override { return media_.load(); }
  double Now() const override { return now_.load(); }

  void SetTickCount(uint32_t ms) { tick_ = ms; }
  void SetMultimediaTime(uint32_t ms) { media_ = ms; }
  void SetNow(double days) { now_ = days; }
  // Moves all three clocks forward together.
  void Advance(uint32_t ms);

 private:
  std::atomic<uint32_t> tick_{0};
  std::atomic<uint32_t> media_{0};
  std::atomic<double> now_{45000.0};
};

// The clock every part of the client reads. Installed once by the program entry (or a test);
// the machine's clock until then.
void InstallClock(const Clock* clock);
const Clock& CurrentClock();

// Shorthands for the platform calls the game code makes everywhere.
inline uint32_t GetTickCount() { return CurrentClock().TickCount(); }
inline uint32_t timeGetTime() { return CurrentClock().MultimediaTime(); }
inline double Now() { return CurrentClock().Now(); }

}  // namespace platform
