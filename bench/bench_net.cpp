// Throughput of the receive path: unscramble plus frame cutting over a stream of mixed frames,
// against memcpy of the same bytes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <random>
#include <string>
#include <string_view>

#include "net/FrameCutter.h"
#include "net/ProtocolKeys.h"

namespace {

// About 1 MiB of frames with payloads from 2 to 400 bytes, a little garbage between some.
std::string MixedStream() {
  std::mt19937 rng(7);
  std::string stream;
  while (stream.size() < (1u << 20)) {
    if (rng() % 16 == 0) stream += "gg";
    std::string payload(2 + rng() % 399, '\0');
    for (char& c : payload) c = static_cast<char>(rng());
    stream += *TFrameCutter::BuildFrame(payload);
  }
  TFrameCutter::XorInPlace(stream.data(), stream.size(), protocol_keys::kStreamKey);
  return stream;
}

const std::string& Stream() {
  static const std::string stream = MixedStream();
  return stream;
}

// The stream arrives in reads of 8 KiB, as a socket delivers it.
void BM_FrameCutter(benchmark::State& state) {
  const std::string& stream = Stream();
  constexpr size_t kRead = 8192;
  std::string read(kRead, '\0');
  for (auto _ : state) {
    std::string buffer;
    std::deque<std::string> queue;
    for (size_t at = 0; at < stream.size(); at += kRead) {
      const size_t n = std::min(kRead, stream.size() - at);
      std::memcpy(read.data(), stream.data() + at, n);
      TFrameCutter::XorInPlace(read.data(), n, protocol_keys::kStreamKey);
      buffer.append(read, 0, n);
      TFrameCutter::Cut(buffer, queue);
      queue.clear();
    }
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(stream.size()));
}
BENCHMARK(BM_FrameCutter);

// The socket's read, which copies out of the system's buffer: libc's copy, called as recv would
// be rather than inlined.
void* (*volatile socketCopy)(void*, const void*, size_t) = std::memcpy;

// The receive path as the client runs it: each 8 KiB read lands straight on the end of the
// receive buffer and is unscrambled there, and the payloads are handed out as views.
void BM_FrameCutterInPlace(benchmark::State& state) {
  const std::string& stream = Stream();
  constexpr size_t kRead = 8192;
  std::string buffer;
  for (auto _ : state) {
    buffer.clear();
    size_t payloadBytes = 0;
    for (size_t at = 0; at < stream.size(); at += kRead) {
      TFrameCutter::ReadInto(buffer, kRead, protocol_keys::kStreamKey, [&](char* into, size_t room) {
        const size_t n = std::min(room, stream.size() - at);
        socketCopy(into, stream.data() + at, n);
        return static_cast<int>(n);
      });
      TFrameCutter::CutEach(buffer, [&](std::string_view payload) { payloadBytes += payload.size(); });
    }
    benchmark::DoNotOptimize(payloadBytes);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(stream.size()));
}
BENCHMARK(BM_FrameCutterInPlace);

void BM_Memcpy(benchmark::State& state) {
  const std::string& stream = Stream();
  std::string copy(stream.size(), '\0');
  for (auto _ : state) {
    std::memcpy(copy.data(), stream.data(), stream.size());
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(stream.size()));
}
BENCHMARK(BM_Memcpy);

}  // namespace
