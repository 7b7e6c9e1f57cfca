#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/AudioBuffer.h"
#include "platform/AudioDevice.h"
#include "platform/AudioMixer.h"

namespace platform {

// Sound output without a sound card. By default the machine reports no device, as a machine without
// sound does; tests set `devices` and then play time forward with Render, which mixes on demand.
class NullAudioDevice final : public AudioDevice {
 public:
  int DeviceCount() override { return devices; }
  std::string Start() override;
  void Shutdown() override { started = false; }
  void SetPrimaryFormat(const PcmFormat& format) override;

  // Mixes `frames` stereo frames, as the output would when that much time has passed.
  std::vector<int16_t> Render(int frames);

  int devices = 0;
  std::string startError;  // non-empty: Start fails with it
  bool started = false;
  PcmFormat primaryFormat;
  int primaryFormatSets = 0;
};

}  // namespace platform
