#pragma once
#include <cstdint>

namespace platform {

// Linear PCM as the sound buffers hold it: 16-bit signed samples, interleaved channels.
struct PcmFormat {
  uint32_t samplesPerSec = 44100;
  uint16_t channels = 2;
  uint16_t bitsPerSample = 16;

  uint16_t BlockAlign() const { return static_cast<uint16_t>(channels * (bitsPerSample / 8)); }
  uint32_t AvgBytesPerSec() const { return samplesPerSec * BlockAlign(); }
  bool operator==(const PcmFormat&) const = default;
};

}  // namespace platform
