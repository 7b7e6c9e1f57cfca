#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "OggFixtures.h"
#include "platform/AudioDevice.h"
#include "shell/Ogg.h"

namespace {

// Real time on SDL's audio thread: the main thread decodes in the pump every 16 ms while the audio
// thread mixes, so the mixer must never run dry.
TEST(SdlAudio, LoginMusicPlaysTenSecondsWithoutAnUnderrun) {
  // Whether a loaded machine lets the pump keep up is a soak run's question, not the suite's.
  if (!std::getenv("KV9_REAL_TIME_TESTS")) GTEST_SKIP() << "a real-time soak: set KV9_REAL_TIME_TESTS=1";
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  sound_fixtures::TempFolder folder;
  folder.Write("Sound/WC0001.ogg", sound_fixtures::EncodeSineOgg(2, 44100, 3 * 44100));
  auto device = platform::CreateSdlAudioDevice();
  ASSERT_GE(device->DeviceCount(), 1);
  TOgg ogg(device.get(), folder.Path());
  ogg.PlayMusic(folder.Path() + "Sound\\WC0001.ogg");
  ASSERT_TRUE(ogg.MapMusic->Playing());

  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  int64_t lastPosition = 0;
  int moves = 0;
  while (Clock::now() - start < std::chrono::seconds(10)) {
    ogg.Pump();
    const int64_t position = ogg.MapMusic->Position();
    if (position != lastPosition) ++moves;
    lastPosition = position;
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
  }
  EXPECT_TRUE(ogg.MapMusic->Playing());
  EXPECT_GT(moves, 100);  // the output really consumed the music
  EXPECT_EQ(device->Underruns(), 0u);
}

}  // namespace
