// Decoding and mixing cost against real time: both must stay far below one second of CPU per second
// of sound, with 17 streams at once.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "../tests/sound/OggFixtures.h"
#include "platform/NullAudioDevice.h"
#include "shell/OggFileStream.h"

namespace {

constexpr int kRate = 44100;
constexpr int kFrames = 1024;

// Seconds of stereo 44100 Hz music decoded per second of CPU.
void BM_DecodeOgg(benchmark::State& state) {
  sound_fixtures::TempFolder folder;
  const std::string file = folder.Write("music.ogg", sound_fixtures::EncodeSineOgg(2, kRate, 5 * kRate));
  TOggFileStream stream(file);
  std::vector<char> pcm(4 * kRate);
  int64_t bytes = 0;
  for (auto _ : state) {
    int64_t got = stream.Read(pcm.data(), static_cast<int64_t>(pcm.size()));
    if (got == 0) {
      stream.Rewind();
      got = stream.Read(pcm.data(), static_cast<int64_t>(pcm.size()));
    }
    bytes += got;
    benchmark::DoNotOptimize(pcm.data());
  }
  state.counters["audio_s_per_cpu_s"] =
      benchmark::Counter(static_cast<double>(bytes) / (4.0 * kRate), benchmark::Counter::kIsRate);
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_DecodeOgg)->Unit(benchmark::kMillisecond);

// Sixteen playing buffers (half at another rate, so half take the interpolating path) mixed into
// 1024 output frames; the counter is seconds of output mixed per second of CPU.
void BM_Mix16Channels(benchmark::State& state) {
  platform::NullAudioDevice device;
  std::vector<std::unique_ptr<platform::AudioBuffer>> buffers;
  std::vector<int16_t> pcm(2 * kRate);
  for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<int16_t>((i * 37) % 20000 - 10000);
  for (int i = 0; i < 16; ++i) {
    platform::PcmFormat format;
    format.channels = i % 4 == 0 ? 1 : 2;
    format.samplesPerSec = i % 2 == 0 ? kRate : 22050;
    buffers.push_back(device.CreateBuffer(format, format.AvgBytesPerSec()));
    buffers.back()->SetVolume(-300 * i);
    buffers.back()->SetPan(-2000 + 250 * i);
    buffers.back()->Play();
  }
  std::vector<int16_t> out(2 * kFrames);
  int64_t frames = 0;
  for (auto _ : state) {
    for (auto& buffer : buffers) {
      if (buffer->FreeBytes() > buffer->SizeBytes() / 2) buffer->Write(pcm.data(), buffer->FreeBytes());
    }
    device.Mixer().Mix(out.data(), kFrames);
    benchmark::DoNotOptimize(out.data());
    frames += kFrames;
  }
  state.counters["output_s_per_cpu_s"] =
      benchmark::Counter(static_cast<double>(frames) / kRate, benchmark::Counter::kIsRate);
  state.SetBytesProcessed(frames * 4 * 16);
}
BENCHMARK(BM_Mix16Channels);

// The physical floor for the mix: copying the same input bytes once.
void BM_CopySixteenInputs(benchmark::State& state) {
  std::vector<int16_t> in(16 * 2 * kFrames, 1);
  std::vector<int16_t> out(in.size());
  for (auto _ : state) {
    std::memcpy(out.data(), in.data(), in.size() * sizeof(int16_t));
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 16 * 4 * kFrames);
}
BENCHMARK(BM_CopySixteenInputs);

}  // namespace
