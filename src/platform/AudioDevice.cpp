/*
 * Owns the mixer and forwards to it; constructor and destructor stand here because unique_ptr
 * needs AudioMixer complete, which the header only declares.
 */
#include "platform/AudioDevice.h"

#include "platform/AudioBuffer.h"
#include "platform/AudioMixer.h"

namespace platform {

AudioDevice::AudioDevice() : mixer_(std::make_unique<AudioMixer>()) {}

AudioDevice::~AudioDevice() = default;

std::unique_ptr<AudioBuffer> AudioDevice::CreateBuffer(const PcmFormat& format, uint32_t bytes) {
  return mixer_->CreateBuffer(format, bytes);
}

uint64_t AudioDevice::Underruns() const {
  return mixer_->Underruns();
}

}  // namespace platform
