#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "shell/OggAudio.h"

namespace platform {
class AudioDevice;
}

// The sound manager: music, fight music and up to fifteen sound effects at once, some of them placed
// on the map. Volumes are in hundredths of a decibel (0 full, -10000 silent); the interface speaks in
// levels 0..10. File names are backslash names below the program folder, given whole
// ("<folder>Sound\WC0001.ogg") or relative to it ("Sound\WC0001.ogg"), found without regard to case.
// A missing file plays nothing and leaves one memo line a name, with or without a device.
// Main thread only.
class TOgg {
 public:
  static constexpr int kChannels = 16;

  // Owned by the main form: the device of its platform set, files below the program folder.
  TOgg();
  // Without a device, when the machine reports none, or when the device fails to start (one memo
  // line), every operation does nothing.
  TOgg(platform::AudioDevice* device, std::string programFolder);
  ~TOgg();
  TOgg(const TOgg&) = delete;
  TOgg& operator=(const TOgg&) = delete;

  // Effects. A damaged file fails the call with the decoder's error.
  void PlayEffect(const std::string& FileName, bool Loop = false, int8_t Pan = 0, uint16_t Frequency = 0);
  void PlayEffectAt(const std::string& FileName, int32_t ListenerX, int32_t ListenerY, int32_t SourceX,
                    int32_t SourceY, int32_t Range);
  void UpdateListener(int32_t X, int32_t Y);
  int FindFreeChannel() const;
  int FindChannelAt(int32_t X, int32_t Y) const;
  void ResumeEffects();

  // Music.
  void PlayMusic(const std::string& FileName);
  void PlayBattleMusic(const std::string& FileName);
  void StopMusic();
  void PauseMusic();
  // Which: 0 the fight music, 1 the map music.
  void ResumeMusic(int Which);

  // Levels 0..10; a level above 10 is ignored.
  void SetMusicVolume(uint8_t Level);
  void SetEffectVolume(uint8_t Level);
  uint8_t GetMusicVolume() const;
  uint8_t GetEffectVolume() const;

  // Refills the playing streams; once per tick on every path.
  void Pump();

  int32_t EffectVolume = 0;
  int32_t MusicVolume = 0;
  uint8_t MusicOn = 0;
  std::unique_ptr<TOggAudio> MapMusic;
  std::unique_ptr<TOggAudio> FightMusic;
  uint8_t EffectsOn = 0;
  // Channel 0 only marks that sound exists; effects play on 1..15.
  std::array<std::unique_ptr<TOggAudio>, kChannels> Channels;

 private:
  std::optional<std::string> ResolveSoundFile(const std::string& fileName) const;
  // The same, with one memo line the first time a name is missing.
  std::optional<std::string> FindSoundFile(const std::string& fileName);
  void SetMusicFormat(const TOggAudio& stream);

  platform::AudioDevice* device_ = nullptr;
  std::string programFolder_;
  uint64_t reportedUnderruns_ = 0;
  std::set<std::string> toldMissing_;
};

extern std::unique_ptr<TOgg> Ogg;
