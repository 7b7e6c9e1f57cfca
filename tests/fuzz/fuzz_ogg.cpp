#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "shell/OggStream.h"

namespace {

// A sound file held in memory, read through the decoder's callbacks.
struct MemorySource {
  const uint8_t* data;
  size_t size;
  size_t at;
};

size_t Read(void* ptr, size_t size, size_t count, void* source) {
  auto* s = static_cast<MemorySource*>(source);
  if (size == 0) return 0;
  const size_t n = std::min(count, (s->size - s->at) / size);
  if (n != 0) std::memcpy(ptr, s->data + s->at, n * size);
  s->at += n * size;
  return n;
}

int Seek(void* source, int64_t offset, int whence) {
  auto* s = static_cast<MemorySource*>(source);
  int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<int64_t>(s->at) : static_cast<int64_t>(s->size);
  const int64_t to = base + offset;
  if (to < 0 || to > static_cast<int64_t>(s->size)) return -1;
  s->at = static_cast<size_t>(to);
  return 0;
}

int Close(void*) { return 0; }
long Tell(void* source) { return static_cast<long>(static_cast<MemorySource*>(source)->at); }

}  // namespace

// Sound files in the program folder are outside input: any bytes must decode or fail cleanly.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MemorySource source{data, size, 0};
  TOggStream stream;
  try {
    stream.Open(&source, TOggCallbacks{Read, Seek, Close, Tell});
  } catch (const std::runtime_error&) {
    return 0;
  }
  uint8_t pcm[4096];
  for (int i = 0; i < 64 && stream.Read(pcm, sizeof pcm) > 0; ++i) {
  }
  stream.Rewind();
  (void)stream.Read(pcm, sizeof pcm);
  return 0;
}
