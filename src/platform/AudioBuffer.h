#pragma once
#include <atomic>
#include <cstdint>
#include <vector>

#include "platform/AudioFormat.h"

namespace platform {

class AudioMixer;

// One streamed sound buffer: a ring of PCM that the mixer plays from while its owner writes ahead of
// the play cursor. The owner (main thread) writes without a lock; the mixer's thread only reads what
// has been published, so refilling never makes the audio thread wait.
// Volume and pan are in hundredths of a decibel (volume -10000..0, pan -10000 left..10000 right);
// a value outside its range is ignored and the previous one stays.
class AudioBuffer {
 public:
  static constexpr int32_t kMinVolume = -10000;
  static constexpr int32_t kMaxVolume = 0;
  static constexpr int32_t kMaxPan = 10000;
  static constexpr uint32_t kMinFrequency = 100;
  static constexpr uint32_t kMaxFrequency = 200000;

  AudioBuffer(const AudioBuffer&) = delete;
  AudioBuffer& operator=(const AudioBuffer&) = delete;
  ~AudioBuffer();

  const PcmFormat& Format() const { return format_; }
  uint32_t SizeBytes() const { return capacityFrames_ * format_.BlockAlign(); }

  // Bytes written and not yet played, and the room left for Write.
  uint32_t QueuedBytes() const;
  uint32_t FreeBytes() const { return SizeBytes() - QueuedBytes(); }
  // Bytes played since the last Reset.
  uint64_t PlayedBytes() const;

  // Appends whole frames ahead of the play cursor; returns the bytes taken (at most FreeBytes).
  uint32_t Write(const void* pcm, uint32_t bytes);
  // Nothing follows what has been written: the buffer stops by itself once that has been played.
  void MarkEnd();
  bool EndMarked() const;
  // Drops the queued data and the end mark; the played count starts again from 0.
  void Reset();

  void Play();
  void Stop();  // keeps the queued data, so Play continues where it stopped
  bool Playing() const { return playing_.load(std::memory_order_acquire); }

  bool SetVolume(int32_t hundredthsDb);
  int32_t Volume() const { return volume_.load(std::memory_order_relaxed); }
  bool SetPan(int32_t hundredthsDb);
  int32_t Pan() const { return pan_.load(std::memory_order_relaxed); }
  // Playback rate in Hz; 0 goes back to the format's own rate.
  bool SetFrequency(uint32_t hz);
  uint32_t Frequency() const { return frequency_.load(std::memory_order_relaxed); }

 private:
  friend class AudioMixer;
  AudioBuffer(AudioMixer& mixer, const PcmFormat& format, uint32_t capacityFrames);

  // Adds this buffer's next frames into a stereo float mix; the mixer's lock is held.
  void MixInto(float* out, int frames, uint32_t outputRate);

  AudioMixer& mixer_;
  const PcmFormat format_;
  const uint32_t capacityFrames_;
  std::vector<int16_t> ring_;

  // Frame counters since the last Reset: written by the owner, read (played) by the mixer.
  std::atomic<uint64_t> written_{0};
  std::atomic<uint64_t> read_{0};
  uint32_t fraction_ = 0;  // position between frames, in 1/2^32; mixer side
  std::atomic<bool> endMarked_{false};
  std::atomic<bool> playing_{false};
  bool starving_ = false;  // mixer side: already counted as an underrun

  std::atomic<int32_t> volume_{0};
  std::atomic<int32_t> pan_{0};
  std::atomic<uint32_t> frequency_;
};

}  // namespace platform
