#pragma once
#include <cstdint>

#include "platform/AudioFormat.h"

enum class TSeekOrigin { soBeginning, soCurrent, soEnd };

// A PCM wave stream that a streamed sound buffer pulls from: a format, a size in bytes and a
// position kept within 0..size.
class TCustomWaveStream2 {
 public:
  virtual ~TCustomWaveStream2() = default;

  const platform::PcmFormat& Format() const { return format_; }
  virtual int64_t GetSize() const = 0;
  int64_t Position() const { return position_; }

  // Reads up to count bytes of PCM; fewer only at the end of the data.
  virtual int64_t Read(void* buffer, int64_t count) = 0;
  // Moves the position from the start, the current position or the end; the result is clamped to
  // 0..size and returned.
  virtual int64_t Seek(int64_t offset, TSeekOrigin origin);

 protected:
  platform::PcmFormat format_;
  int64_t position_ = 0;
};
