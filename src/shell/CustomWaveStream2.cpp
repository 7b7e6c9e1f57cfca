#include "shell/CustomWaveStream2.h"

#include <algorithm>

int64_t TCustomWaveStream2::Seek(int64_t offset, TSeekOrigin origin) {
  const int64_t size = GetSize();
  int64_t base = 0;
  if (origin == TSeekOrigin::soCurrent) base = position_;
  if (origin == TSeekOrigin::soEnd) base = size;
  // Both base and size are within 0..2^31, so only the offset can push the sum out of range.
  const int64_t target = std::clamp<int64_t>(offset, -base - 1, size - base + 1) + base;
  position_ = std::clamp<int64_t>(target, 0, size);
  return position_;
}
