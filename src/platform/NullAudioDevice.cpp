/*
 * Records starts and formats in place of a sound card, and produces samples from the mixer only
 * when Render is called.
 */
#include "platform/NullAudioDevice.h"

namespace platform {

std::string NullAudioDevice::Start() {
  started = startError.empty();
  return startError;
}

void NullAudioDevice::SetPrimaryFormat(const PcmFormat& format) {
  primaryFormat = format;
  ++primaryFormatSets;
  mixer_->SetOutputRate(format.samplesPerSec);
}

std::vector<int16_t> NullAudioDevice::Render(int frames) {
  // Two samples per frame: 100 frames need 200 values.
  std::vector<int16_t> out(2 * static_cast<size_t>(frames));
  mixer_->Mix(out.data(), frames);
  return out;
}

}  // namespace platform
