/*
 * Checks on the whole form that StartUp starts the audio device and the login music, and that
 * AboutSound then starts the sound of the map area around the player. The sound files have to be
 * in the folder and the device in the platform before StartUp.
 */
#include <gtest/gtest.h>

#include "OggFixtures.h"
#include "platform/NullAudioDevice.h"
#include "shell/Ogg.h"
#include "shell/SoundHooks.h"
#include "support/ShellFixture.h"

namespace {

class Form1Sound : public testsupport::ShellFixture {
 protected:
  void TearDown() override {
    sound_hooks::LocalPlayer = nullptr;
    sound_hooks::MapAreaAt = nullptr;
    sound_hooks::MapSoundAreaAt = nullptr;
    ShellFixture::TearDown();
  }
};

TEST_F(Form1Sound, StartUpPlaysTheLoginMusicAndTheTickStartsAreaSounds) {
  folder.WriteFile("sound/wc0001.OGG", sound_fixtures::EncodeSineOgg(2, 44100, 44100));
  folder.WriteFile("sound/3.ogg", sound_fixtures::EncodeSineOgg(1, 22050, 22050));
  auto audio = std::make_unique<platform::NullAudioDevice>();
  audio->devices = 1;
  // Taken before the move: the pointer changes owner but the device stays where it is, so the
  // reference remains valid.
  platform::NullAudioDevice& device = *audio;
  platform->audio = std::move(audio);

  StartUp();
  ASSERT_TRUE(Ogg);
  EXPECT_TRUE(device.started);
  ASSERT_TRUE(Ogg->MapMusic);
  EXPECT_TRUE(Ogg->MapMusic->Playing());

  sound_hooks::LocalPlayer = [](sound_hooks::LocalPlayerPlace& place) {
    place = {100, 100, false};
    return true;
  };
  sound_hooks::MapAreaAt = [](int32_t, int32_t) { return 1; };
  sound_hooks::MapSoundAreaAt = [](int, sound_hooks::MapSoundArea& area) {
    area = {5, 5, 3, 2};
    return true;
  };
  form->AboutSound();
  EXPECT_TRUE(Ogg->Channels[1]->Playing());
  // Centre cell 5 times 20 pixels is 100, exactly where the player stands.
  EXPECT_EQ(Ogg->Channels[1]->SourceX, 100);
}

}  // namespace
