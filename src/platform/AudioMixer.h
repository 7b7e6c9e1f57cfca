#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/AudioBuffer.h"

namespace platform {

// Mixes every playing sound buffer into interleaved 16-bit stereo at the output rate. Mix runs on the
// audio thread; it holds the mixer's lock only while it adds up ready data, and the owner takes that
// lock only to add, remove or reset a buffer, never while decoding or reading files.
class AudioMixer {
 public:
  static constexpr int kChunkFrames = 1024;

  explicit AudioMixer(uint32_t outputRate = 44100);
  ~AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  // A buffer of `bytes` (whole frames, at least one) in `format`; nullptr for a format the mixer
  // cannot play (not 16-bit, not mono or stereo, rate outside 100..200000 Hz).
  std::unique_ptr<AudioBuffer> CreateBuffer(const PcmFormat& format, uint32_t bytes);

  void SetOutputRate(uint32_t rate);
  uint32_t OutputRate() const;

  void Mix(int16_t* out, int frames);

  // For the audio thread: returns once a buffer plays or Release was called, so a silent mixer
  // costs no wake-ups. The first sound is mixed as soon as it starts.
  void WaitForSound();
  // Lets WaitForSound return at once until Hold: the output is closing and its thread must end.
  void Release();
  void Hold();

  // How many times a playing buffer ran dry before its end was marked.
  uint64_t Underruns() const { return underruns_.load(std::memory_order_relaxed); }

 private:
  friend class AudioBuffer;
  void Remove(AudioBuffer* buffer);
  void Started();  // a buffer began to play

  mutable std::mutex lock_;
  std::vector<AudioBuffer*> buffers_;
  std::vector<float> scratch_;
  std::condition_variable sound_;
  bool released_ = false;
  uint32_t outputRate_;
  std::atomic<uint64_t> underruns_{0};
};

}  // namespace platform
