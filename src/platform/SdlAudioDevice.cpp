#include <SDL.h>

#include "platform/AudioBuffer.h"
#include "platform/AudioDevice.h"
#include "platform/AudioMixer.h"

namespace platform {

namespace {

constexpr Uint16 kCallbackFrames = 1024;  // about 23 ms at 44100 Hz

class SdlAudioDevice final : public AudioDevice {
 public:
  ~SdlAudioDevice() override { Shutdown(); }

  int DeviceCount() override {
    if (!InitAudio()) return 0;
    const int count = SDL_GetNumAudioDevices(0);
    // -1: the driver cannot list its devices, but it still has a default output.
    return count < 0 ? 1 : count;
  }

  std::string Start() override {
    if (!InitAudio()) return SDL_GetError();
    return Open(rate_);
  }

  void Shutdown() override {
    Close();
    if (initialised_) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      initialised_ = false;
    }
  }

  void SetPrimaryFormat(const PcmFormat& format) override {
    if (format.samplesPerSec == rate_ || format.samplesPerSec == 0) return;
    rate_ = format.samplesPerSec;
    mixer_->SetOutputRate(rate_);
    // Output is always 16-bit stereo; only a new rate needs the device opened again.
    if (device_ != 0) {
      Close();
      Open(rate_);
    }
  }

 private:
  bool InitAudio() {
    if (!initialised_) initialised_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    return initialised_;
  }

  std::string Open(uint32_t rate) {
    if (device_ != 0) return {};
    SDL_AudioSpec want{};
    want.freq = static_cast<int>(rate);
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = kCallbackFrames;
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) return SDL_GetError();
    mixer_->SetOutputRate(rate);
    mixer_->Hold();
    SDL_PauseAudioDevice(device_, 0);
    return {};
  }

  void Close() {
    if (device_ == 0) return;
    // The callback may be waiting for a sound while SDL holds the device's lock; closing takes
    // that lock, so the wait ends first.
    mixer_->Release();
    SDL_CloseAudioDevice(device_);
    device_ = 0;
  }

  static void Callback(void* userdata, Uint8* stream, int length) {
    auto* self = static_cast<SdlAudioDevice*>(userdata);
    // Nothing playing: wait in the callback instead of mixing silence every period. The output
    // runs dry meanwhile, which a silent output cannot be told apart from.
    self->mixer_->WaitForSound();
    self->mixer_->Mix(reinterpret_cast<int16_t*>(stream), length / 4);
  }

  bool initialised_ = false;
  SDL_AudioDeviceID device_ = 0;
  uint32_t rate_ = 44100;
};

}  // namespace

std::unique_ptr<AudioDevice> CreateSdlAudioDevice() {
  return std::make_unique<SdlAudioDevice>();
}

}  // namespace platform
