/*
 * Checks the software mixer by queuing known 16-bit samples in an AudioBuffer, starting it with
 * Play and comparing what device.Render returns. Output is interleaved stereo at 44100 Hz, so
 * out[2 * i] is the left sample of frame i and out[2 * i + 1] the right one. Render asks for
 * frames on the test's own thread, which makes the results exact; the last test instead runs Mix
 * on a second thread to check the waiting between sounds.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <numeric>
#include <thread>
#include <vector>

#include "platform/NullAudioDevice.h"

namespace {

using platform::AudioBuffer;
using platform::NullAudioDevice;
using platform::PcmFormat;

PcmFormat Format(uint16_t channels, uint32_t rate) {
  PcmFormat format;
  format.channels = channels;
  format.samplesPerSec = rate;
  return format;
}

std::vector<int16_t> Constant(size_t samples, int16_t value) {
  return std::vector<int16_t>(samples, value);
}

// The result is the number of bytes taken, which is less than offered when the buffer has too
// little room.
uint32_t WriteAll(AudioBuffer& buffer, const std::vector<int16_t>& pcm) {
  return buffer.Write(pcm.data(), static_cast<uint32_t>(pcm.size() * 2));
}

TEST(AudioBuffer, OutOfRangeVolumePanAndFrequencyKeepThePreviousValue) {
  NullAudioDevice device;
  auto buffer = device.CreateBuffer(Format(2, 22050), 4 * 22050);
  ASSERT_TRUE(buffer);
  EXPECT_EQ(buffer->Frequency(), 22050u);
  struct Case {
    int32_t volume, pan;
    uint32_t frequency;
    bool applied;
  };
  // The accepted rows include both ends of the ranges: volume -10000 to 0, pan -10000 to 10000,
  // frequency 100 to 200000. In the rejected rows each of the three values lies one step outside
  // its range.
  const Case cases[] = {{-10000, -10000, 100, true},    {0, 10000, 200000, true},
                        {-500, 2000, 11025, true},      {1, -10001, 99, false},
                        {-10001, 10001, 200001, false}, {-4000, -4000, 44100, true}};
  // What the buffer should hold now. Rejected rows leave these alone, so -500, 2000 and 11025 must
  // survive two of them in a row.
  int32_t volume = 0, pan = 0;
  uint32_t frequency = 22050;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.volume);
    EXPECT_EQ(buffer->SetVolume(c.volume), c.applied);
    EXPECT_EQ(buffer->SetPan(c.pan), c.applied);
    EXPECT_EQ(buffer->SetFrequency(c.frequency), c.applied);
    if (c.applied) volume = c.volume, pan = c.pan, frequency = c.frequency;
    EXPECT_EQ(buffer->Volume(), volume);
    EXPECT_EQ(buffer->Pan(), pan);
    EXPECT_EQ(buffer->Frequency(), frequency);
  }
  // Zero is accepted although it is below 100: it returns the buffer to its format's own rate,
  // here from 44100 to 22050.
  EXPECT_TRUE(buffer->SetFrequency(0));
  EXPECT_EQ(buffer->Frequency(), 22050u);
}

TEST(AudioBuffer, UnplayableFormatsGiveNoBuffer) {
  NullAudioDevice device;
  EXPECT_FALSE(device.CreateBuffer(Format(6, 44100), 1000));
  EXPECT_FALSE(device.CreateBuffer(Format(0, 44100), 1000));
  EXPECT_FALSE(device.CreateBuffer(Format(2, 0), 1000));
  PcmFormat eightBit = Format(1, 8000);
  eightBit.bitsPerSample = 8;
  EXPECT_FALSE(device.CreateBuffer(eightBit, 1000));
}

TEST(AudioMixer, VolumeAndPanAttenuateInHundredthsOfADecibel) {
  struct Case {
    uint16_t channels;
    int32_t volume, pan;
    int16_t left, right;
  };
  // The gain is 10^(value / 2000), so -600 turns 10000 into 5012 and -2000 turns it into 1000. A
  // positive pan lowers the left side only and a negative one the right. Volume and pan add up: in
  // the last row the left side gets -1000 - 1000 and the right side only -1000, which gives 1000
  // and 3162.
  const Case cases[] = {
      {2, 0, 0, 10000, 10000},  {2, 0, 2000, 1000, 10000},    {2, 0, -2000, 10000, 1000},
      {2, -600, 0, 5012, 5012}, {1, -2000, 0, 1000, 1000},    {1, 0, -10000, 10000, 0},
      {2, -10000, 0, 0, 0},     {1, -1000, 1000, 1000, 3162},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.channels << " " << c.volume << " " << c.pan);
    NullAudioDevice device;
    auto buffer = device.CreateBuffer(Format(c.channels, 44100), 4000);
    WriteAll(*buffer, Constant(64 * c.channels, 10000));
    buffer->SetVolume(c.volume);
    buffer->SetPan(c.pan);
    buffer->Play();
    const std::vector<int16_t> out = device.Render(8);
    EXPECT_EQ(out[0], c.left);
    EXPECT_EQ(out[1], c.right);
    // Samples 14 and 15 belong to frame 7, the last one rendered, so the gain must hold through
    // the whole block.
    EXPECT_EQ(out[14], c.left);
    EXPECT_EQ(out[15], c.right);
  }
}

TEST(AudioMixer, FrequencyResamplesBetweenFrames) {
  NullAudioDevice device;
  auto buffer = device.CreateBuffer(Format(1, 22050), 22050 * 2);
  std::vector<int16_t> ramp(100);
  std::iota(ramp.begin(), ramp.end(), 0);
  for (auto& v : ramp) v = static_cast<int16_t>(v * 100);
  WriteAll(*buffer, ramp);
  buffer->Play();
  const std::vector<int16_t> half = device.Render(6);
  // At 22050 Hz each output frame moves half a source frame, and the odd ones are interpolated:
  // midway between 0 and 100 is 50. Six output frames therefore use up three source frames of two
  // bytes.
  EXPECT_EQ(half, (std::vector<int16_t>{0, 0, 50, 50, 100, 100, 150, 150, 200, 200, 250, 250}));
  EXPECT_EQ(buffer->PlayedBytes(), 3u * 2);

  buffer->SetFrequency(88200);  // two source frames per output frame
  const std::vector<int16_t> fast = device.Render(2);
  // The read position carries over the change of rate: it stands at source frame 3 (value 300),
  // and the next output frame is two further on, at 500.
  EXPECT_EQ(fast[0], 300);
  EXPECT_EQ(fast[2], 500);
}

TEST(AudioMixer, TheEndMarkStopsTheBufferAndRunningDryIsAnUnderrun) {
  NullAudioDevice device;
  auto buffer = device.CreateBuffer(Format(2, 44100), 4 * 1000);
  WriteAll(*buffer, Constant(2 * 100, 500));
  buffer->Play();
  std::vector<int16_t> out = device.Render(150);
  EXPECT_EQ(out[2 * 99], 500);
  EXPECT_EQ(out[2 * 100], 0);
  // Without an end mark an empty buffer counts as starved, not finished: it gives silence and
  // stays in play, waiting for more data.
  EXPECT_TRUE(buffer->Playing());
  EXPECT_EQ(device.Underruns(), 1u);
  device.Render(50);
  EXPECT_EQ(device.Underruns(), 1u);  // one dry spell, one report

  // The buffer is still playing, so new data is heard without another Play. With the end marked,
  // running empty stops it and adds no underrun.
  WriteAll(*buffer, Constant(2 * 100, 700));
  buffer->MarkEnd();
  out = device.Render(150);
  EXPECT_EQ(out[0], 700);
  EXPECT_EQ(out[2 * 100], 0);
  EXPECT_FALSE(buffer->Playing());
  EXPECT_EQ(device.Underruns(), 1u);
  // Only the two writes of 100 frames count as played; the silence in between does not.
  EXPECT_EQ(buffer->PlayedBytes(), 4u * 200);
}

TEST(AudioMixer, StopKeepsQueuedDataAndTheRingWraps) {
  NullAudioDevice device;
  // Room for ten mono frames, small enough for the second round of writes to pass the end of the
  // ring.
  auto buffer = device.CreateBuffer(Format(1, 44100), 2 * 10);
  std::vector<int16_t> first(10);
  std::iota(first.begin(), first.end(), 1);
  EXPECT_EQ(WriteAll(*buffer, first), 20u);
  EXPECT_EQ(buffer->FreeBytes(), 0u);
  EXPECT_EQ(WriteAll(*buffer, first), 0u);
  buffer->Play();
  EXPECT_EQ(device.Render(6)[10], 6);
  buffer->Stop();
  // A stopped buffer gives silence and uses up nothing: four of the ten frames, eight bytes, are
  // still queued.
  EXPECT_EQ(device.Render(3)[0], 0);
  EXPECT_EQ(buffer->QueuedBytes(), 8u);
  EXPECT_EQ(WriteAll(*buffer, {11, 12, 13, 14, 15, 16, 17}), 12u);  // room for six frames
  buffer->Play();
  const std::vector<int16_t> out = device.Render(10);
  // The four frames left over (7 to 10) come first, then 11 to 16 from the wrapped part. The value
  // 17 found no room and was not taken.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(out[2 * i], 7 + i);
  buffer->Reset();
  EXPECT_EQ(buffer->PlayedBytes(), 0u);
  EXPECT_EQ(buffer->QueuedBytes(), 0u);
}

TEST(AudioMixer, SumsClipAtTheSampleRange) {
  NullAudioDevice device;
  auto a = device.CreateBuffer(Format(1, 44100), 200);
  auto b = device.CreateBuffer(Format(1, 44100), 200);
  WriteAll(*a, Constant(10, 30000));
  WriteAll(*b, Constant(10, 30000));
  a->Play();
  b->Play();
  // The sum is 60000, which must be held at the 16-bit maximum and not wrap round to a negative
  // value.
  EXPECT_EQ(device.Render(1)[0], 32767);
  a->Stop();
  EXPECT_EQ(device.Render(1)[0], 30000);
}

// The audio thread's loop waits while nothing plays: no period of silence is mixed between two
// sounds, and each sound is mixed whole from its first frame once it starts.
TEST(AudioMixer, ASilentMixerWaitsForTheNextSoundAndMixesItWhole) {
  NullAudioDevice device;
  platform::AudioMixer& mixer = device.Mixer();
  auto buffer = device.CreateBuffer(Format(1, 44100), 2 * 300);
  constexpr int kPeriod = 64;
  std::atomic<bool> stop{false};
  std::atomic<int> periods{0};
  std::vector<int16_t> out;
  // Only this thread touches `out` until it is joined, so the vector needs no lock. WaitForSound
  // returns for a playing buffer or for Release, and the stop flag is looked at in between, so
  // that the final wake-up mixes nothing.
  std::thread audio([&] {
    std::vector<int16_t> period(2 * kPeriod);
    for (;;) {
      mixer.WaitForSound();
      if (stop.load()) break;
      mixer.Mix(period.data(), kPeriod);
      out.insert(out.end(), period.begin(), period.end());
      periods.fetch_add(1);
    }
  });
  std::vector<int16_t> sound(200);
  std::iota(sound.begin(), sound.end(), 1);
  for (int round = 0; round < 2; ++round) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // a silent spell
    // 200 frames need four periods of 64, so the count is 0 in the first round and 4 in the
    // second. Any period mixed during the silent spell would raise it. The sleep also lets the
    // thread count its last period, as the buffer stops inside Mix, before fetch_add.
    EXPECT_EQ(periods.load(), 4 * round);
    buffer->Reset();
    WriteAll(*buffer, sound);
    buffer->MarkEnd();
    buffer->Play();
    // A limit on the wait, so that a sound that never ends fails the test instead of hanging it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (buffer->Playing() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    EXPECT_FALSE(buffer->Playing());
  }
  // The flag must be set before Release: a thread woken first could still read false and go on to
  // mix a period.
  stop.store(true);
  mixer.Release();
  audio.join();
  ASSERT_EQ(out.size(), 2u * 4 * 2 * kPeriod);  // 200 frames take four periods, twice
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 4 * kPeriod; ++i) {
      // The sound ends 8 frames into its fourth period (3 * 64 = 192), and the other 56 frames
      // must be silence.
      const int16_t want = i < 200 ? sound[i] : 0;
      const size_t at = 2 * (static_cast<size_t>(round) * 4 * kPeriod + i);
      ASSERT_EQ(out[at], want) << round << " " << i;
      ASSERT_EQ(out[at + 1], want) << round << " " << i;
    }
  }
}

}  // namespace
