/*
 * Defines the sound hooks, which start empty; calling an empty std::function throws, so callers
 * test first.
 */
#include "shell/SoundHooks.h"

namespace sound_hooks {

std::function<bool()> CurrentSceneHasSettings;
std::function<void()> ApplySoundOptions;
std::function<bool(LocalPlayerPlace&)> LocalPlayer;
std::function<int(int32_t, int32_t)> MapAreaAt;
std::function<bool(int, MapSoundArea&)> MapSoundAreaAt;

}  // namespace sound_hooks
