/*
 * Tests TOgg, which plays effects on channels 1 to 15 and music on two streams, MapMusic and
 * FightMusic. Each test gets its own folder, null device and manager. Sound time passes only when
 * the device renders, and Pump refills the buffers afterwards, so PlayFor alternates the two.
 * Volumes and pans are in hundredths of a decibel. Memo1 and the scene hook are global: tests that
 * count memo lines clear it first, and the destructor resets the hook.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "OggFixtures.h"
#include "platform/NullAudioDevice.h"
#include "runtime/MemoLines.h"
#include "shell/Ogg.h"
#include "shell/SoundHooks.h"

namespace {

using sound_fixtures::EncodeSineOgg;
using sound_fixtures::TempFolder;

class SoundManager : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Encoded once for the whole suite, as each test only copies the bytes to its folder. The
    // effect lasts half a second (11025 / 22050), the music 1.5 seconds and the other music half a
    // second.
    effectOgg_ = new std::string(EncodeSineOgg(1, 22050, 11025));
    musicOgg_ = new std::string(EncodeSineOgg(2, 44100, 66150));
    otherMusicOgg_ = new std::string(EncodeSineOgg(2, 44100, 22050, 660));
  }
  static void TearDownTestSuite() {
    delete effectOgg_;
    delete musicOgg_;
    delete otherMusicOgg_;
  }

  SoundManager() {
    folder_.Write("Sound/WA0018.ogg", *effectOgg_);
    folder_.Write("Sound/7.ogg", *effectOgg_);
    folder_.Write("Sound/WC0001.ogg", *musicOgg_);
    folder_.Write("Sound/battle.ogg", *otherMusicOgg_);
    // The count must be set before TOgg is built: with no device it creates neither channels nor
    // music streams.
    device_.devices = 1;
    ogg_ = std::make_unique<TOgg>(&device_, folder_.Path());
  }
  ~SoundManager() override { sound_hooks::CurrentSceneHasSettings = nullptr; }

  std::string Name(const std::string& relative) const { return folder_.Path() + relative; }
  // Spelled unlike the file on disk, with another case and a backslash, so that playing it also
  // tests the tolerant look-up.
  std::string Effect() const { return Name("sound\\WA0018.ogg"); }
  std::string Music() const { return Name("Sound\\WC0001.ogg"); }
  std::string Battle() const { return Name("Sound\\battle.ogg"); }
  TOggAudio& Channel(int i) { return *ogg_->Channels[i]; }
  int PlayingChannels() const {
    int playing = 0;
    for (const auto& channel : ogg_->Channels) playing += channel->Playing() ? 1 : 0;
    return playing;
  }

  // Plays `ms` of sound with a pump every 16 ms, as the ticks would.
  void PlayFor(int ms) {
    for (int t = 0; t < ms; t += 16) {
      // Whole frames only: 705 per step, a little under 16 ms. PlayFor(96) makes six steps, 4230
      // frames.
      device_.Render(44100 * 16 / 1000);
      ogg_->Pump();
    }
  }

  static std::string* effectOgg_;
  static std::string* musicOgg_;
  static std::string* otherMusicOgg_;
  TempFolder folder_;
  platform::NullAudioDevice device_;
  // Declared after the folder and the device, so it is destroyed before them and its device
  // pointer stays valid to the end.
  std::unique_ptr<TOgg> ogg_;
};

std::string* SoundManager::effectOgg_ = nullptr;
std::string* SoundManager::musicOgg_ = nullptr;
std::string* SoundManager::otherMusicOgg_ = nullptr;

TEST_F(SoundManager, WithoutADeviceEveryOperationDoesNothingButVolumesStillAnswer) {
  platform::NullAudioDevice none;
  // Two ways to have no sound: a device object that reports no devices, and no device object at
  // all. Both must behave alike.
  for (platform::AudioDevice* device :
       {static_cast<platform::AudioDevice*>(&none), static_cast<platform::AudioDevice*>(nullptr)}) {
    TOgg ogg(device, folder_.Path());
    EXPECT_FALSE(none.started);
    EXPECT_FALSE(ogg.MapMusic || ogg.FightMusic || ogg.Channels[0] || ogg.Channels[15]);
    EXPECT_EQ(ogg.MusicOn, 0);
    ogg.PlayEffect(Effect());
    ogg.PlayEffectAt(Effect(), 0, 0, 0, 0, 10);
    ogg.UpdateListener(5, 5);
    ogg.PlayMusic(Music());
    ogg.PlayBattleMusic(Battle());
    ogg.ResumeMusic(1);
    ogg.StopMusic();
    ogg.Pump();
    EXPECT_EQ(ogg.FindFreeChannel(), 0);
    ogg.SetMusicVolume(5);
    ogg.SetEffectVolume(0);
    // The levels are kept in the manager itself, so a setting made without a device can still be
    // read back.
    EXPECT_EQ(ogg.GetMusicVolume(), 5);
    EXPECT_EQ(ogg.GetEffectVolume(), 0);
  }
}

TEST_F(SoundManager, ADeviceThatFailsToStartLeavesTheManagerWithoutSoundAndOneMemoLine) {
  platform::NullAudioDevice failing;
  // The device is there but its start fails, unlike the test above, where there is nothing to
  // start.
  failing.devices = 1;
  failing.startError = "no output";
  Memo1.Clear();
  TOgg ogg(&failing, folder_.Path());
  EXPECT_FALSE(ogg.MapMusic || ogg.FightMusic || ogg.Channels[0]);
  EXPECT_EQ(ogg.MusicOn, 0);
  ogg.PlayMusic(Music());
  ogg.PlayEffect(Effect());
  ogg.Pump();
  // The failure is told once. The files played afterwards exist, so they add no line of their own.
  EXPECT_EQ(Memo1.Count(), 1u);
  EXPECT_TRUE(Memo1.Contains("no output"));
}

TEST_F(SoundManager, FifteenEffectsAtOnceTheSixteenthIsDroppedAndChannelZeroNeverPlays) {
  EXPECT_TRUE(device_.started);
  EXPECT_EQ(ogg_->MusicOn, 1);
  EXPECT_EQ(ogg_->EffectsOn, 1);
  for (int i = 0; i < 15; ++i) ogg_->PlayEffect(Effect());
  EXPECT_EQ(PlayingChannels(), 15);
  // FindFreeChannel answers 0 for "none free", so channel 0 cannot be handed out as a real
  // channel.
  EXPECT_FALSE(Channel(0).Playing());
  EXPECT_EQ(Channel(0).FileName(), "");
  PlayFor(96);
  std::vector<int64_t> positions;
  // Noted so that the two dropped effects can be shown to have restarted or replaced none of the
  // fifteen.
  for (int i = 1; i < 16; ++i) positions.push_back(Channel(i).Position());

  ogg_->PlayEffect(Name("SOUND\\wa0018.OGG"));
  ogg_->PlayEffectAt(Name("sound\\7.ogg"), 0, 0, 0, 0, 10);
  EXPECT_EQ(ogg_->FindFreeChannel(), 0);
  EXPECT_FALSE(Channel(0).Playing());
  for (int i = 1; i < 16; ++i) {
    EXPECT_TRUE(Channel(i).Playing());
    EXPECT_EQ(Channel(i).Position(), positions[i - 1]);
  }

  // Half a second of data: all end together and free their channels.
  PlayFor(600);
  EXPECT_EQ(PlayingChannels(), 0);
  EXPECT_EQ(ogg_->FindFreeChannel(), 1);
  // An effect that reaches its end is finished, not starved, so fifteen of them ending count no
  // underrun.
  EXPECT_EQ(device_.Underruns(), 0u);
}

TEST_F(SoundManager, PanAndFrequencyOutsideTheirRangesLeaveTheChannelAsItWas) {
  struct Case {
    int8_t pan;
    uint16_t frequency;
    int32_t expectedPan;
    uint32_t expectedFrequency;
  };
  // Rows build on each other, as all use channel 1. A pan of -40 to 40 is taken times 100, and a
  // frequency is taken from 4410 to 44100. Row three has both outside and keeps 2000 and 4410 from
  // the row before. A frequency of 0 also changes nothing: the first row keeps the file's own
  // 22050, the last the 44100 set before it.
  const Case cases[] = {
      {20, 0, 2000, 22050},      {41, 4410, 2000, 4410},   {-41, 4409, 2000, 4410},
      {-40, 44101, -4000, 4410}, {40, 44100, 4000, 44100}, {0, 0, 0, 44100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.pan} << " " << c.frequency);
    ogg_->PlayEffect(Effect(), false, c.pan, c.frequency);
    ASSERT_TRUE(Channel(1).Playing());
    EXPECT_EQ(Channel(1).Pan(), c.expectedPan);
    EXPECT_EQ(Channel(1).Frequency(), c.expectedFrequency);
    // Frees the channel, so that the next row gets channel 1 again with its old settings.
    Channel(1).Stop();
  }
}

TEST_F(SoundManager, VolumeLevelsMapToHundredthsOfADecibel) {
  struct Case {
    uint8_t level;
    int32_t stored;
    uint8_t readBack;
  };
  // Levels 1 to 10 become (level - 10) * 200, so 5 is -1000. Level 0 is the device's floor of
  // -10000, not -2000. Levels above 10 are ignored: 11 keeps the -1000 of the row before it, and
  // 255 keeps the 0.
  const Case cases[] = {{0, -10000, 0}, {5, -1000, 5}, {11, -1000, 5},
                        {1, -1800, 1},  {10, 0, 10},   {255, 0, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int{c.level});
    ogg_->SetMusicVolume(c.level);
    ogg_->SetEffectVolume(c.level);
    EXPECT_EQ(ogg_->MusicVolume, c.stored);
    EXPECT_EQ(ogg_->EffectVolume, c.stored);
    EXPECT_EQ(ogg_->GetMusicVolume(), c.readBack);
    EXPECT_EQ(ogg_->GetEffectVolume(), c.readBack);
  }

  // A new level reaches what is playing at once.
  ogg_->PlayEffect(Effect());
  ogg_->PlayMusic(Music());
  ogg_->SetEffectVolume(3);
  ogg_->SetMusicVolume(4);
  EXPECT_EQ(Channel(1).Volume(), -1400);
  EXPECT_EQ(ogg_->MapMusic->Volume(), -1200);
  // The first effect still sounds, so this one takes channel 2 and must start at the level set
  // meanwhile.
  ogg_->PlayEffect(Effect());
  EXPECT_EQ(Channel(2).Volume(), -1400);
}

TEST_F(SoundManager, PositionalEffectsStartWithinRangeOnlyOncePerSourcePoint) {
  ogg_->SetEffectVolume(9);  // -200
  // (30, 40) away: 50 pixels, exactly the range.
  ogg_->PlayEffectAt(Effect(), 0, 0, 30, 40, 49);
  EXPECT_EQ(PlayingChannels(), 0);
  ogg_->PlayEffectAt(Effect(), 0, 0, 30, 40, 50);
  ASSERT_TRUE(Channel(1).Playing());
  // The pan is 10 for each pixel sideways, 30 * 10. The volume drops by 3 for each pixel of
  // distance, 50 * 3 = 150, below the effect setting of -200.
  EXPECT_EQ(Channel(1).Pan(), 300);
  EXPECT_EQ(Channel(1).Volume(), -200 - 150);
  EXPECT_EQ(Channel(1).SourceX, 30);
  EXPECT_EQ(Channel(1).SourceY, 40);
  EXPECT_EQ(Channel(1).Range, 50);
  EXPECT_EQ(ogg_->FindChannelAt(30, 40), 1);

  // The same point sounding: nothing, even with another file.
  ogg_->PlayEffectAt(Name("sound\\7.ogg"), 0, 0, 30, 40, 50);
  EXPECT_EQ(PlayingChannels(), 1);
  // A missing file: nothing.
  ogg_->PlayEffectAt(Name("sound\\8.ogg"), 0, 0, 60, 40, 500);
  EXPECT_EQ(PlayingChannels(), 1);

  // More than 1000 pixels to the side: the pan is beyond the device range and takes its limit.
  ogg_->PlayEffectAt(Effect(), 0, 0, -1001, 0, 2000);
  ASSERT_TRUE(Channel(2).Playing());
  // 1001 * 10 would be 10010 to the left. The device refuses such a value and would keep its old
  // pan, so it has to be limited before it is set.
  EXPECT_EQ(Channel(2).Pan(), -10000);
  EXPECT_EQ(Channel(2).Volume(), -200 - 3003);
}

// A quiet effect setting must stay quiet while the listener moves, and a level past the device's
// floor is the floor, not the channel's previous (louder) level.
TEST_F(SoundManager, PositionalLevelsFollowTheEffectVolumeAndStopAtTheDeviceLimits) {
  struct Case {
    const char* what;
    uint8_t level;
    int32_t sourceX, range, listenerX;
    int32_t startVolume, startPan, movedVolume, movedPan;
  };
  // In the first row 3500 pixels cost 10500 on top of -1000, which is past the floor of -10000,
  // and so is the 4700 after the move. In the second the distance goes from 50 to 30 pixels, so
  // the cut shrinks from 150 to 90 while the base of -1800 stays. At level 0 the result is the
  // floor at either distance.
  const Case cases[] = {
      {"beyond the floor", 5, 3500, 5000, -1200, -10000, 10000, -10000, 10000},
      {"low effect volume", 1, 50, 100, 20, -1800 - 150, 500, -1800 - 90, 300},
      {"full effect volume", 10, 50, 100, 20, -150, 500, -90, 300},
      {"silent setting", 0, 50, 100, 20, -10000, 500, -10000, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ogg_->SetEffectVolume(c.level);
    ogg_->PlayEffectAt(Effect(), 0, 0, c.sourceX, 0, c.range);
    ASSERT_TRUE(Channel(1).Playing());
    EXPECT_EQ(Channel(1).Volume(), c.startVolume);
    EXPECT_EQ(Channel(1).Pan(), c.startPan);
    ogg_->UpdateListener(c.listenerX, 0);
    EXPECT_EQ(Channel(1).Volume(), c.movedVolume);
    EXPECT_EQ(Channel(1).Pan(), c.movedPan);
    // The later rows share one source point, and an effect is not started where one still sounds.
    Channel(1).Stop();
  }
}

TEST_F(SoundManager, TheListenerUpdatesTheFirstChannelInRangeAndReleasesTheOnesOutOfRange) {
  ogg_->PlayEffectAt(Effect(), 0, 0, 100, 0, 100);  // channel 1
  ogg_->PlayEffectAt(Effect(), 0, 0, 0, 50, 100);   // channel 2
  ogg_->PlayEffectAt(Effect(), 0, 0, -20, 0, 100);  // channel 3
  // Set by hand, so that a release shows: letting a channel go clears Looped, and the sound then
  // ends with its data.
  for (int i = 1; i <= 3; ++i) Channel(i).Looped = true;

  // Channel 1 at exactly its range counts as out of range; channel 2 is the first in range.
  ogg_->UpdateListener(0, 0);
  // The two limits differ: an effect may start at exactly its range, as channel 1 did at 100
  // pixels, but the listener's update takes the same distance as outside.
  EXPECT_FALSE(Channel(1).Looped);
  EXPECT_EQ(Channel(1).Pan(), 1000);
  EXPECT_EQ(Channel(2).Pan(), 0);
  EXPECT_EQ(Channel(2).Volume(), -150);
  EXPECT_TRUE(Channel(2).Looped);
  // The scan stopped at channel 2.
  EXPECT_TRUE(Channel(3).Looped);
  // Still the starting level for 20 pixels, 3 * 20.
  EXPECT_EQ(Channel(3).Volume(), -60);

  ogg_->UpdateListener(-10, 0);
  EXPECT_EQ(Channel(1).Pan(), 1000);  // out of range still: not updated
  EXPECT_EQ(Channel(2).Pan(), 100);
  // The result is 153, so the fraction of the distance is not simply cut off, which would give
  // 150.
  EXPECT_EQ(Channel(2).Volume(), -3 * 51);  // sqrt(2600) = 50.99
}

TEST_F(SoundManager, FarApartPointsDoNotOverflowTheDistance) {
  // 46341 squared no longer fits 32 bits; the distance must still come out as 46341.
  ogg_->PlayEffectAt(Effect(), 0, 0, 46341, 0, 46340);
  EXPECT_EQ(PlayingChannels(), 0);
  ogg_->PlayEffectAt(Effect(), 0, 0, 46341, 0, 46341);
  ASSERT_TRUE(Channel(1).Playing());
  EXPECT_EQ(Channel(1).Pan(), 10000);      // 463410: the device's limit
  EXPECT_EQ(Channel(1).Volume(), -10000);  // -139023: the device's floor

  // The points lie 2^32 - 1 apart on both axes. The difference alone does not fit 32 bits, and the
  // squares add up to almost 2^65, too much for 64-bit integers as well.
  ogg_->PlayEffectAt(Effect(), INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, INT32_MAX);
  EXPECT_EQ(PlayingChannels(), 1);
  Channel(1).Looped = true;
  // About three thousand million pixels away, far beyond the range of 46341, so the channel must
  // be released and not kept through a wrapped distance.
  ogg_->UpdateListener(INT32_MIN, INT32_MAX);
  EXPECT_FALSE(Channel(1).Looped);
}

TEST_F(SoundManager, MapMusicContinuesTheSameFileAndRestartsANewOne) {
  ogg_->PlayMusic(Music());
  ASSERT_TRUE(ogg_->MapMusic->Playing());
  EXPECT_TRUE(ogg_->MapMusic->Looped);
  // The device's primary format is set when a music file is newly loaded. Continuing the same file
  // below leaves the count at 1, and the next file raises it to 2 although its format is the same.
  EXPECT_EQ(device_.primaryFormatSets, 1);
  EXPECT_EQ(device_.primaryFormat, (platform::PcmFormat{44100, 2, 16}));
  PlayFor(400);
  ogg_->PauseMusic();
  EXPECT_FALSE(ogg_->MapMusic->Playing());
  const int64_t stoppedAt = ogg_->MapMusic->Position();
  EXPECT_GT(stoppedAt, 0);

  // Another spelling of the loaded file counts as the same file, so the music goes on from where
  // it was paused.
  ogg_->PlayMusic(Name("sound\\wc0001.ogg"));
  EXPECT_TRUE(ogg_->MapMusic->Playing());
  EXPECT_EQ(ogg_->MapMusic->Position(), stoppedAt);
  EXPECT_EQ(device_.primaryFormatSets, 1);

  ogg_->PlayMusic(Battle());
  EXPECT_EQ(ogg_->MapMusic->Position(), 0);
  EXPECT_TRUE(ogg_->MapMusic->Playing());
  EXPECT_EQ(device_.primaryFormatSets, 2);

  // Looping: past its 1.5 seconds the music goes on.
  ogg_->PlayMusic(Music());
  PlayFor(2000);
  EXPECT_TRUE(ogg_->MapMusic->Playing());
  // Going back to the start of the file must not leave a gap, so the loop counts no underrun.
  EXPECT_EQ(device_.Underruns(), 0u);
}

TEST_F(SoundManager, MusicSwitchedOffLoadsNothingForMapMusicButFightMusicLoadsSilently) {
  ogg_->MusicOn = 0;
  ogg_->PlayMusic(Music());
  EXPECT_EQ(ogg_->MapMusic->FileName(), "");
  EXPECT_EQ(ogg_->MapMusic->WaveStream(), nullptr);
  // Unlike map music, fight music is loaded even with music off, so that ResumeMusic(0) can start
  // it once music is on again.
  ogg_->PlayBattleMusic(Battle());
  EXPECT_FALSE(ogg_->FightMusic->Playing());
  EXPECT_NE(ogg_->FightMusic->WaveStream(), nullptr);

  sound_hooks::CurrentSceneHasSettings = [] { return true; };
  // 0 picks the fight stream and 1 the map stream. The scene hook already agrees here, so only
  // MusicOn holds the music back.
  ogg_->ResumeMusic(0);
  EXPECT_FALSE(ogg_->FightMusic->Playing());
  ogg_->MusicOn = 1;
  ogg_->ResumeMusic(0);
  EXPECT_TRUE(ogg_->FightMusic->Playing());
}

TEST_F(SoundManager, FightMusicPausesMapMusicWhichThenContinues) {
  ogg_->PlayMusic(Music());
  PlayFor(300);
  ogg_->PlayBattleMusic(Battle());
  EXPECT_FALSE(ogg_->MapMusic->Playing());
  EXPECT_TRUE(ogg_->FightMusic->Playing());
  // Read after the switch, to show that neither the fight music nor its restart moves the paused
  // map music.
  const int64_t mapAt = ogg_->MapMusic->Position();
  PlayFor(200);
  EXPECT_GT(ogg_->FightMusic->Position(), 0);

  // Fight music always starts from its beginning.
  ogg_->PlayBattleMusic(Battle());
  EXPECT_EQ(ogg_->FightMusic->Position(), 0);
  PlayFor(200);

  ogg_->PlayMusic(Music());
  EXPECT_FALSE(ogg_->FightMusic->Playing());
  // Returning to map music also takes the fight music back to its beginning, while the map music
  // goes on from mapAt.
  EXPECT_EQ(ogg_->FightMusic->Position(), 0);
  EXPECT_EQ(ogg_->MapMusic->Position(), mapAt);
  EXPECT_TRUE(ogg_->MapMusic->Playing());
}

TEST_F(SoundManager, ResumeMusicNeedsMusicOnAKnownSceneAndAnExistingFile) {
  ogg_->PlayMusic(Music());
  ogg_->StopMusic();
  // Each condition is missing in turn while the others hold: first the hook itself, then its
  // consent, then a valid stream number, then a loaded file. Only the last call has them all.
  ogg_->ResumeMusic(1);
  EXPECT_FALSE(ogg_->MapMusic->Playing());  // no scene table answer
  sound_hooks::CurrentSceneHasSettings = [] { return false; };
  ogg_->ResumeMusic(1);
  EXPECT_FALSE(ogg_->MapMusic->Playing());
  sound_hooks::CurrentSceneHasSettings = [] { return true; };
  ogg_->ResumeMusic(2);
  EXPECT_FALSE(ogg_->MapMusic->Playing());
  ogg_->ResumeMusic(0);  // fight stream has no file
  EXPECT_FALSE(ogg_->FightMusic->Playing());
  ogg_->ResumeMusic(1);
  EXPECT_TRUE(ogg_->MapMusic->Playing());

  ogg_->StopMusic();
  // The stream still has its decoder, yet resuming looks for the file on disk again and does
  // nothing without it.
  std::filesystem::remove(folder_.Path() + "Sound/WC0001.ogg");
  ogg_->ResumeMusic(1);
  EXPECT_FALSE(ogg_->MapMusic->Playing());
}

TEST_F(SoundManager, ADamagedFileFailsThePlayAndClearsTheChannelsName) {
  folder_.Write("Sound/bad.ogg", effectOgg_->substr(0, 50));
  ogg_->PlayEffect(Effect());
  // Leaves channel 1 free but still holding a good decoder, so the failed load below must also
  // drop what was there before.
  Channel(1).Stop();
  try {
    ogg_->PlayEffect(Name("sound\\bad.ogg"));
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Open ogg file failed !");
  }
  EXPECT_EQ(Channel(1).FileName(), "");
  EXPECT_EQ(Channel(1).WaveStream(), nullptr);
  EXPECT_FALSE(Channel(1).Playing());
  // The failure must not use up the channel: it is again the first free one and loads a good file.
  ogg_->PlayEffect(Effect());
  EXPECT_TRUE(Channel(1).Playing());

  // A missing file is no error: nothing happens.
  ogg_->PlayEffect(Name("sound\\none.ogg"));
  ogg_->PlayMusic(Name("sound\\none.ogg"));
  EXPECT_EQ(PlayingChannels(), 1);
  EXPECT_FALSE(ogg_->MapMusic->Playing());
}

// Every operation that looks a file up tells a missing one once, under any spelling of its name,
// and an existing file tells nothing; without a device the look-up is told as well.
TEST_F(SoundManager, AMissingFileLeavesOneMemoLineANameWhateverPlaysIt) {
  // Has its own channels' worth of nothing, yet must look files up and report them as the manager
  // with a device does.
  TOgg silent(nullptr, folder_.Path());
  const struct {
    const char* what;
    TOgg* ogg;
    std::function<void(TOgg&, const std::string&)> play;
  } cases[] = {
      {"effect", ogg_.get(), [](TOgg& o, const std::string& f) { o.PlayEffect(f); }},
      {"placed effect", ogg_.get(),
       [](TOgg& o, const std::string& f) { o.PlayEffectAt(f, 0, 0, 1, 1, 100); }},
      {"music", ogg_.get(), [](TOgg& o, const std::string& f) { o.PlayMusic(f); }},
      {"fight music", ogg_.get(), [](TOgg& o, const std::string& f) { o.PlayBattleMusic(f); }},
      {"effect without a device", &silent, [](TOgg& o, const std::string& f) { o.PlayEffect(f); }},
      {"music without a device", &silent, [](TOgg& o, const std::string& f) { o.PlayMusic(f); }},
  };
  const std::string kMissing = " \xA4\xA3\xA6\x73\xA6\x62";  // " 不存在"
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new name for each row, since a name already told stays quiet. The second call spells the
    // same file in another case and with a slash, the third with its full path.
    const std::string name = "sound\\Gone" + std::to_string(n++) + ".ogg";
    Memo1.Clear();
    c.play(*c.ogg, name);
    c.play(*c.ogg, "SOUND/gone" + std::to_string(n - 1) + ".OGG");
    c.play(*c.ogg, Name(name));
    c.play(*c.ogg, "sound\\WA0018.ogg");
    // One line for three failed plays, in the spelling of the first, and none for the file that
    // exists.
    ASSERT_EQ(Memo1.Lines(), std::vector<std::string>{name + kMissing});
  }
}

TEST_F(SoundManager, EffectsSwitchedOffLoadWithoutPlaying) {
  ogg_->EffectsOn = 0;
  ogg_->PlayEffect(Effect());
  ogg_->PlayEffectAt(Effect(), 0, 0, 5, 5, 100);
  EXPECT_EQ(PlayingChannels(), 0);
  EXPECT_NE(Channel(1).WaveStream(), nullptr);
  // The first effect loaded channel 1 without playing it, so the channel was still free and the
  // placed effect took it over with its own source point.
  EXPECT_EQ(Channel(1).SourceX, 5);
}

TEST_F(SoundManager, AStarvedStreamIsReportedInTheMemo) {
  ogg_->PlayMusic(Music());
  Memo1.Clear();
  // The buffer holds one second, 44100 frames, so the last 4410 of these frames find it empty.
  device_.Render(44100 + 4410);  // over a second with no pump
  ogg_->Pump();
  EXPECT_TRUE(Memo1.Contains("Sound buffer underrun (1)"));
  PlayFor(200);
  // The number in the memo is the device's count of underruns. The pumps that follow find it
  // unchanged and add no line.
  EXPECT_EQ(Memo1.Count(), 1u);
}

}  // namespace
