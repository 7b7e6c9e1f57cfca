/*
 * Plays map music, fight music and sound effects through streams built on one audio device. A play
 * call resolves the file name first, then loads a stream, sets its volume and starts it; Pump must
 * then run each tick to keep the playing streams supplied with data. The streams exist only if the
 * device started, and they are created together, so one non-null stream implies the others. Volume
 * settings are kept in the manager and applied to playing streams at once and to others when they
 * are next started.
 */
#include "shell/Ogg.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <thread>

#include "platform/AudioBuffer.h"
#include "platform/AudioDevice.h"
#include "platform/Paths.h"
#include "runtime/MemoLines.h"
#include "shell/Form1.h"
#include "shell/SharedUtils.h"
#include "shell/SoundHooks.h"

std::unique_ptr<TOgg> Ogg;

namespace {

constexpr int32_t kSilent = -10000;
constexpr int kFirstEffectChannel = 1;

// A far or far-off-centre source computes a level beyond what the device takes; it gets the
// device's limit, never its previous level (which could be full loudness).
int32_t ClampVolume(int64_t value) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, platform::AudioBuffer::kMinVolume, platform::AudioBuffer::kMaxVolume));
}

int32_t ClampPan(int64_t value) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, -platform::AudioBuffer::kMaxPan, platform::AudioBuffer::kMaxPan));
}

// Distance in pixels, rounded to the nearest whole pixel (halves to even). Computed wide so that any
// two 32-bit points give the right answer.
int64_t Distance(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const double dx = static_cast<double>(static_cast<int64_t>(x1) - x2);
  const double dy = static_cast<double>(static_cast<int64_t>(y1) - y2);
  return static_cast<int64_t>(std::nearbyint(std::sqrt(dx * dx + dy * dy)));
}

// Levels 1 to 10 map to -1800 to 0 in steps of 200. Level 0 needs its own case, since the formula
// would give -2000, which is quiet but not silent.
int32_t LevelToVolume(uint8_t level) {
  return level == 0 ? kSilent : level * 200 - 2000;
}

// Undoes LevelToVolume: -600 gives 1400 / 200 = 7. Silence is tested first because (-10000 + 2000)
// / 200 is negative and would wrap in a uint8_t.
uint8_t VolumeToLevel(int32_t volume) {
  return volume == kSilent ? 0 : static_cast<uint8_t>((volume + 2000) / 200);
}

const std::string kNotFound = " \xA4\xA3\xA6\x73\xA6\x62";  // " 不存在", as a missing picture's line

