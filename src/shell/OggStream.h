#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "shell/CustomWaveStream2.h"

struct OggVorbis_File;

// How the decoder reads its data source (the signatures libvorbisfile calls back with).
struct TOggCallbacks {
  size_t (*read)(void* ptr, size_t size, size_t count, void* source);
  int (*seek)(void* source, int64_t offset, int whence);
  int (*close)(void* source);
  long (*tell)(void* source);
};

// Ogg Vorbis decoded on demand into 16-bit PCM with the file's rate and channel count.
// Errors are std::runtime_error with the texts "Stream has already been opened",
// "Open ogg file failed !" and "Stream not opend".
class TOggStream : public TCustomWaveStream2 {
 public:
  TOggStream();
  ~TOggStream() override;
  TOggStream(const TOggStream&) = delete;
  TOggStream& operator=(const TOggStream&) = delete;

  // Starts decoding dataSource; on success the decoder owns it and closes it through callbacks.close.
  void Open(void* dataSource, const TOggCallbacks& callbacks);
  void Close();
  bool Opened() const { return opened_; }

  int64_t GetSize() const override { return size_; }
  int64_t Read(void* buffer, int64_t count) override;
  int64_t Seek(int64_t offset, TSeekOrigin origin) override;
  // Back to the first sample.
  void Rewind();

 private:
  std::unique_ptr<OggVorbis_File> vorbis_;
  int64_t size_ = 0;
  bool opened_ = false;
};
