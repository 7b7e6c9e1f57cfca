// Random streams through unscramble and cut, fed in pieces whose sizes come from the input itself.
// ctest runs: 10000
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <string>

#include "net/FrameCutter.h"
#include "net/ProtocolKeys.h"

// Passes the input piece by piece through unscrambling into one buffer that keeps unfinished
// frames between cuts, and aborts if a cut breaks the pass limit, lengthens the buffer or yields
// an oversized payload.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string buffer;
  std::deque<std::string> queue;
  size_t at = 0;
  while (at < size) {
    // Read before unscrambling; 0 gives 1 and 63 gives 64, so the loop always advances.
    const size_t piece = 1 + data[at] % 64;
    std::string bytes(reinterpret_cast<const char*>(data) + at, piece < size - at ? piece : size - at);
    at += bytes.size();
    TFrameCutter::XorInPlace(bytes.data(), bytes.size(), protocol_keys::kStreamKey);
    buffer += bytes;
    const size_t before = buffer.size();
    const size_t passes = TFrameCutter::Cut(buffer, queue);
    if (passes > TFrameCutter::kMaxPasses || buffer.size() > before) std::abort();
    for (const auto& payload : queue) {
      if (payload.size() > TFrameCutter::kMaxPayload) std::abort();
    }
    queue.clear();
  }
  return 0;
}