// One name to the client's path resolution: case and the kind of slash do not count.
std::string FoldedName(std::string name) {
  // The cast to unsigned char is required: tolower is undefined for negative values, which bytes
  // above 0x7F become where char is signed.
  for (char& c : name) c = c == '\\' ? '/' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

bool IsRegularFile(const std::string& path) {
  // The error_code form does not throw; a path that cannot be examined counts as no file.
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

}  // namespace

TOgg::TOgg() : TOgg(Form1 != nullptr ? Form1->Platform.audio.get() : nullptr, ProgramFolder()) {}

TOgg::TOgg(platform::AudioDevice* device, std::string programFolder)
    : programFolder_(std::move(programFolder)) {
  // Leaving here keeps device_ and the streams null and both on-switches 0. The program folder is
  // already stored, so missing files are still reported.
  if (device == nullptr || device->DeviceCount() < 1) return;
  if (const std::string error = device->Start(); !error.empty()) {
    // A sound device that fails is no reason to stop the game: it runs silent, as without one.
    Memo1.Add("Sound device failed to start: " + error);
    return;
  }
  // Kept only after a successful start, so the destructor shuts down only a device that this
  // object started.
  device_ = device;
  MapMusic = std::make_unique<TOggAudio>(*device_);
  FightMusic = std::make_unique<TOggAudio>(*device_);
  for (auto& channel : Channels) channel = std::make_unique<TOggAudio>(*device_);
  MusicOn = 1;
  EffectsOn = 1;
}

TOgg::~TOgg() {
  MapMusic.reset();
  FightMusic.reset();
  for (auto& channel : Channels) channel.reset();
  // Comes last, because the streams were built on this device and must be gone before it shuts
  // down.
  if (device_ != nullptr) device_->Shutdown();
}

// Handles three forms of name. One that begins with the program folder has that prefix cut off and
// the rest resolved below the folder; a relative one is resolved there directly; another absolute
// path, or any name when no folder is set, is taken as it stands. With folder "/game/", both
// "/game/Sound\a.ogg" and "Sound\a.ogg" look up "Sound\a.ogg".
std::optional<std::string> TOgg::ResolveSoundFile(const std::string& fileName) const {
  std::optional<std::string> path;
  if (!programFolder_.empty() && fileName.starts_with(programFolder_)) {
    path =
        platform::ResolveExisting(programFolder_, std::string_view(fileName).substr(programFolder_.size()));
  } else if (!programFolder_.empty() && !fileName.starts_with('/')) {
    path = platform::ResolveExisting(programFolder_, fileName);
  } else {
    path = fileName;
  }
  // A directory with a matching name is treated as missing.
  if (path && !IsRegularFile(*path)) path.reset();
  return path;
}

std::optional<std::string> TOgg::FindSoundFile(const std::string& fileName) {
  auto path = ResolveSoundFile(fileName);
  // Told once a name: an effect played every step would flood the memo.
  std::string_view name = fileName;
  // With the folder prefix removed, the full and the relative spelling of a file share one entry
  // and so one memo line.
  if (!programFolder_.empty() && name.starts_with(programFolder_)) name.remove_prefix(programFolder_.size());
  if (!path && toldMissing_.insert(FoldedName(std::string(name))).second) Memo1.Add(fileName + kNotFound);
  return path;
}

// Only the sample size follows the stream; rate and channel count are fixed at 44100 and 2.
// device_ is used unchecked, so call this only when a music stream exists, which implies a device.
void TOgg::SetMusicFormat(const TOggAudio& stream) {
  platform::PcmFormat format;
  format.samplesPerSec = 44100;
  format.channels = 2;
  if (stream.WaveStream() != nullptr) format.bitsPerSample = stream.WaveStream()->Format().bitsPerSample;
  device_->SetPrimaryFormat(format);
}

void TOgg::PlayEffect(const std::string& FileName, bool Loop, int8_t Pan, uint16_t Frequency) {
  // Looked up before the device check, so a missing file is reported even when the game runs
  // silent.
  const auto path = FindSoundFile(FileName);
  if (!Channels[0] || !path) return;
  const int index = FindFreeChannel();
  // 0 means all effect channels are busy; the new effect is dropped rather than cutting off a
  // playing one.
  if (index == 0) return;
  TOggAudio& channel = *Channels[index];
  channel.Stop();
  channel.Rewind();
  channel.SetFileName(*path);
  channel.SetPosition(0);
  channel.SetVolume(EffectVolume);
  channel.Looped = Loop;
  // Pan is given in steps of 100 device units, so 40 becomes 4000. A value outside -40..40 leaves
  // the channel's pan as it is.
  if (Pan >= -40 && Pan <= 40) channel.SetPan(Pan * 100);
  if (Frequency != 0 && Frequency >= 4410 && Frequency <= 44100) channel.SetFrequency(Frequency);
  // With effects off the channel is loaded but not started, so FindFreeChannel still counts it as
  // free.
  if (EffectsOn != 0) channel.Play();
}

void TOgg::PlayEffectAt(const std::string& FileName, int32_t ListenerX, int32_t ListenerY, int32_t SourceX,
                        int32_t SourceY, int32_t Range) {
  const auto path = FindSoundFile(FileName);
  if (!path) return;
  const int64_t distance = Distance(ListenerX, ListenerY, SourceX, SourceY);
  // A source exactly at Range is still played.
  if (distance > Range) return;
  // One sound at a time per map point: while a channel plays from this exact point, a further
  // effect there is dropped, whatever its file.
  if (FindChannelAt(SourceX, SourceY) != 0) return;
  const int index = FindFreeChannel();
  if (index == 0) return;
  TOggAudio& channel = *Channels[index];
  channel.SetFileName(*path);
  channel.SetPosition(0);
  // Ten pan units per pixel of horizontal offset, so a source 300 pixels to the right gets 3000.
  // The subtraction is widened first to avoid 32-bit overflow.
  channel.SetPan(ClampPan((static_cast<int64_t>(SourceX) - ListenerX) * 10));
  // Each pixel of distance takes off 3 units: at full volume, 200 pixels away gives -600.
  channel.SetVolume(ClampVolume(EffectVolume - 3 * distance));
  channel.SourceX = SourceX;
  channel.SourceY = SourceY;
  channel.Range = Range;
  if (EffectsOn != 0) channel.Play();
}

void TOgg::UpdateListener(int32_t X, int32_t Y) {
  for (int i = kFirstEffectChannel; i < kChannels; ++i) {
    TOggAudio* channel = Channels[i].get();
    if (channel == nullptr || !channel->Playing()) continue;
    const int64_t distance = Distance(X, Y, channel->SourceX, channel->SourceY);
    if (channel->Range > distance) {
      channel->SetPan(ClampPan((static_cast<int64_t>(channel->SourceX) - X) * 10));
      channel->SetVolume(ClampVolume(EffectVolume - 3 * distance));
      return;
    }
    // Out of range: let it sound to the end of its data.
    channel->Looped = false;
  }
}

// Returns the lowest idle effect channel. 0 can mean "none" because effects start at channel 1; it
// is also the answer without a device.
int TOgg::FindFreeChannel() const {
  for (int i = kFirstEffectChannel; i < kChannels; ++i) {
    if (Channels[i] && !Channels[i]->Playing()) return i;
  }
  return 0;
}

int TOgg::FindChannelAt(int32_t X, int32_t Y) const {
  for (int i = kFirstEffectChannel; i < kChannels; ++i) {
    const TOggAudio* channel = Channels[i].get();
    // A finished channel keeps its old source point, so only playing ones may match.
    if (channel && channel->Playing() && channel->SourceX == X && channel->SourceY == Y) return i;
  }
  return 0;
}

// Called by the reset to the login state; the channels need nothing then.
void TOgg::ResumeEffects() {}

void TOgg::PlayMusic(const std::string& FileName) {
  const auto path = FindSoundFile(FileName);
  if (!MapMusic || MusicOn == 0 || !path) return;
  // The two music streams are not meant to sound together; each play function stops the other
  // stream first.
  FightMusic->Stop();
  FightMusic->Rewind();
  // For the file already loaded there is no reload or rewind here, only the volume and start
  // below, so asking again for the same map music does not restart it from this code.
  if (*path != MapMusic->FileName()) {
    MapMusic->Stop();
    MapMusic->Rewind();
    MapMusic->SetFileName(*path);
    MapMusic->Looped = true;
    SetMusicFormat(*MapMusic);
  }
  MapMusic->SetVolume(MusicVolume);
  MapMusic->Play();
}

void TOgg::PlayBattleMusic(const std::string& FileName) {
  const auto path = FindSoundFile(FileName);
  if (!FightMusic || !path) return;
  MapMusic->Stop();
  FightMusic->Rewind();
  FightMusic->SetFileName(*path);
  FightMusic->Looped = true;
  SetMusicFormat(*FightMusic);
  FightMusic->SetVolume(MusicVolume);
  // The file is loaded even with music off, so ResumeMusic(0) can start it once music is on again.
  if (MusicOn != 0) FightMusic->Play();
}

void TOgg::StopMusic() {
  for (TOggAudio* stream : {MapMusic.get(), FightMusic.get()}) {
    if (stream && stream->Playing()) stream->Stop();
  }
}

void TOgg::PauseMusic() {
  StopMusic();
}

void TOgg::ResumeMusic(int Which) {
  TOggAudio* stream = Which == 0 ? FightMusic.get() : Which == 1 ? MapMusic.get() : nullptr;
  if (stream == nullptr || MusicOn == 0) return;
  // An unset hook counts as a scene without settings, and nothing is resumed.
  if (!sound_hooks::CurrentSceneHasSettings || !sound_hooks::CurrentSceneHasSettings()) return;
  // The name is empty until a first file has been loaded, and the file may have disappeared since.
  if (stream->FileName().empty() || !IsRegularFile(stream->FileName())) return;
  stream->Play();
}

void TOgg::SetMusicVolume(uint8_t Level) {
  if (Level > 10) return;
  // Stored even if nothing plays; the next play call applies it.
  MusicVolume = LevelToVolume(Level);
  for (TOggAudio* stream : {MapMusic.get(), FightMusic.get()}) {
    if (stream && stream->Playing()) stream->SetVolume(MusicVolume);
  }
}

void TOgg::SetEffectVolume(uint8_t Level) {
  if (Level > 10) return;
  EffectVolume = LevelToVolume(Level);
  for (int i = kFirstEffectChannel; i < kChannels; ++i) {
    if (Channels[i] && Channels[i]->Playing()) Channels[i]->SetVolume(EffectVolume);
  }
}

uint8_t TOgg::GetMusicVolume() const {
  return VolumeToLevel(MusicVolume);
}

uint8_t TOgg::GetEffectVolume() const {
  return VolumeToLevel(EffectVolume);
}

// Each music stream has its own try block, so a decoding error in one stream does not keep the
// others from being refilled in the same tick.
void TOgg::Pump() {
  if (MapMusic && MapMusic->Playing()) {
    try {
      MapMusic->Update();
    } catch (const std::exception&) {
      std::this_thread::yield();
    }
  }
  try {
    for (int i = kFirstEffectChannel; i < kChannels; ++i) {
      if (Channels[i] && Channels[i]->Playing()) Channels[i]->Update();
    }
  } catch (const std::exception&) {
    // The other channels wait for the next tick.
  }
  if (FightMusic && FightMusic->Playing()) {
    try {
      FightMusic->Update();
    } catch (const std::exception&) {
      std::this_thread::yield();
    }
  }
  // The counter is cumulative and compared once per tick: a rise from 3 to 5 between ticks gives a
  // single line showing 5.
  if (device_ != nullptr && device_->Underruns() != reportedUnderruns_) {
    reportedUnderruns_ = device_->Underruns();
    Memo1.Add("Sound buffer underrun (" + std::to_string(reportedUnderruns_) + ")");
  }
}
