// Throughput of the receive path: unscramble plus frame cutting over a stream of mixed frames,
// against memcpy of the same bytes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <random>
#include <string>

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
