#pragma once
#include <cstdint>
#include <memory>

#include "shell/CustomWaveStream2.h"

namespace platform {
class AudioBuffer;
class AudioDevice;
}  // namespace platform

// A streamed sound buffer fed from a wave stream: one second of PCM in the stream's format, refilled
// on demand by Update as it plays. The buffer is only ever refilled by its owner's calls on the main
// thread; the audio thread just plays what is ready.
class TAudioStream {
 public:
  explicit TAudioStream(platform::AudioDevice& device);
  virtual ~TAudioStream();
  TAudioStream(const TAudioStream&) = delete;
  TAudioStream& operator=(const TAudioStream&) = delete;

  TCustomWaveStream2* WaveStream() const { return waveStream_; }
  // Attaches a stream (not owned) and makes a new one-second buffer in its format; nullptr detaches.
  // Fails with std::runtime_error when the device cannot play the format.
  void SetWaveStream(TCustomWaveStream2* stream);
  // Bytes of the one-second buffer; 0 without a wave stream.
  uint32_t BufferSize() const;

  // When set, the end of the data wraps to its start.
  bool Looped = false;

  // Byte offset into the wave stream's PCM of what is being heard.
  int64_t Position() const;
  void SetPosition(int64_t bytes);

  // Hundredths of a decibel; values outside -10000..0 (volume) and -10000..10000 (pan) are ignored.
  int32_t Volume() const { return volume_; }
  void SetVolume(int32_t hundredthsDb);
  int32_t Pan() const { return pan_; }
  void SetPan(int32_t hundredthsDb);
  // Playback rate in Hz; 0 without a wave stream.
  uint32_t Frequency() const;
  void SetFrequency(uint32_t hz);

  bool Playing() const;
  // Starts at the current position; nothing when already playing.
  void Play();
  // Stops and keeps the position.
  void Stop();
  // Refills what has been played since the last call; at the end of non-looping data the buffer
  // stops by itself once the rest has been heard.
  void Update();

 private:
  void Fill();

  platform::AudioDevice& device_;
  TCustomWaveStream2* waveStream_ = nullptr;
  std::unique_ptr<platform::AudioBuffer> buffer_;
  int64_t basePosition_ = 0;  // wave position at which the buffer's played count started
  int32_t volume_ = 0;
  int32_t pan_ = 0;
};
