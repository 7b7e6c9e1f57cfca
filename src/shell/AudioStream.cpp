/*
 * Streams PCM from a wave stream the caller owns into a device buffer. SetWaveStream makes the
 * buffer, Play fills and starts it, and Update has to be called while it plays, because Fill is
 * what moves more data across. The heard position is a base plus the bytes the buffer has played:
 * attaching a stream or calling SetPosition sets the base afresh, while a loop wrap in Fill leaves
 * it alone.
 */
#include "shell/AudioStream.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "platform/AudioBuffer.h"
#include "platform/AudioDevice.h"

TAudioStream::TAudioStream(platform::AudioDevice& device) : device_(device) {}

TAudioStream::~TAudioStream() {
  SetWaveStream(nullptr);
}

void TAudioStream::SetWaveStream(TCustomWaveStream2* stream) {
  // The old stream is fully detached first, so a throw further down leaves the object empty, not
  // half attached.
  Stop();
  buffer_.reset();
  waveStream_ = nullptr;
  basePosition_ = 0;
  if (stream == nullptr) return;
  const platform::PcmFormat& format = stream->Format();
  auto buffer = device_.CreateBuffer(format, format.AvgBytesPerSec());
  if (!buffer) throw std::runtime_error("Unsupported wave format");
  // Volume and pan are kept in this object and carry over to each new buffer; a frequency set
  // earlier is not.
  buffer->SetVolume(volume_);
  buffer->SetPan(pan_);
  buffer_ = std::move(buffer);
  waveStream_ = stream;
  basePosition_ = stream->Position();
}

uint32_t TAudioStream::BufferSize() const {
  return buffer_ ? buffer_->SizeBytes() : 0;
}

int64_t TAudioStream::Position() const {
  if (!buffer_) return 0;
  const int64_t size = waveStream_->GetSize();
  const int64_t position = basePosition_ + static_cast<int64_t>(buffer_->PlayedBytes());
  // Past the end only after wrapping round while looping.
  return position > size && size > 0 ? position % size : position;
}

void TAudioStream::SetPosition(int64_t bytes) {
  if (!buffer_) return;
  const bool wasPlaying = buffer_->Playing();
  buffer_->Stop();
  buffer_->Reset();
  basePosition_ = waveStream_->Seek(bytes, TSeekOrigin::soBeginning);
  if (wasPlaying) Play();
}

void TAudioStream::SetVolume(int32_t hundredthsDb) {
  if (hundredthsDb < platform::AudioBuffer::kMinVolume || hundredthsDb > platform::AudioBuffer::kMaxVolume)
    return;
  volume_ = hundredthsDb;
  if (buffer_) buffer_->SetVolume(hundredthsDb);
}

void TAudioStream::SetPan(int32_t hundredthsDb) {
  if (hundredthsDb < -platform::AudioBuffer::kMaxPan || hundredthsDb > platform::AudioBuffer::kMaxPan) return;
  pan_ = hundredthsDb;
  if (buffer_) buffer_->SetPan(hundredthsDb);
}

uint32_t TAudioStream::Frequency() const {
  return buffer_ ? buffer_->Frequency() : 0;
}

void TAudioStream::SetFrequency(uint32_t hz) {
  if (buffer_) buffer_->SetFrequency(hz);
}

bool TAudioStream::Playing() const {
  return buffer_ && buffer_->Playing();
}

void TAudioStream::Play() {
  if (!buffer_ || buffer_->Playing()) return;
  // Start with a full buffer so the audio thread never waits for the first refill.
  Fill();
  buffer_->Play();
}

void TAudioStream::Stop() {
  if (buffer_) buffer_->Stop();
}

void TAudioStream::Update() {
  if (!buffer_ || !buffer_->Playing()) return;
  Fill();
}

void TAudioStream::Fill() {
  if (buffer_->EndMarked()) return;
  const uint32_t block = waveStream_->Format().BlockAlign();
  std::array<char, 16384> chunk;
  // Rounded down to whole sample blocks, so a chunk never splits one: a 6-byte block gives 16380.
  const uint32_t chunkBytes = static_cast<uint32_t>(chunk.size()) / block * block;
  bool rewound = false;
  for (uint32_t room = buffer_->FreeBytes(); room >= block; room = buffer_->FreeBytes()) {
    const uint32_t want = std::min(room, chunkBytes);
    const int64_t got = waveStream_->Read(chunk.data(), want);
    buffer_->Write(chunk.data(), static_cast<uint32_t>(got));
    if (got > 0) rewound = false;
    if (got == want) continue;
    // The data ended. Wrap when looping, unless the stream gave nothing since the last wrap.
    if (!Looped || (rewound && got == 0)) {
      buffer_->MarkEnd();
      return;
    }
    waveStream_->Seek(0, TSeekOrigin::soBeginning);
    rewound = true;
  }
}
