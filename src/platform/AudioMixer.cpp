/*
 * Sums the playing buffers in float, chunk by chunk, and converts the result to 16-bit stereo. One
 * lock guards the buffer list, the output rate and the release flag, and Mix holds it throughout,
 * so a buffer cannot vanish while it is being mixed. The list does not own its buffers; each takes
 * itself out through Remove when destroyed.
 */
#include "platform/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace platform {

AudioMixer::AudioMixer(uint32_t outputRate) : scratch_(2 * kChunkFrames), outputRate_(outputRate) {}

AudioMixer::~AudioMixer() = default;

std::unique_ptr<AudioBuffer> AudioMixer::CreateBuffer(const PcmFormat& format, uint32_t bytes) {
  if (format.bitsPerSample != 16 || (format.channels != 1 && format.channels != 2)) return nullptr;
  if (format.samplesPerSec < AudioBuffer::kMinFrequency ||
      format.samplesPerSec > AudioBuffer::kMaxFrequency) {
    return nullptr;
  }
  const uint32_t frames = std::max<uint32_t>(1, bytes / format.BlockAlign());
  // The constructor is private to AudioBuffer's friends, which make_unique is not.
  std::unique_ptr<AudioBuffer> buffer(new AudioBuffer(*this, format, frames));
  std::lock_guard lock(lock_);
  buffers_.push_back(buffer.get());
  return buffer;
}

void AudioMixer::Remove(AudioBuffer* buffer) {
  std::lock_guard lock(lock_);
  std::erase(buffers_, buffer);
}

void AudioMixer::Started() {
  // Taking the lock orders the play flag before a waiter's look at it: no start is missed.
  { std::lock_guard lock(lock_); }
  sound_.notify_all();
}

void AudioMixer::WaitForSound() {
  std::unique_lock lock(lock_);
  sound_.wait(lock, [this] {
    return released_ || std::ranges::any_of(buffers_, [](const AudioBuffer* b) { return b->Playing(); });
  });
}

void AudioMixer::Release() {
  {
    std::lock_guard lock(lock_);
    released_ = true;
  }
  sound_.notify_all();
}

// Needed after Release before WaitForSound can block again.
void AudioMixer::Hold() {
  std::lock_guard lock(lock_);
  released_ = false;
}

void AudioMixer::SetOutputRate(uint32_t rate) {
  // MixInto divides by the rate, so zero must never be stored.
  if (rate == 0) return;
  std::lock_guard lock(lock_);
  outputRate_ = rate;
}

uint32_t AudioMixer::OutputRate() const {
  std::lock_guard lock(lock_);
  return outputRate_;
}

void AudioMixer::Mix(int16_t* out, int frames) {
  std::lock_guard lock(lock_);
  while (frames > 0) {
    const int count = std::min(frames, kChunkFrames);
    std::fill_n(scratch_.begin(), 2 * count, 0.0f);
    for (AudioBuffer* buffer : buffers_) buffer->MixInto(scratch_.data(), count, outputRate_);
    for (int i = 0; i < 2 * count; ++i) {
      // Loud sounds can add up beyond 16 bits: 30000 + 30000 is held at 32767 instead of wrapping
      // to a negative sample.
      const float v = std::clamp(scratch_[i], -32768.0f, 32767.0f);
      out[i] = static_cast<int16_t>(std::lrint(v));
    }
    out += 2 * count;
    frames -= count;
  }
}

}  // namespace platform
