/*
 * Streams PCM through a ring addressed by two frame counters, written_ and read_, which grow until
 * Reset; a counter modulo the capacity is the place in the ring, and their difference is what is
 * queued. Write copies samples first and then publishes written_, and MixInto publishes read_ only
 * after it has used the samples, so each side touches only frames the other has handed over. Play,
 * Stop and the setters change atomics that MixInto picks up on its next call. Reset is the
 * exception: it changes mixer-side state and so takes the mixer's lock.
 */
#include "platform/AudioBuffer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

#include "platform/AudioMixer.h"

namespace platform {

namespace {

// Twenty decibels are a factor of ten in amplitude, hence 2000 hundredths: -2000 gives 0.1 and
// -600 about 0.5. The lowest volume is made true silence instead of a tiny gain.
float DecibelsToGain(int32_t hundredthsDb) {
  if (hundredthsDb <= AudioBuffer::kMinVolume) return 0.0f;
  return std::pow(10.0f, static_cast<float>(hundredthsDb) / 2000.0f);
}

}  // namespace

AudioBuffer::AudioBuffer(AudioMixer& mixer, const PcmFormat& format, uint32_t capacityFrames)
    : mixer_(mixer),
      format_(format),
      capacityFrames_(capacityFrames),
      ring_(static_cast<size_t>(capacityFrames) * format.channels, 0),
      frequency_(format.samplesPerSec) {}

AudioBuffer::~AudioBuffer() {
  // Remove takes the mixer's lock, so a mix in progress finishes before the ring is freed. The
  // mixer must therefore outlive its buffers.
  mixer_.Remove(this);
}

uint32_t AudioBuffer::QueuedBytes() const {
  const uint64_t queued = written_.load(std::memory_order_acquire) - read_.load(std::memory_order_acquire);
  return static_cast<uint32_t>(queued) * format_.BlockAlign();
}

uint64_t AudioBuffer::PlayedBytes() const {
  return read_.load(std::memory_order_acquire) * format_.BlockAlign();
}

uint32_t AudioBuffer::Write(const void* pcm, uint32_t bytes) {
  const uint32_t block = format_.BlockAlign();
  const uint64_t written = written_.load(std::memory_order_relaxed);
  // The acquire pairs with the release at the end of MixInto: frames counted as played are no
  // longer being read and may be overwritten.
  const uint64_t queued = written - read_.load(std::memory_order_acquire);
  const uint32_t frames = std::min<uint64_t>(bytes / block, capacityFrames_ - queued);
  const auto* source = static_cast<const int16_t*>(pcm);
  // A write may wrap round the ring's end. With capacity 1000, written 1900 and read 1200 there is
  // room for 300 frames; they start at 900, so 100 go to the end and 200 to the front.
  const uint32_t start = static_cast<uint32_t>(written % capacityFrames_);
  const uint32_t first = std::min(frames, capacityFrames_ - start);
  const size_t channels = format_.channels;
  std::memcpy(&ring_[start * channels], source, first * block);
  std::memcpy(ring_.data(), source + first * channels, (frames - first) * block);
  written_.store(written + frames, std::memory_order_release);
  return frames * block;
}

void AudioBuffer::MarkEnd() {
  endMarked_.store(true, std::memory_order_release);
}

bool AudioBuffer::EndMarked() const {
  return endMarked_.load(std::memory_order_acquire);
}

void AudioBuffer::Reset() {
  // Without the lock a running MixInto could store its old read position over the zero, and
  // fraction_ and starving_ are not atomic.
  std::lock_guard lock(mixer_.lock_);
  written_.store(0, std::memory_order_relaxed);
  read_.store(0, std::memory_order_relaxed);
  fraction_ = 0;
  endMarked_.store(false, std::memory_order_relaxed);
  starving_ = false;
}

void AudioBuffer::Play() {
  // Only the change from stopped to playing wakes the mixer; a repeated Play returns without
  // touching the lock.
  if (playing_.exchange(true, std::memory_order_acq_rel)) return;
  mixer_.Started();
}

void AudioBuffer::Stop() {
  playing_.store(false, std::memory_order_release);
}

bool AudioBuffer::SetVolume(int32_t hundredthsDb) {
  if (hundredthsDb < kMinVolume || hundredthsDb > kMaxVolume) return false;
  volume_.store(hundredthsDb, std::memory_order_relaxed);
  return true;
}

bool AudioBuffer::SetPan(int32_t hundredthsDb) {
  if (hundredthsDb < -kMaxPan || hundredthsDb > kMaxPan) return false;
  pan_.store(hundredthsDb, std::memory_order_relaxed);
  return true;
}

bool AudioBuffer::SetFrequency(uint32_t hz) {
  if (hz == 0) hz = format_.samplesPerSec;
  if (hz < kMinFrequency || hz > kMaxFrequency) return false;
  frequency_.store(hz, std::memory_order_relaxed);
  return true;
}

void AudioBuffer::MixInto(float* out, int frames, uint32_t outputRate) {
  if (!playing_.load(std::memory_order_acquire)) return;
  const float gain = DecibelsToGain(volume_.load(std::memory_order_relaxed));
  const int32_t pan = pan_.load(std::memory_order_relaxed);
  // Pan only weakens the opposite side: 10000 silences the left and leaves the right at the
  // buffer's volume.
  const float leftGain = gain * (pan > 0 ? DecibelsToGain(-pan) : 1.0f);
  const float rightGain = gain * (pan < 0 ? DecibelsToGain(pan) : 1.0f);
  // Source frames per output frame in 32.32 fixed point. 22050 Hz into 44100 Hz gives 0.5, so each
  // source frame serves two output frames.
  const uint64_t step =
      (static_cast<uint64_t>(frequency_.load(std::memory_order_relaxed)) << 32) / outputRate;
  const size_t channels = format_.channels;
  const uint64_t capacity = capacityFrames_;

  uint64_t written = written_.load(std::memory_order_acquire);
  uint64_t read = read_.load(std::memory_order_relaxed);
  int done = 0;
  while (done < frames) {
    if (read >= written) {
      written = written_.load(std::memory_order_acquire);
      if (read < written) continue;
      if (endMarked_.load(std::memory_order_acquire)) {
        // The end mark is published after the last write; look once more before stopping.
        written = written_.load(std::memory_order_acquire);
        if (read < written) continue;
        playing_.store(false, std::memory_order_release);
        fraction_ = 0;
      } else if (!starving_) {
        starving_ = true;
        mixer_.underruns_.fetch_add(1, std::memory_order_relaxed);
      }
      break;
    }
    starving_ = false;
    uint64_t index = read % capacity;
    // A fraction left over from another rate does not change at a step of exactly one, so such a
    // buffer keeps interpolating below.
    if (step == (uint64_t{1} << 32) && fraction_ == 0) {
      // Playing at the output rate: whole frames, no interpolation.
      const int count = static_cast<int>(
          std::min<uint64_t>({static_cast<uint64_t>(frames - done), written - read, capacity - index}));
      const int16_t* source = &ring_[index * channels];
      float* target = out + 2 * done;
      if (channels == 2) {
        for (int i = 0; i < count; ++i) {
          target[2 * i] += source[2 * i] * leftGain;
          target[2 * i + 1] += source[2 * i + 1] * rightGain;
        }
      } else {
        for (int i = 0; i < count; ++i) {
          target[2 * i] += source[i] * leftGain;
          target[2 * i + 1] += source[i] * rightGain;
        }
      }
      done += count;
      read += count;
      continue;
    }
    // Another rate: linear interpolation between this frame and the next one that is ready.
    while (done < frames && read < written) {
      // If the next frame is not written yet, the current one is used for both ends, which holds
      // its value.
      const uint64_t nextIndex = read + 1 < written ? (index + 1 == capacity ? 0 : index + 1) : index;
      const int16_t* a = &ring_[index * channels];
      const int16_t* b = &ring_[nextIndex * channels];
      const float t = static_cast<float>(fraction_) * (1.0f / 4294967296.0f);
      const float left = a[0] + (b[0] - a[0]) * t;
      const float right = channels == 2 ? a[1] + (b[1] - a[1]) * t : left;
      out[2 * done] += left * leftGain;
      out[2 * done + 1] += right * rightGain;
      ++done;
      const uint64_t sum = static_cast<uint64_t>(fraction_) + (step & 0xFFFFFFFFu);
      fraction_ = static_cast<uint32_t>(sum);
      const uint64_t advance = (step >> 32) + (sum >> 32);
      read += advance;
      index = (index + advance) % capacity;
    }
    // A step above one can jump past the last written frame; the counters must not cross, or the
    // queued count would wrap to a huge number.
    if (read > written) read = written;
  }
  read_.store(read, std::memory_order_release);
}

}  // namespace platform
