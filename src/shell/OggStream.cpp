#include "shell/OggStream.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cfenv>
#include <climits>
#include <stdexcept>

namespace {

// The PCM size is a 32-bit count of bytes; a file claiming more is cut there.
constexpr int64_t kMaxPcmBytes = INT32_MAX;

// Masks floating-point exceptions while the decoder runs and restores the caller's state after.
class FloatExceptionsMasked {
 public:
  FloatExceptionsMasked() { std::feholdexcept(&saved_); }
  ~FloatExceptionsMasked() { std::fesetenv(&saved_); }
  FloatExceptionsMasked(const FloatExceptionsMasked&) = delete;
  FloatExceptionsMasked& operator=(const FloatExceptionsMasked&) = delete;

 private:
  std::fenv_t saved_;
};

}  // namespace

TOggStream::TOggStream() : vorbis_(std::make_unique<OggVorbis_File>()) {}

TOggStream::~TOggStream() {
  Close();
}

void TOggStream::Open(void* dataSource, const TOggCallbacks& callbacks) {
  if (opened_) throw std::runtime_error("Stream has already been opened");
  const ov_callbacks vorbisCallbacks{callbacks.read, callbacks.seek, callbacks.close, callbacks.tell};
  FloatExceptionsMasked masked;
  // On failure the library leaves the data source open for the caller to close.
  if (ov_open_callbacks(dataSource, vorbis_.get(), nullptr, 0, vorbisCallbacks) != 0) {
    throw std::runtime_error("Open ogg file failed !");
  }
  const vorbis_info* info = ov_info(vorbis_.get(), -1);
  format_ = platform::PcmFormat{};
  format_.samplesPerSec = static_cast<uint32_t>(std::max(info->rate, 0L));
  format_.channels = static_cast<uint16_t>(std::clamp(info->channels, 0, 0xFFFF));
  format_.bitsPerSample = 16;
  const int64_t frames = std::max<int64_t>(ov_pcm_total(vorbis_.get(), -1), 0);
  const int64_t frameBytes = static_cast<int64_t>(format_.channels) * 2;
  size_ = frames > kMaxPcmBytes / std::max<int64_t>(frameBytes, 1) ? kMaxPcmBytes : frames * frameBytes;
  position_ = 0;
  opened_ = true;
}

void TOggStream::Close() {
  if (!opened_) return;
  ov_clear(vorbis_.get());
  opened_ = false;
  size_ = 0;
  position_ = 0;
}

int64_t TOggStream::Read(void* buffer, int64_t count) {
  if (!opened_) throw std::runtime_error("Stream not opend");
  FloatExceptionsMasked masked;
  auto* out = static_cast<char*>(buffer);
  int64_t decoded = 0;
  while (decoded < count) {
    const int chunk = static_cast<int>(std::min<int64_t>(count - decoded, 1 << 20));
    const long got = ov_read(vorbis_.get(), out + decoded, chunk, 0, 2, 1, nullptr);
    // 0 is the end of the data; a negative answer is a damaged page, which ends this read short.
    if (got <= 0) break;
    decoded += got;
  }
  position_ = std::min(position_ + decoded, size_);
  return decoded;
}

int64_t TOggStream::Seek(int64_t offset, TSeekOrigin origin) {
  const int64_t position = TCustomWaveStream2::Seek(offset, origin);
  if (opened_ && format_.BlockAlign() != 0) {
    FloatExceptionsMasked masked;
    ov_pcm_seek(vorbis_.get(), position / format_.BlockAlign());
  }
  return position;
}

void TOggStream::Rewind() {
  if (!opened_) return;
  FloatExceptionsMasked masked;
  ov_pcm_seek(vorbis_.get(), 0);
  position_ = 0;
}
