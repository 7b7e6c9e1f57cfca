// ctest runs: 5000
#include <ogg/ogg.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "shell/OggStream.h"
#include "sound/OggFixtures.h"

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
  int64_t base = whence == SEEK_SET   ? 0
                 : whence == SEEK_CUR ? static_cast<int64_t>(s->at)
                                      : static_cast<int64_t>(s->size);
  const int64_t to = base + offset;
  if (to < 0 || to > static_cast<int64_t>(s->size)) return -1;
  s->at = static_cast<size_t>(to);
  return 0;
}

int Close(void*) {
  return 0;
}
long Tell(void* source) {
  return static_cast<long>(static_cast<MemorySource*>(source)->at);
}

// The end of the page that holds the setup header (its packet starts with 5 and "vorbis").
size_t SetupPageEnd(const std::vector<uint8_t>& b) {
  for (size_t at = 0; at + 27 <= b.size();) {
    if (std::memcmp(&b[at], "OggS", 4) != 0) return 0;
    const size_t headerLength = 27 + size_t(b[at + 26]);
    if (at + headerLength > b.size()) return 0;
    size_t bodyLength = 0;
    for (size_t i = 27; i < headerLength; ++i) bodyLength += b[at + i];
    const size_t end = at + headerLength + bodyLength;
    if (end > b.size()) return 0;
    static const uint8_t kSetup[] = {5, 'v', 'o', 'r', 'b', 'i', 's'};
    if (std::search(b.begin() + long(at), b.begin() + long(end), std::begin(kSetup), std::end(kSetup)) !=
        b.begin() + long(end))
      return end;
    at = end;
  }
  return 0;
}

// Every whole page but the setup header's gets its true checksum, so a mutated page reaches the
// decoder instead of being skipped as damaged by the page reader. The setup header keeps its
// checksum: libvorbis 1.3.7 ends the program with a division by zero on some damaged code books
// that pass it (docs/fuzzing.md), which the client cannot tell before decoding.
void FixChecksums(std::vector<uint8_t>& b) {
  static const uint8_t kSetup[] = {5, 'v', 'o', 'r', 'b', 'i', 's'};
  for (size_t at = 0; at + 27 <= b.size();) {
    if (std::memcmp(&b[at], "OggS", 4) != 0) {
      ++at;
      continue;
    }
    const size_t headerLength = 27 + size_t(b[at + 26]);
    if (at + headerLength > b.size()) break;
    size_t bodyLength = 0;
    for (size_t i = 27; i < headerLength; ++i) bodyLength += b[at + i];
    const size_t end = at + headerLength + bodyLength;
    if (end > b.size()) break;
    const bool setup = std::search(b.begin() + long(at), b.begin() + long(end), std::begin(kSetup),
                                   std::end(kSetup)) != b.begin() + long(end);
    ogg_page page{&b[at], long(headerLength), &b[at + headerLength], long(bodyLength)};
    if (!setup) ogg_page_checksum_set(&page);
    at = end;
  }
}

void Check(const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes(data, data + size);
  FixChecksums(bytes);
  MemorySource source{bytes.data(), bytes.size(), 0};
  TOggStream stream;
  try {
    stream.Open(&source, TOggCallbacks{Read, Seek, Close, Tell});
  } catch (const std::runtime_error&) {
    return;
  }
  uint8_t pcm[4096];
  for (int i = 0; i < 64 && stream.Read(pcm, sizeof pcm) > 0; ++i) {
  }
  stream.Rewind();
  (void)stream.Read(pcm, sizeof pcm);
}

}  // namespace

// libvorbisfile 1.3.7 loses a few bytes on some damaged streams that ov_open refuses (the caller
// cannot free them); only those leaks are not reported.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libvorbisfile.so\n";
}

// Sound files in the program folder are outside input: any bytes must decode or fail cleanly. Each
// input is tried as it is and as byte edits of the audio pages of a short valid sound (cut when the
// first byte is odd), both with the pages' checksums made right.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<uint8_t> valid = [] {
    const std::string bytes = sound_fixtures::EncodeSineOgg(1, 8000, 1600);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
  }();
  Check(data, size);
  if (size == 0) return 0;
  // (position high, position low, value) triples reach every audio page of the sound.
  static const size_t audio = SetupPageEnd(valid);
  std::vector<uint8_t> edited = valid;
  for (size_t i = 1; i + 2 < size; i += 3)
    edited[audio + (data[i] << 8 | data[i + 1]) % (edited.size() - audio)] = data[i + 2];
  if (data[0] & 1) edited.resize(edited.size() * (data[0] >> 1) / 128);
  Check(edited.data(), edited.size());
  return 0;
}
