#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include "render/PixelRoutines.h"

namespace render_test {

// A W x H 16-bit surface inside a guard band of G pixels on every side, filled with a marker that
// no routine writes by chance; Intact() tells whether the band is untouched.
class GuardedSurface {
 public:
  static constexpr int kGuard = 8;
  static constexpr uint16_t kGuardValue = 0xA5C3;

  GuardedSurface(int w, int h, uint16_t fill = 0)
      : w_(w), h_(h), stride_(w + 2 * kGuard), buf_(size_t(stride_) * (h + 2 * kGuard), kGuardValue) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) At(x, y) = fill;
  }
  int Width() const { return w_; }
  int Height() const { return h_; }
  int Pitch() const { return stride_ * 2; }
  uint16_t* Pixels() { return &buf_[size_t(kGuard) * stride_ + kGuard]; }
  const uint16_t* Pixels() const { return &buf_[size_t(kGuard) * stride_ + kGuard]; }
  uint16_t& At(int x, int y) { return Pixels()[y * stride_ + x]; }
  uint16_t At(int x, int y) const { return buf_[size_t(kGuard + y) * stride_ + kGuard + x]; }
  bool Intact() const {
    for (int y = -kGuard; y < h_ + kGuard; ++y)
      for (int x = -kGuard; x < w_ + kGuard; ++x) {
        const bool inside = x >= 0 && y >= 0 && x < w_ && y < h_;
        if (!inside && buf_[size_t(kGuard + y) * stride_ + kGuard + x] != kGuardValue) return false;
      }
    return true;
  }
  void FillRandom(std::mt19937& rng, uint16_t key = 0, int keyEvery = 0) {
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        uint16_t v = uint16_t(rng());
        if (keyEvery > 0 && rng() % keyEvery == 0) v = key;
        At(x, y) = v;
      }
  }
  const std::vector<uint16_t>& Raw() const { return buf_; }

 private:
  int w_, h_, stride_;
  std::vector<uint16_t> buf_;
};

// Puts a routine table in use for one scope and restores the best one afterwards.
class RoutinesScope {
 public:
  explicit RoutinesScope(const PixelRoutines* routines) { UsePixelRoutines(*routines); }
  ~RoutinesScope() { SelectPixelRoutines(false); }
};

// Every routine table this processor runs, plain first.
inline std::vector<const PixelRoutines*> Forms() {
  const PixelRoutines* all[kMaxPixelRoutines];
  const int n = AvailablePixelRoutines(all);
  return std::vector<const PixelRoutines*>(all, all + n);
}
inline const std::vector<const PixelRoutines*> kForms = Forms();
inline const char* FormName(const PixelRoutines* r) {
  return r->Name;
}

}  // namespace render_test
