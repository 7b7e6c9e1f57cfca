#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class AudioBuffer;
class AudioMixer;
struct PcmFormat;

// The sound output: one primary format and a streamed buffer per sound, mixed into one output
// stream on the audio thread.
class AudioDevice {
 public:
  AudioDevice();
  virtual ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // Output devices the machine has; with none the client runs without sound.
  virtual int DeviceCount() = 0;
  // Opens the output and starts mixing; an empty text on success, else why it failed.
  virtual std::string Start() = 0;
  virtual void Shutdown() = 0;
  // The format the buffers are mixed to (the primary buffer's format).
  virtual void SetPrimaryFormat(const PcmFormat& format) = 0;

  // A streamed buffer of `bytes` in `format` (AudioMixer::CreateBuffer); nullptr for a format the
  // output cannot play.
  std::unique_ptr<AudioBuffer> CreateBuffer(const PcmFormat& format, uint32_t bytes);
  AudioMixer& Mixer() { return *mixer_; }
  uint64_t Underruns() const;

 protected:
  std::unique_ptr<AudioMixer> mixer_;
};

// SDL2 audio output. Initialises SDL's audio side itself.
std::unique_ptr<AudioDevice> CreateSdlAudioDevice();

}  // namespace platform
