/*
 * Drives RunAmbientSoundStep against a fake clock, a faked map and a null audio device, then
 * checks which TOgg channels sound and how they pan. The fixture's constructor fills the
 * process-wide sound_hooks with lambdas that read player_ and areas_ at call time, so a test
 * changes the world by assigning those members before its next Tick. Tick moves the clock first
 * and then runs one step. Hooks, clock and LastAmbientStep outlive a test, so the destructor
 * resets them.
 */
#include <gtest/gtest.h>

#include "OggFixtures.h"
#include "platform/Clock.h"
#include "platform/NullAudioDevice.h"
#include "shell/AmbientSound.h"
#include "shell/Ogg.h"
#include "shell/SoundHooks.h"

namespace {

using sound_hooks::LocalPlayerPlace;
using sound_hooks::MapSoundArea;

// The clock counts in days, and a day has 86,400,000 milliseconds.
constexpr double kMillisecond = 1.0 / 86400000.0;

// A map with sound areas as 1-based records, the local player and the options window, all faked.
class AmbientSound : public testing::Test {
 protected:
  AmbientSound() {
    folder_.Write("sound/7.ogg", sound_fixtures::EncodeSineOgg(1, 22050, 44100));
    // Set before TOgg is built, because a manager built on a device count of zero creates no
    // channels.
    device_.devices = 1;
    ogg_ = std::make_unique<TOgg>(&device_, folder_.Path());
    clock_.SetNow(45000.5);
    platform::InstallClock(&clock_);
    LastAmbientStep = 0;
    sound_hooks::ApplySoundOptions = [this] { ++optionsApplied_; };
    sound_hooks::LocalPlayer = [this](LocalPlayerPlace& place) {
      place = player_;
      return true;
    };
    sound_hooks::MapAreaAt = [this](int32_t cellX, int32_t cellY) {
      for (size_t i = 0; i < areas_.size(); ++i) {
        const MapSoundArea& a = areas_[i];
        if (std::abs(cellX - a.centerCellX) <= a.halfSizeCells &&
            std::abs(cellY - a.centerCellY) <= a.halfSizeCells) {
          // Records count from 1, which leaves 0 to mean that no area holds the cell.
          return static_cast<int>(i + 1);
        }
      }
      return 0;
    };
    sound_hooks::MapSoundAreaAt = [this](int index, MapSoundArea& area) {
      if (index < 1 || index > static_cast<int>(areas_.size())) return false;
      area = areas_[index - 1];
      return true;
    };
  }
  ~AmbientSound() override {
    sound_hooks::ApplySoundOptions = nullptr;
    sound_hooks::LocalPlayer = nullptr;
    sound_hooks::MapAreaAt = nullptr;
    sound_hooks::MapSoundAreaAt = nullptr;
    platform::InstallClock(nullptr);
    LastAmbientStep = 0;
  }

  void Tick(int ms = 16) {
    clock_.SetNow(clock_.Now() + ms * kMillisecond);
    RunAmbientSoundStep(ogg_.get(), folder_.Path());
  }
  int Playing() const {
    int playing = 0;
    for (const auto& channel : ogg_->Channels) playing += channel->Playing() ? 1 : 0;
    return playing;
  }

  sound_fixtures::TempFolder folder_;
  platform::NullAudioDevice device_;
  std::unique_ptr<TOgg> ogg_;
  platform::FakeClock clock_;
  LocalPlayerPlace player_{410, 200, false};
  std::vector<MapSoundArea> areas_{{20, 10, 7, 3}};
  int optionsApplied_ = 0;
};

TEST_F(AmbientSound, StandingInsideAnAreaStartsItsSoundOnce) {
  Tick();
  ASSERT_EQ(Playing(), 1);
  const TOggAudio& channel = *ogg_->Channels[1];
  // Cells are 20 pixels wide: centre cell 20 gives 400, and a half size of 3 cells gives the range
  // of 60. The listener at 410 is 10 pixels to the right, so the pan is -10 * 10 and the volume -3
  // * 10.
  EXPECT_EQ(channel.SourceX, 400);
  EXPECT_EQ(channel.SourceY, 200);
  EXPECT_EQ(channel.Range, 60);
  EXPECT_EQ(channel.Pan(), -100);
  EXPECT_EQ(channel.Volume(), -30);
  EXPECT_NE(channel.FileName().find("7.ogg"), std::string::npos);
  for (int i = 0; i < 100; ++i) Tick();
  EXPECT_EQ(Playing(), 1);
  EXPECT_EQ(optionsApplied_, 101);
}

TEST_F(AmbientSound, StepsComeTwiceASecondOnTheClock) {
  Tick();
  player_.x = 380;  // the listener moves only on the next step
  Tick(499);
  EXPECT_EQ(ogg_->Channels[1]->Pan(), -100);
  Tick(1);
  EXPECT_EQ(ogg_->Channels[1]->Pan(), 200);
  // The clock set back: no step until it has caught up.
  player_.x = 400;
  // An hour back, so the 600 ms that follow still leave the clock far behind the last step.
  clock_.SetNow(clock_.Now() - 3600.0 / 86400.0);
  Tick(600);
  EXPECT_EQ(ogg_->Channels[1]->Pan(), 200);
}

TEST_F(AmbientSound, InAFightOnlyTheOptionsApply) {
  player_.inFight = true;
  Tick();
  Tick(1000);
  EXPECT_EQ(Playing(), 0);
  EXPECT_EQ(optionsApplied_, 2);
  EXPECT_EQ(LastAmbientStep, 0);
  player_.inFight = false;
  // The fight left LastAmbientStep at 0, so 16 ms are enough to bring the next step.
  Tick();
  EXPECT_EQ(Playing(), 1);
}

TEST_F(AmbientSound, OutsideEveryAreaOnlyTheListenerMoves) {
  Tick();
  ASSERT_EQ(Playing(), 1);
  areas_.clear();
  player_.x = 430;
  Tick(500);
  // The sound at 400 is now 30 pixels to the left, still within its range of 60.
  EXPECT_EQ(ogg_->Channels[1]->Pan(), -300);
  EXPECT_EQ(Playing(), 1);
}

TEST_F(AmbientSound, AMissingSoundFilePlaysNothing) {
  areas_[0].soundNumber = 8;
  Tick();
  EXPECT_EQ(Playing(), 0);
}

}  // namespace
